#pragma once

#include <Poco/Net/HTTPClientSession.h>

#include <string>

#include "QMFoundation/QMHttp/CQMHttpClientSessionHelper.h"

namespace QMFramework {

// A plain HTTP client session that asks for compressed answers and inflates them, and can
// send a gzip-compressed body. Made by CQMHttp for one job attempt, on the worker thread.
class CQMHttpClientSession : public Poco::Net::HTTPClientSession {
public:
    CQMHttpClientSession(const std::string& host, Poco::UInt16 port, bool acceptCompressed, bool compressRequest);

    std::ostream& sendRequest(Poco::Net::HTTPRequest& request) override;
    std::istream& receiveResponse(Poco::Net::HTTPResponse& response) override;

private:
    CQMHttpClientSessionHelper helper_;
};

}  // namespace QMFramework
