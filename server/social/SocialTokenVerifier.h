#pragma once

#include <string>

namespace lumora::server {

// Checks that a social-network access token was issued to the social id a client claims.
// Tokens of the desktop social network are "LT1.<id>.<issued>.<nonce>.<mac>", the mac the
// lower-case hex HMAC-SHA256 of everything before its dot under the network's token key,
// which the server shares (--social-token-key). Without a key nothing can be checked and
// every token is taken (the game then trusts the client's social id, as before).
// Immutable after construction; any thread.
class SocialTokenVerifier {
public:
    SocialTokenVerifier() = default;
    explicit SocialTokenVerifier(std::string key) : key_(std::move(key)) {}
    bool configured() const { return !key_.empty(); }
    bool verify(const std::string& token, const std::string& socialId) const;

    // The token the network issues (tests and tools).
    static std::string issue(const std::string& key, const std::string& socialId, long long issued,
                             const std::string& nonce);

private:
    std::string key_;
};

} // namespace lumora::server
