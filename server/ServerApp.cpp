/*
 * Runs the game server as a command-line program: options become fields of settings_, and serve()
 * turns those into a listening HTTP server or into a one-off printout of a player. Options are
 * handled before main() runs, so serve() sees them complete, and from there settings_ is also
 * filled in with what is only known at run time, such as the bound port and the public URL.
 * Everything the server needs lives as a local of serve(), which makes the order of declarations
 * there the reverse of the order of teardown. Errors travel as exceptions up to main(), which
 * prints them and sets the exit code.
 */
#include "server/ServerApp.h"

#include "server/ServerClock.h"
#include "server/ServerContext.h"
#include "server/api/JsonCodec.h"
#include "server/api/ServiceRoutes.h"
#include "server/billing/PurchaseVerifier.h"
#include "server/content/Catalogue.h"
#include "server/content/PackageCatalog.h"
#include "server/handlers/AdminHandler.h"
#include "server/http/ConnectionGuard.h"
#include "server/http/GuardedConnection.h"
#include "server/http/RequestRouter.h"
#include "server/store/StorageFactory.h"

#include <Poco/Net/TCPServer.h>
#include <Poco/Net/HTTPServerParams.h>
#include <Poco/Net/ServerSocket.h>
#include <Poco/NumberParser.h>
#include <Poco/ThreadPool.h>
#include <Poco/Util/HelpFormatter.h>
#include <Poco/Util/Option.h>
#include <Poco/Util/OptionSet.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#ifndef LUMORA_SERVER_PACKAGE_DIR
// The fallbacks are relative paths, so without a definition from the build they resolve against
// the working directory of the process.
#define LUMORA_SERVER_PACKAGE_DIR "packages"
#endif
#ifndef LUMORA_SERVER_CATALOGUE
#define LUMORA_SERVER_CATALOGUE "catalogue.json"
#endif
#ifndef LUMORA_SERVER_DATA_DIR
#define LUMORA_SERVER_DATA_DIR "data"
#endif

namespace lumora::server {

using Poco::Util::Option;

namespace {

// Both bounds are inclusive and the whole text must be a number: for "threads" with bounds 2 and
// 4096, "2" passes while "1", "4097" and "8x" throw. The message names the option and its range,
// so callers need no check of their own.
int number(const std::string& name, const std::string& value, int low, int high) {
    int v = 0;
    if (!Poco::NumberParser::tryParse(value, v) || v < low || v > high)
        throw Poco::InvalidArgumentException("--" + name + " needs a number from " + std::to_string(low) +
                                                   " to " + std::to_string(high));
    return v;
}

// Returns the file's contents without trailing spaces and line ends, which editors tend to add and
// which would otherwise become part of the secret: "abc \r\n" gives "abc". Leading whitespace and
// trailing tabs stay. A file of blank lines gives an empty string rather than an error, so a
// caller that needs a value must test for it.
std::string readSecret(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file);
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' '))
        s.pop_back();
    return s;
}

// Writes beside the target and renames over it, so a process waiting for the file sees either no
// new file or the whole text. The temporary must stay in the same folder, because a rename does
// not work across file systems.
void writeAtomically(const std::string& path, const std::string& text) {
    std::string temp = path + ".tmp";
    {
        // The stream lives in its own block so that it is flushed and closed before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out)
            throw std::runtime_error("cannot write " + temp);
    }
    std::filesystem::rename(temp, path);
}

} // namespace

// Defaults go in here because option handling comes later and overwrites only what the command
// line names.
ServerApp::ServerApp() {
    settings_.contentFolder = LUMORA_SERVER_PACKAGE_DIR;
    settings_.catalogueFile = LUMORA_SERVER_CATALOGUE;
    settings_.dataFolder = LUMORA_SERVER_DATA_DIR;
    // Selects the --name form on every platform; number() and the errors in serve() spell options
    // that way.
    setUnixOptions(true);
}

