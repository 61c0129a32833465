#pragma once

#include <Poco/DeflatingStream.h>
#include <Poco/InflatingStream.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPResponse.h>

#include <iosfwd>
#include <memory>

namespace QMFramework {

// The compression both client sessions share: asks for compressed answers and inflates them,
// and gzip-compresses a request body. Owned by one session, used on the job's worker thread.
//
// A compressed body goes out with chunked transfer encoding, because its length is only
// known once it has been compressed.
class CQMHttpClientSessionHelper {
public:
    CQMHttpClientSessionHelper(bool acceptCompressed, bool compressRequest, const char* protocol);

    // True when "Content-Encoding" lists "gzip" among its comma-separated tokens.
    static bool GZipEncoded(const Poco::Net::HTTPResponse& response);
    // Same for "deflate" (zlib format), which the session also asks for.
    static bool DeflateEncoded(const Poco::Net::HTTPResponse& response);

    // Before the request is sent: the encoding headers.
    void PrepareRequest(Poco::Net::HTTPRequest& request);
    // The stream the body is written to.
    std::ostream& WrapRequestStream(std::ostream& requestStream);
    // Before the answer is read: ends a compressed body.
    void FinishRequest();
    // The stream the answer body is read from.
    std::istream& WrapResponseStream(std::istream& responseStream, const Poco::Net::HTTPResponse& response);

private:
    bool acceptCompressed_;
    bool compressRequest_;
    const char* protocol_;
    std::unique_ptr<Poco::DeflatingOutputStream> deflater_;
    std::unique_ptr<Poco::InflatingInputStream> inflater_;
};

}  // namespace QMFramework
