#pragma once

#include "server/http/RequestLimits.h"
#include "server/http/RequestLog.h"
#include "server/http/Route.h"

#include <Poco/Net/HTTPRequestHandler.h>

namespace lumora::server {

// Serves one request with a Route (or a fixed answer for refused requests): reads the
// body within the limits, builds the HttpCall, calls the route and sends the complete
// answer with its length. A body over the limit gets 413 (the rest of it is read and
// dropped, within bounds, before the connection closes); a body that
// does not arrive in time, or a connection dropped mid-body, gets no answer and the
// connection is closed. Created by RequestRouter per request, runs on the connection's
// thread.
class ApiRequestHandler final : public Poco::Net::HTTPRequestHandler {
public:
    ApiRequestHandler(Route route, HttpCall call, const RequestLimits& limits, RequestLog& log);
    // a handler that answers `fixed` whatever the request
    ApiRequestHandler(HttpAnswer fixed, HttpCall call, const RequestLimits& limits, RequestLog& log);

    void handleRequest(Poco::Net::HTTPServerRequest& request, Poco::Net::HTTPServerResponse& response) override;

private:
    enum class BodyRead { Complete, TooLarge, Failed };
    BodyRead readBody(Poco::Net::HTTPServerRequest& request);

    Route route_;
    HttpAnswer fixed_;
    bool hasFixed_ = false;
    HttpCall call_;
    RequestLimits limits_;
    RequestLog& log_;
};

} // namespace lumora::server