void ServerApp::defineOptions(Poco::Util::OptionSet& options) {
    ServerApplication::defineOptions(options);
    // A null arg makes the option a plain flag; otherwise the option must be followed by a value.
    auto add = [&](const char* name, const char* help, const char* arg) {
        Option o(name, "", help);
        o.required(false).repeatable(false);
        if (arg != nullptr)
            o.argument(arg);
        options.addOption(o);
    };
    add("help", "show the options and exit", nullptr);
    add("address", "listening address (default 127.0.0.1)", "ADDRESS");
    add("port", "listening port, 0 for any free port (default 8080)", "PORT");
    add("database", "SQLite file (default lumora-server.db) or a PostgreSQL connection string", "DB");
    add("content", "folder of the content packages served under /content/", "DIR");
    add("catalogue", "catalogue file (JSON)", "FILE");
    add("data", "data folder: xsell/campaigns.json, ads/ads.json and their images/ (default the repository's server/data)", "DIR");
    add("public-url", "base of the links announced to clients (default http://ADDRESS:PORT)", "URL");
    add("billing-key", "RSA public key of the billing service (PEM or base64 DER)", "FILE");
    add("ad-token-file", "file with the ad-publisher secret token (or LUMORA_AD_SECRET_TOKEN)", "FILE");
    add("social-token-key", "file with the social network's token key: social sign-ins must carry a token it signed",
        "FILE");
    add("port-file", "written with the bound port once the server listens", "FILE");
    add("log-file", "request log (default standard output)", "FILE");
    add("threads", "request threads (default 512)", "N");
    add("peer-connections", "connections one peer address may hold (default a quarter of the threads, at least 64)", "N");
    add("request-deadline", "seconds for a whole request to arrive (default 10)", "SECONDS");
    add("db-connections", "PostgreSQL connections (default 16)", "N");
    add("max-body", "largest request body in bytes (default 1048576)", "BYTES");
    add("read-timeout", "seconds a connection may stay silent (default 10)", "SECONDS");
    add("test-clock", "allow POST /admin/clock to set the server's time (tests only)", nullptr);
    add("show-player", "print the state of a player (user id, or device:ID) and exit", "WHO");
}

// Each name here must match one registered in defineOptions(). Values are range-checked as they
// are stored, so serve() can use the numbers without checking them again.
void ServerApp::handleOption(const std::string& name, const std::string& value) {
    ServerApplication::handleOption(name, value);
    if (name == "help") {
        help_ = true;
        // Arguments after --help are not parsed, so a mistake in them cannot hide the help text.
        stopOptionsProcessing();
    } else if (name == "address") {
        settings_.address = value;
    } else if (name == "port") {
        // The upper bound keeps the cast to a 16-bit port in serve() lossless.
        settings_.port = number(name, value, 0, 65535);
    } else if (name == "database") {
        settings_.database = value;
    } else if (name == "content") {
        settings_.contentFolder = value;
    } else if (name == "catalogue") {
        settings_.catalogueFile = value;
    } else if (name == "data") {
        settings_.dataFolder = value;
    } else if (name == "public-url") {
        settings_.publicUrl = value;
    } else if (name == "billing-key") {
        settings_.billingKeyFile = value;
    } else if (name == "ad-token-file") {
        settings_.adTokenFile = value;
    } else if (name == "social-token-key") {
        settings_.socialTokenKeyFile = value;
    } else if (name == "port-file") {
        settings_.portFile = value;
    } else if (name == "log-file") {
        settings_.logFile = value;
    } else if (name == "threads") {
        // The lower bound matches the thread pool in serve(), which is created with a minimum of 2
        // threads and needs a maximum no smaller than that.
        settings_.threads = number(name, value, 2, 4096);
    } else if (name == "peer-connections") {
        // Zero is refused here because serve() reads a value of zero or less as "work out the
        // share from the thread count".
        settings_.perPeerConnections = number(name, value, 1, 65536);
    } else if (name == "request-deadline") {
        settings_.requestDeadlineSeconds = number(name, value, 1, 3600);
    } else if (name == "db-connections") {
        settings_.maxConnections = number(name, value, 1, 1024);
    } else if (name == "max-body") {
        settings_.maxBodyBytes = static_cast<std::size_t>(number(name, value, 1024, 64 * 1024 * 1024));
    } else if (name == "read-timeout") {
        settings_.readTimeoutSeconds = number(name, value, 1, 3600);
    } else if (name == "test-clock") {
        settings_.testClock = true;
    } else if (name == "show-player") {
        showPlayer_ = value;
    }
}

