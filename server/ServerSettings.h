#pragma once

#include <cstdint>
#include <string>

namespace lumora::server {

// The options of one server run, filled by ServerApp from the command line (and the
// environment for secrets). Plain value; copied into the components that need it.
struct ServerSettings {
    std::string address = "127.0.0.1";
    int port = 8080;
    std::string database = "lumora-server.db";
    std::string contentFolder;
    std::string catalogueFile;
    std::string dataFolder;     // cross-sell campaigns, ad-publisher overlays and their pictures ("" for none)
    std::string publicUrl;      // base of announced links; default http://<address>:<port>
    std::string billingKeyFile; // RSA public key of the billing service
    std::string adTokenFile;    // file holding the ad-publisher secret token
    std::string adSecretToken;  // read from adTokenFile or LUMORA_AD_SECRET_TOKEN; never logged
    std::string socialTokenKeyFile; // the social network's token key (checks social sign-ins)
    std::string socialTokenKey;     // read from socialTokenKeyFile; never logged
    std::string portFile;       // written with the bound port once the server listens
    std::string logFile;        // request log; "-" or empty is standard output
    int threads = 512;
    int perPeerConnections = 0; // 0: a quarter of the threads, at least 64
    int maxConnections = 16; // database connections (PostgreSQL)
    std::size_t maxBodyBytes = 1024 * 1024; // a gift check of 5000 friends is about 130 KiB
    int readTimeoutSeconds = 10;
    int requestDeadlineSeconds = 10; // a whole request (header and body) must arrive within it
    bool testClock = false;
};

} // namespace lumora::server
