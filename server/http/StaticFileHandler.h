#pragma once

#include "server/content/PackageCatalog.h"
#include "server/http/RequestLog.h"

#include <Poco/Net/HTTPRequestHandler.h>

namespace lumora::server {

// Serves a file of the content folder (packages and other static files) to GET and
// HEAD: "Content-Length" always, "Accept-Ranges: bytes", one byte range
// ("Range: bytes=a-b", "a-", "-n") with 206 and "Content-Range", 416 for a range outside
// the file. Unsafe or unknown paths get 404. Created by RequestRouter per request, runs on
// the connection's thread; the file is streamed, never held in memory.
class StaticFileHandler final : public Poco::Net::HTTPRequestHandler {
public:
    StaticFileHandler(const PackageCatalog& packages, std::string relativePath, std::string peer, RequestLog& log);

    void handleRequest(Poco::Net::HTTPServerRequest& request, Poco::Net::HTTPServerResponse& response) override;

    // Parses a single range of "bytes=" against a file size; false when the header is
    // not a single satisfiable range (first/last are inclusive).
    static bool parseRange(const std::string& header, std::uint64_t size, std::uint64_t& first, std::uint64_t& last,
                           bool& satisfiable);

private:
    const PackageCatalog& packages_;
    std::string relative_;
    std::string peer_;
    RequestLog& log_;
};

} // namespace lumora::server