void ServerApp::usage() const {
    Poco::Util::HelpFormatter help(options());
    help.setCommand(commandName());
    help.setUsage("[options]");
    help.setHeader("The Lumora reference game server.");
    help.format(std::cout);
}

// Poco::Exception derives from std::exception, so it has to be caught first for displayText() to
// be used, which says more than what().
int ServerApp::main(const std::vector<std::string>&) {
    if (help_) {
        usage();
        return EXIT_OK;
    }
    try {
        return serve();
    } catch (const Poco::Exception& e) {
        std::cerr << "lumora-server: " << e.displayText() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "lumora-server: " << e.what() << "\n";
    }
    return EXIT_SOFTWARE;
}

// Secrets, catalogue, billing key and storage are loaded before the socket is bound, so a bad
// setting ends the run before any client can connect.
int ServerApp::serve() {
    // A token file takes precedence; the environment variable is read only when no file was named.
    if (settings_.adTokenFile.empty()) {
        if (const char* token = std::getenv("LUMORA_AD_SECRET_TOKEN"))
            settings_.adSecretToken = token;
    } else {
        settings_.adSecretToken = readSecret(settings_.adTokenFile);
    }
    if (!settings_.socialTokenKeyFile.empty()) {
        settings_.socialTokenKey = readSecret(settings_.socialTokenKeyFile);
        // An empty key would check nothing: refuse to run rather than run unchecked.
        if (settings_.socialTokenKey.empty())
            throw std::runtime_error("empty social token key in " + settings_.socialTokenKeyFile);
    }
    Catalogue catalogue = Catalogue::loadFile(settings_.catalogueFile);
    PurchaseVerifier verifier;
    if (!settings_.billingKeyFile.empty())
        verifier = PurchaseVerifier::fromKeyFile(settings_.billingKeyFile);
    auto storage = StorageFactory::open(settings_.database, settings_.maxConnections);
    ServerClock clock;
    PackageCatalog packages(settings_.contentFolder, settings_.publicUrl);

    // Runs before the socket is created, so printing a player needs no free port and can be done
    // while a server holds the configured one.
    if (!showPlayer_.empty()) {
        ServerContext context(*storage, catalogue, packages, verifier, clock, settings_);
        std::int64_t userId = 0;
        std::string device;
        // rfind with position 0 is a prefix test, and 7 is the length of "device:". So
        // "device:ab12" sets device to "ab12" and leaves userId 0, while "42" sets userId to 42
        // and leaves device empty.
        if (showPlayer_.rfind("device:", 0) == 0)
            device = showPlayer_.substr(7);
        else if (Poco::Int64 v = 0; Poco::NumberParser::tryParse64(showPlayer_, v))
            userId = v;
        else
            throw std::runtime_error("--show-player needs a user id or device:ID");
        Json::Value doc = AdminHandler::playerDocument(context, userId, device);
        if (doc.isNull()) {
            std::cerr << "lumora-server: no such player\n";
            return EXIT_DATAERR;
        }
        std::cout << JsonCodec::write(doc) << "\n";
        return EXIT_OK;
    }

    Poco::Net::ServerSocket socket;
    socket.bind(Poco::Net::SocketAddress(settings_.address, static_cast<Poco::UInt16>(settings_.port)), true);
    socket.listen(1024);
    // With port 0 the system picks the port, so the real one is read back from the socket and
    // stored before the URL and the port file are made from it.
    const int port = socket.address().port();
    settings_.port = port;
    if (settings_.publicUrl.empty()) {
        std::string host = settings_.address == "0.0.0.0" ? "127.0.0.1" : settings_.address;
        if (host.find(':') != std::string::npos)
            host = "[" + host + "]";
        settings_.publicUrl = "http://" + host + ":" + std::to_string(port);
    }
    while (!settings_.publicUrl.empty() && settings_.publicUrl.back() == '/')
        settings_.publicUrl.pop_back();
    // The catalog was built before the port was known, possibly with an empty URL, so the final
    // base must be set before the server starts answering.
    packages.setPublicBase(settings_.publicUrl);

    RequestLog log(settings_.logFile);
    ServerContext context(*storage, catalogue, packages, verifier, clock, settings_);
    ServiceRoutes routes(context);
    RequestLimits limits{settings_.maxBodyBytes, settings_.requestDeadlineSeconds};
    // The raw pointer stays in use below, for the connection factory and for announceStop(), and
    // is valid as long as handlers holds its reference.
    auto* router = new RequestRouter(packages, limits, log);
    routes.install(*router);
    Poco::Net::HTTPRequestHandlerFactory::Ptr handlers(router); // owns the router

    Poco::Net::HTTPServerParams::Ptr params = new Poco::Net::HTTPServerParams;
    params->setMaxThreads(settings_.threads);
    // With the default 512 threads, up to 2048 accepted connections may wait for a thread.
    params->setMaxQueued(4 * settings_.threads);
    params->setKeepAlive(true);
    // Zero means no limit on the requests of one kept-alive connection.
    params->setMaxKeepAliveRequests(0);
    params->setKeepAliveTimeout(Poco::Timespan(settings_.readTimeoutSeconds, 0));
    params->setTimeout(Poco::Timespan(settings_.readTimeoutSeconds, 0));
    params->setServerName("lumora-server");
    ConnectionGuard::Limits guardLimits;
    guardLimits.threads = settings_.threads;
    // 512 threads give each peer 128 connections; 100 threads would give 25, so the floor of 64
    // applies.
    guardLimits.perPeer =
        settings_.perPeerConnections > 0 ? settings_.perPeerConnections : std::max(64, settings_.threads / 4);
    guardLimits.deadline = std::chrono::seconds(settings_.requestDeadlineSeconds);
    ConnectionGuard guard(guardLimits);
    // A pool of its own, not the process-wide default one, so that joinAll() below waits for this
    // server's connections alone.
    Poco::ThreadPool pool(2, settings_.threads, 60);
    Poco::Net::TCPServer server(new GuardedConnectionFactory(params, *router, guard), pool, socket, params);
    // The filter has to be in place before start(), since Poco accepts one only while the server
    // is stopped.
    server.setConnectionFilter(new PeerShareFilter(guard));
    server.start();

    log.message("lumora-server listening on " + settings_.publicUrl + " (" + storage->backend() + ", content " +
                settings_.contentFolder + (verifier.hasKey() ? ", billing key loaded" : ", no billing key") + ")");
    // Written only after start(), so whoever waits for the file can connect as soon as it appears,
    // and learns the port even when 0 was asked for.
    if (!settings_.portFile.empty())
        writeAtomically(settings_.portFile, std::to_string(port) + "\n");

    waitForTerminationRequest();

    log.message("lumora-server stopping");
    // Stop accepting, then tell each open connection the server stopped: it finishes the
    // request it is on before its socket is shut, so every answer leaves whole. Joining the
    // pool then waits until every connection has ended and been destroyed; only after that
    // do the server (declared after the pool), the guard and the router go, when serve()
    // returns.
    server.stop();
    router->announceStop(false);
    pool.joinAll();
    log.message("lumora-server stopped");
    return EXIT_OK;
}

} // namespace lumora::server
