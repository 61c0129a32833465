/*
 * Answers one GET or HEAD for a file below the content folder, whole or in part. The relative path
 * goes through the catalogue's resolve, the opened stream gives the size, and parseRange turns a
 * Range header into offsets or a refusal. The headers must be complete before response.send(),
 * after which the body is copied in blocks up to the announced length. Each return and the Poco
 * exception handler log through the finish lambda.
 */
#include "server/http/StaticFileHandler.h"

#include "server/http/ConnectionGuard.h"

#include <Poco/DateTimeFormat.h>
#include <Poco/DateTimeFormatter.h>
#include <Poco/File.h>
#include <Poco/Net/HTTPServerRequest.h>
#include <Poco/Net/HTTPServerResponse.h>
#include <Poco/NumberParser.h>

#include <chrono>
#include <fstream>

namespace lumora::server {

namespace {

// Suffixes match by exact case, so "A.ZIP" falls through to application/octet-stream.
std::string contentTypeOf(const std::string& name) {
    auto ends = [&](const char* ext) {
        std::string e(ext);
        // The length test comes first: for a name shorter than the suffix the subtraction would
        // wrap round and compare would throw.
        return name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
    };
    if (ends(".zip"))
        return "application/zip";
    if (ends(".png"))
        return "image/png";
    if (ends(".jpg") || ends(".jpeg"))
        return "image/jpeg";
    if (ends(".json"))
        return "application/json";
    if (ends(".plist") || ends(".xml"))
        return "application/xml";
    if (ends(".txt") || ends(".html"))
        return ends(".html") ? "text/html; charset=utf-8" : "text/plain; charset=utf-8";
    return "application/octet-stream";
}

// Accepts plain decimal digits and leaves out untouched on failure; a sign, a space or an empty
// string is refused. Nineteen digits are at most 9999999999999999999, below 2^64, so an accepted
// number cannot overflow.
bool parseNumber(const std::string& s, std::uint64_t& out) {
    if (s.empty() || s.size() > 19)
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    Poco::UInt64 v = 0;
    if (!Poco::NumberParser::tryParseUnsigned64(s, v))
        return false;
    out = v;
    return true;
}

} // namespace

StaticFileHandler::StaticFileHandler(const PackageCatalog& packages, std::string relativePath, std::string peer,
                                     RequestLog& log)
    : packages_(packages), relative_(std::move(relativePath)), peer_(std::move(peer)), log_(log) {}

// The return value says whether the header is to be obeyed, satisfiable whether it fits the file.
// False makes handleRequest ignore the header and send the whole file with 200; true with
// satisfiable false makes it answer 416. first and last are written only when both are true.
bool StaticFileHandler::parseRange(const std::string& header, std::uint64_t size, std::uint64_t& first,
                                   std::uint64_t& last, bool& satisfiable) {
    satisfiable = false;
    const std::string prefix = "bytes=";
    if (header.compare(0, prefix.size(), prefix) != 0)
        return false;
    std::string spec = header.substr(prefix.size());
    if (spec.find(',') != std::string::npos)
        return false; // several ranges: the whole file is sent instead
    auto dash = spec.find('-');
    if (dash == std::string::npos)
        return false;
    std::string a = spec.substr(0, dash), b = spec.substr(dash + 1);
    std::uint64_t x = 0, y = 0;
    // Suffix form, the last y bytes: for size 1000, "-200" gives 800 to 999 and "-5000" gives the
    // whole file, 0 to 999.
    if (a.empty()) {
        if (!parseNumber(b, y))
            return false;
        if (y == 0 || size == 0)
            return true; // valid but unsatisfiable
        first = y >= size ? 0 : size - y;
        last = size - 1;
    } else {
        if (!parseNumber(a, x))
            return false;
        // An end before the start counts as malformed, not as unsatisfiable, so "500-400" leads to
        // the whole file.
        if (!b.empty() && (!parseNumber(b, y) || y < x))
            return false;
        // An empty file stops here for every start, which keeps size - 1 below from wrapping.
        if (x >= size)
            return true; // unsatisfiable
        first = x;
        // An end past the file is cut to its last byte: with size 1000, "900-2000" gives 900 to
        // 999.
        last = b.empty() || y >= size ? size - 1 : y;
    }
    satisfiable = true;
    return true;
}

void StaticFileHandler::handleRequest(Poco::Net::HTTPServerRequest& request, Poco::Net::HTTPServerResponse& response) {
    const HandlingScope handling;
    const auto start = std::chrono::steady_clock::now();
    const std::string& method = request.getMethod();
    // The router cut the prefix off; it is put back so that the log shows the full path.
    const std::string path = "/content/" + relative_;
    auto finish = [&](int status, std::uint64_t bytes, const std::string& note) {
        auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        log_.request(peer_, method, path, status, static_cast<std::size_t>(bytes), us.count(), note);
    };
    auto plain = [&](Poco::Net::HTTPResponse::HTTPStatus status, const std::string& text) {
        response.setStatusAndReason(status);
        response.setContentType("text/plain; charset=utf-8");
        response.setContentLength64(static_cast<Poco::Int64>(text.size()));
        response.sendBuffer(text.data(), text.size());
        finish(status, 0, text);
    };
    try {
        if (method != "GET" && method != "HEAD") {
            response.set("Allow", "GET, HEAD");
            plain(Poco::Net::HTTPResponse::HTTP_METHOD_NOT_ALLOWED, "method not allowed");
            return;
        }
        // The handler opens whatever resolve returns, so refusing a path is up to the catalogue.
        auto file = packages_.resolve(relative_);
        if (!file) {
            plain(Poco::Net::HTTPResponse::HTTP_NOT_FOUND, "not found");
            return;
        }
        std::ifstream in(*file, std::ios::binary);
        if (!in) {
            plain(Poco::Net::HTTPResponse::HTTP_NOT_FOUND, "not found");
            return;
        }
        in.seekg(0, std::ios::end);
        const std::uint64_t size = static_cast<std::uint64_t>(in.tellg());
        in.seekg(0);
        Poco::File info(file->string());
        response.set("Accept-Ranges", "bytes");
        response.set("Last-Modified",
                     Poco::DateTimeFormatter::format(info.getLastModified(), Poco::DateTimeFormat::HTTP_FORMAT));
        response.setContentType(contentTypeOf(relative_));

        // Defaults for the whole file; an empty one gets length 0, so the copy loop does not run.
        std::uint64_t first = 0, last = size == 0 ? 0 : size - 1, length = size;
        bool satisfiable = true;
        if (request.has("Range") &&
            parseRange(request.get("Range"), size, first, last, satisfiable)) {
            if (!satisfiable) {
                response.set("Content-Range", "bytes */" + std::to_string(size));
                plain(Poco::Net::HTTPResponse::HTTP_REQUESTED_RANGE_NOT_SATISFIABLE, "range not satisfiable");
                return;
            }
            // Both ends are inclusive, hence the 1: 900 to 999 is 100 bytes.
            length = last - first + 1;
            response.setStatusAndReason(Poco::Net::HTTPResponse::HTTP_PARTIAL_CONTENT);
            response.set("Content-Range", "bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" +
                                              std::to_string(size));
        } else {
            response.setStatusAndReason(Poco::Net::HTTPResponse::HTTP_OK);
        }
        response.setContentLength64(static_cast<Poco::Int64>(length));
        std::ostream& out = response.send();
        // HEAD gets the status and headers a GET would get, including 206 for a range, but no
        // body.
        if (method == "HEAD") {
            finish(response.getStatus(), 0, "");
            return;
        }
        in.seekg(static_cast<std::streamoff>(first));
        char buffer[65536];
        std::uint64_t left = length;
        while (left > 0 && in && out) {
            in.read(buffer, static_cast<std::streamsize>(std::min<std::uint64_t>(sizeof buffer, left)));
            std::streamsize n = in.gcount();
            // A read that meets the end of the file sets the stream's fail state, but gcount still
            // tells what arrived, so a short last block is written before the loop ends.
            if (n <= 0)
                break;
            out.write(buffer, n);
            left -= static_cast<std::uint64_t>(n);
        }
        out.flush();
        // a short copy leaves the length unmet; the client sees a broken transfer, never a
        // shorter file passed off as complete
        finish(response.getStatus(), 0, left == 0 ? "" : "transfer cut short");
        // The client still expects the unmet bytes; on a kept connection it would take the next
        // answer's bytes for them.
        if (left != 0)
            response.setKeepAlive(false);
    } catch (const Poco::Exception& e) {
        response.setKeepAlive(false);
        finish(0, 0, "failed: " + e.displayText());
    }
}

} // namespace lumora::server
