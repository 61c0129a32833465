/*
 * Handles compression for an HTTP session: it sets the request headers, wraps the request stream
 * in a deflater, and wraps the response stream in an inflater chosen by Content-Encoding. The
 * calls must come in that order, with FinishRequest between writing the body and reading the
 * answer. The wrappers it returns by reference stay owned by the helper.
 */
#include "QMFoundation/QMHttp/CQMHttpClientSessionHelper.h"

#include <Poco/String.h>
#include <Poco/StringTokenizer.h>

#include "QMFoundation/QMLogger/QMLog.h"

namespace QMFramework {
namespace {

constexpr const char* kUnit = "CQMHttpClientSession";

// Splits the header at commas and compares whole tokens without regard to case, so "identity,
// GZip" matches "gzip"; a missing header matches nothing.
bool hasEncodingToken(const Poco::Net::HTTPResponse& response, const char* token) {
    if (!response.has("Content-Encoding")) return false;
    Poco::StringTokenizer tokens(response.get("Content-Encoding"), ",",
                                 Poco::StringTokenizer::TOK_TRIM | Poco::StringTokenizer::TOK_IGNORE_EMPTY);
    for (const std::string& t : tokens) {
        if (Poco::icompare(t, token) == 0) return true;
    }
    return false;
}

}  // namespace

CQMHttpClientSessionHelper::CQMHttpClientSessionHelper(bool acceptCompressed, bool compressRequest,
                                                       const char* protocol)
    : acceptCompressed_(acceptCompressed), compressRequest_(compressRequest), protocol_(protocol) {}

bool CQMHttpClientSessionHelper::GZipEncoded(const Poco::Net::HTTPResponse& response) {
    return hasEncodingToken(response, "gzip");
}

bool CQMHttpClientSessionHelper::DeflateEncoded(const Poco::Net::HTTPResponse& response) {
    return hasEncodingToken(response, "deflate");
}

void CQMHttpClientSessionHelper::PrepareRequest(Poco::Net::HTTPRequest& request) {
    if (acceptCompressed_) {
        request.set("Accept-Encoding", "gzip,deflate");
        QMLOG_L(kUnit, "sendRequest", 8, "%s Added Request with flag[%s:%s]", protocol_, "Accept-Encoding",
                "gzip,deflate");
    }
    if (compressRequest_) {
        request.set("Content-Encoding", "gzip");
        // The compressed size is unknown until the body has been deflated, so a length set for the
        // plain body is dropped and chunks mark the end instead.
        request.setContentLength(Poco::Net::HTTPMessage::UNKNOWN_CONTENT_LENGTH);
        request.setChunkedTransferEncoding(true);
        QMLOG_L(kUnit, "sendRequest", 8, "%s Added Request with flag[%s:%s]", protocol_, "Content-Encoding",
                "gzip");
    }
}

std::ostream& CQMHttpClientSessionHelper::WrapRequestStream(std::ostream& requestStream) {
    if (!compressRequest_) return requestStream;
    deflater_ = std::make_unique<Poco::DeflatingOutputStream>(requestStream, Poco::DeflatingStreamBuf::STREAM_GZIP);
    return *deflater_;
}

void CQMHttpClientSessionHelper::FinishRequest() {
    if (!deflater_) return;
    // Writes the remaining compressed data and the gzip trailer; the reset then makes a second
    // call do nothing.
    deflater_->close();
    deflater_.reset();
}

std::istream& CQMHttpClientSessionHelper::WrapResponseStream(std::istream& responseStream,
                                                              const Poco::Net::HTTPResponse& response) {
    // Destroys the inflater of an earlier response, so a reference returned for it is invalid from
    // here on.
    inflater_.reset();
    if (GZipEncoded(response)) {
        QMLOG_L(kUnit, "receiveResponse", 8, "Receving GZIP-encoded Response");
        inflater_ = std::make_unique<Poco::InflatingInputStream>(responseStream, Poco::InflatingStreamBuf::STREAM_GZIP);
        return *inflater_;
    }
    if (DeflateEncoded(response)) {
        QMLOG_L(kUnit, "receiveResponse", 8, "Receving DEFLATE-encoded Response");
        // HTTP's deflate coding means the zlib format, with its header and checksum, not raw
        // deflate data.
        inflater_ = std::make_unique<Poco::InflatingInputStream>(responseStream, Poco::InflatingStreamBuf::STREAM_ZLIB);
        return *inflater_;
    }
    QMLOG_L(kUnit, "receiveResponse", 8, "Receving Normal Response");
    return responseStream;
}

}  // namespace QMFramework
