/*
 * Turns a request into the handler object that answers it. Method, peer and parsed target are
 * gathered in an HttpCall, then the checks run in a fixed order: target syntax, content prefix,
 * path, loopback, method. A refusal goes through the same ApiRequestHandler as a real answer, with
 * a finished HttpAnswer in place of a Route. The HTTP server takes ownership of the returned
 * object.
 */
#include "server/http/RequestRouter.h"

#include "server/http/ApiRequestHandler.h"
#include "server/http/StaticFileHandler.h"

#include <Poco/Exception.h>
#include <Poco/Net/HTTPServerRequest.h>
#include <Poco/URI.h>

namespace lumora::server {

namespace {

HttpAnswer refusal(int status, const std::string& result) {
    Json::Value a(Json::objectValue);
    a["result"] = result;
    a["data"] = Json::Value(Json::nullValue);
    return HttpAnswer::json(a, status, result);
}

} // namespace

RequestRouter::RequestRouter(const PackageCatalog& packages, const RequestLimits& limits, RequestLog& log)
    : packages_(packages), limits_(limits), log_(log) {}

// A second add for the same path replaces the first, so a path has one route and thus one method.
void RequestRouter::add(const std::string& path, Route route) { routes_[path] = std::move(route); }

Poco::Net::HTTPRequestHandler* RequestRouter::createRequestHandler(const Poco::Net::HTTPServerRequest& request) {
    HttpCall call;
    call.method = request.getMethod();
    call.peer = request.clientAddress().toString();
    call.loopback = request.clientAddress().host().isLoopback();
    try {
        Poco::URI uri(request.getURI());
        call.path = uri.getPath();
        call.query = uri.getQueryParameters();
    } catch (const Poco::Exception&) {
        call.path.clear(); // the target is not shown: it did not parse
        return new ApiRequestHandler(refusal(400, "REQUEST__BAD_TARGET"), call, limits_, log_);
    }
    static const std::string kContent = "/content/";
    // "/content/a/b.zip" passes on "a/b.zip". A route added below this prefix would never be
    // reached.
    if (call.path.compare(0, kContent.size(), kContent) == 0)
        return new StaticFileHandler(packages_, call.path.substr(kContent.size()), call.peer, log_);

    auto it = routes_.find(call.path);
    if (it == routes_.end())
        return new ApiRequestHandler(refusal(404, "REQUEST__UNKNOWN_PATH"), call, limits_, log_);
    const Route& route = it->second;
    // Tested before the method, so a remote peer gets 403 whatever method it used.
    if (route.loopbackOnly && !call.loopback)
        return new ApiRequestHandler(refusal(403, "REQUEST__FORBIDDEN"), call, limits_, log_);
    if (route.method != call.method)
        return new ApiRequestHandler(refusal(405, "REQUEST__METHOD_NOT_ALLOWED"), call, limits_, log_);
    return new ApiRequestHandler(route, call, limits_, log_);
}

} // namespace lumora::server
