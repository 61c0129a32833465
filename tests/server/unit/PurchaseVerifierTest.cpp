/*
 * Tests the signature check on purchase data, with keys made by the TestBillingKey helper: what
 * the key signed passes, altered or foreign input gives false, and unusable key text throws while
 * the verifier is being built.
 */
#include "server/billing/PurchaseVerifier.h"
#include "tests/server/TestBillingKey.h"

#include <gtest/gtest.h>

namespace lumora::server {
namespace {

using test::TestBillingKey;

// The PEM and the bare base64 text of one key must act alike, and both the helper's default digest
// and SHA-256 are accepted.
TEST(PurchaseVerifierTest, AcceptsSignaturesOfTheBillingKeyInEitherKeyForm) {
    TestBillingKey key;
    const std::string data = R"({"orderId":"GPA.1","productId":"p","purchaseState":0})";
    for (const std::string& text : {key.publicPem(), key.publicDerBase64()}) {
        PurchaseVerifier v = PurchaseVerifier::fromKeyText(text);
        EXPECT_TRUE(v.verify(data, key.sign(data)));
        EXPECT_TRUE(v.verify(data, key.sign(data, EVP_sha256())));
    }
}

TEST(PurchaseVerifierTest, RefusesWhatTheKeyDidNotSign) {
    TestBillingKey key, other;
    PurchaseVerifier v = PurchaseVerifier::fromKeyText(key.publicPem());
    const std::string data = R"({"orderId":"GPA.1"})";
    std::string good = key.sign(data);
    std::string flipped = good;
    // Picks a letter that differs from the present one, so the signature is sure to change.
    flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(v.verify(data + " ", good));
    EXPECT_FALSE(v.verify(data, other.sign(data)));
    EXPECT_FALSE(v.verify(data, flipped));
    EXPECT_FALSE(v.verify(data, ""));
    EXPECT_FALSE(v.verify(data, "***"));
    EXPECT_FALSE(v.verify(data, good.substr(0, good.size() / 2)));
    EXPECT_FALSE(PurchaseVerifier().verify(data, good)) << "no key, no purchase";
}

TEST(PurchaseVerifierTest, KeyTextThatIsNoRsaPublicKeyIsRejected) {
    EXPECT_THROW(PurchaseVerifier::fromKeyText("-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n"),
                 std::runtime_error);
    EXPECT_THROW(PurchaseVerifier::fromKeyText("bm90IGEga2V5"), std::runtime_error);
    // An unreadable file throws too, instead of leaving a verifier without a key.
    EXPECT_THROW(PurchaseVerifier::fromKeyFile("/nonexistent/key.pem"), std::runtime_error);
}

} // namespace
} // namespace lumora::server
