#pragma once

#include <Poco/Net/Context.h>
#include <Poco/Net/HTTPSClientSession.h>

#include <string>

#include "QMFoundation/QMHttp/CQMHttpClientSessionHelper.h"

namespace QMFramework {

// The HTTPS form of CQMHttpClientSession: the same compression, over TLS with the context
// CQMHttp gives it (server certificate verified).
class CQMHttpsClientSession : public Poco::Net::HTTPSClientSession {
public:
    CQMHttpsClientSession(const std::string& host, Poco::UInt16 port, Poco::Net::Context::Ptr context,
                          bool acceptCompressed, bool compressRequest);

    std::ostream& sendRequest(Poco::Net::HTTPRequest& request) override;
    std::istream& receiveResponse(Poco::Net::HTTPResponse& response) override;

private:
    CQMHttpClientSessionHelper helper_;
};

}  // namespace QMFramework
