#pragma once

#include "server/content/PackageCatalog.h"
#include "server/http/RequestLimits.h"
#include "server/http/RequestLog.h"
#include "server/http/Route.h"

#include <Poco/Net/HTTPRequestHandlerFactory.h>

#include <map>
#include <string>

namespace lumora::server {

// Chooses the handler of each request by the path of its target (origin form "/user" or
// absolute form "http://host:port/user", as the package downloader sends): the static
// content below "/content/", or a Route. Unknown paths answer 404, wrong methods 405,
// loopback-only routes 403 to other peers, malformed targets 400. Routes are added before
// the server starts; afterwards the router is only read, from the connection threads.
class RequestRouter final : public Poco::Net::HTTPRequestHandlerFactory {
public:
    RequestRouter(const PackageCatalog& packages, const RequestLimits& limits, RequestLog& log);

    void add(const std::string& path, Route route);

    Poco::Net::HTTPRequestHandler* createRequestHandler(const Poco::Net::HTTPServerRequest& request) override;

    // Tells every open connection that the server stopped: each finishes the request it is
    // on, then closes. Connections subscribe to it while they live.
    void announceStop(bool abortCurrent) { serverStopped(this, abortCurrent); }
    Poco::BasicEvent<const bool>& stopEvent() { return serverStopped; }

private:
    const PackageCatalog& packages_;
    RequestLimits limits_;
    RequestLog& log_;
    std::map<std::string, Route> routes_;
};

} // namespace lumora::server
