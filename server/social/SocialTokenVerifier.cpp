/*
 * Builds and checks tokens whose last field is an HMAC over the text before it. issue and verify
 * both use hmacHex on the same body layout, so a change of format must be made in both.
 */
#include "server/social/SocialTokenVerifier.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>


namespace lumora::server {

namespace {

std::string hmacHex(const std::string& key, const std::string& text) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(text.data()), text.size(), mac, &length) == nullptr)
        return std::string();
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += digits[mac[i] >> 4];
        out += digits[mac[i] & 15];
    }
    return out;
}

} // namespace

std::string SocialTokenVerifier::issue(const std::string& key, const std::string& socialId, long long issued,
                                       const std::string& nonce) {
    const std::string body = "LT1." + socialId + "." + std::to_string(issued) + "." + nonce;
    return body + "." + hmacHex(key, body);
}

bool SocialTokenVerifier::verify(const std::string& token, const std::string& socialId) const {
    if (!configured()) return true;
    // The mac is hex and has no dot, so the last dot ends the body even if the nonce holds dots.
    const std::string::size_type dot = token.rfind('.');
    if (dot == std::string::npos || token.rfind("LT1.", 0) != 0) return false;
    const std::string body = token.substr(0, dot);
    const std::string mac = token.substr(dot + 1);
    // The id is the second field and must be the claimed one.
    const std::string::size_type idEnd = body.find('.', 4);
    // 4 is the length of "LT1.". The npos test must come first: for the token "LT1." the body is 3
    // long and substr(4) would throw.
    if (idEnd == std::string::npos || body.substr(4, idEnd - 4) != socialId) return false;
    const std::string expected = hmacHex(key_, body);
    // hmacHex returns an empty string on failure, which would equal an empty mac. CRYPTO_memcmp
    // needs equal lengths, and its time does not depend on where the bytes differ.
    return !expected.empty() && mac.size() == expected.size() &&
           CRYPTO_memcmp(mac.data(), expected.data(), mac.size()) == 0;
}

} // namespace lumora::server
