/*
 * Puts helper_ around a plain Poco session, so callers write and read uncompressed bodies while
 * the helper adjusts headers and swaps streams.
 */
#include "QMFoundation/QMHttp/CQMHttpClientSession.h"

namespace QMFramework {

CQMHttpClientSession::CQMHttpClientSession(const std::string& host, Poco::UInt16 port, bool acceptCompressed,
                                           bool compressRequest)
    : Poco::Net::HTTPClientSession(host, port), helper_(acceptCompressed, compressRequest, "HTTP") {}

std::ostream& CQMHttpClientSession::sendRequest(Poco::Net::HTTPRequest& request) {
    helper_.PrepareRequest(request);
    return helper_.WrapRequestStream(Poco::Net::HTTPClientSession::sendRequest(request));
}

std::istream& CQMHttpClientSession::receiveResponse(Poco::Net::HTTPResponse& response) {
    // Must precede the base call, which ends the request body stream that the deflater still
    // writes to.
    helper_.FinishRequest();
    std::istream& stream = Poco::Net::HTTPClientSession::receiveResponse(response);
    return helper_.WrapResponseStream(stream, response);
}

}  // namespace QMFramework
