/*
 * Tests that a social token passes only with the key and the id it was issued for. Tokens are made
 * by the verifier's own issue function, then altered or issued with one input changed, and checked
 * against the same id.
 */
#include "server/social/SocialTokenVerifier.h"

#include <gtest/gtest.h>

namespace lumora::server {
namespace {

TEST(SocialTokenVerifierTest, OnlyATokenTheKeySignedForThatIdPasses) {
    const std::string key = "network-key";
    SocialTokenVerifier verifier(key);
    const std::string good = SocialTokenVerifier::issue(key, "100004000000001", 1700000000, "ab12");
    EXPECT_TRUE(verifier.verify(good, "100004000000001"));

    std::string flipped = good;
    // Swaps the last character for a different one, whatever it was.
    flipped.back() = flipped.back() == '0' ? '1' : '0';
    const std::string cases[] = {
        flipped,                                                                   // mac changed
        SocialTokenVerifier::issue("other-key", "100004000000001", 1700000000, "ab12"),  // another key
        SocialTokenVerifier::issue(key, "100004000000002", 1700000000, "ab12"),    // someone else's token
        "LT1.100004000000001",                                                     // no mac
        "token-of-100004000000001",                                                // not the network's form
        "",
    };
    for (const std::string& token : cases) EXPECT_FALSE(verifier.verify(token, "100004000000001")) << token;
    EXPECT_FALSE(verifier.verify(good, "10000400000000")) << "a prefix of the id is another id";
}

// Without a key verify returns true unchecked, so its result proves a signature only while
// configured() is true.
TEST(SocialTokenVerifierTest, WithoutAKeyEveryTokenIsTaken) {
    SocialTokenVerifier none;
    EXPECT_FALSE(none.configured());
    EXPECT_TRUE(none.verify("anything", "1"));
}

}  // namespace
}  // namespace lumora::server
