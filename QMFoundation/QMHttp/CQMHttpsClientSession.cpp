/*
 * Adds the helper's compression steps around both halves of an HTTPS exchange. The caller must use
 * the returned streams for body and answer, since the base session's own carry the bytes as sent.
 */
#include "QMFoundation/QMHttp/CQMHttpsClientSession.h"

namespace QMFramework {

CQMHttpsClientSession::CQMHttpsClientSession(const std::string& host, Poco::UInt16 port,
                                             Poco::Net::Context::Ptr context, bool acceptCompressed,
                                             bool compressRequest)
    : Poco::Net::HTTPSClientSession(host, port, context), helper_(acceptCompressed, compressRequest, "HTTPS") {}

std::ostream& CQMHttpsClientSession::sendRequest(Poco::Net::HTTPRequest& request) {
    helper_.PrepareRequest(request);
    return helper_.WrapRequestStream(Poco::Net::HTTPSClientSession::sendRequest(request));
}

std::istream& CQMHttpsClientSession::receiveResponse(Poco::Net::HTTPResponse& response) {
    // A compressor still holds the body's tail, which has to go out before the base call waits for
    // an answer.
    helper_.FinishRequest();
    std::istream& stream = Poco::Net::HTTPSClientSession::receiveResponse(response);
    return helper_.WrapResponseStream(stream, response);
}

}  // namespace QMFramework
