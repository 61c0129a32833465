/*
 * Makes a fresh 2048-bit RSA key for each object, signs text with its private half and exports its
 * public half. Both exports and the signing use the one key held by the object, so a signature can
 * be checked against either form. Copying is disabled because two owners would free that key
 * twice.
 */
#pragma once

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace lumora::server::test {

// A billing-service key pair made at test time (never stored in the repository): signs
// purchase data as the billing service does (RSA, PKCS #1 v1.5, SHA-1, base64) and gives
// the public key as PEM or as base64 DER.
class TestBillingKey {
public:
    TestBillingKey() {
        key_ = EVP_RSA_gen(2048);
        if (key_ == nullptr)
            throw std::runtime_error("RSA key generation failed");
    }
    ~TestBillingKey() { EVP_PKEY_free(key_); }
    TestBillingKey(const TestBillingKey&) = delete;
    TestBillingKey& operator=(const TestBillingKey&) = delete;

    std::string publicPem() const {
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PUBKEY(bio, key_);
        std::string out = drain(bio);
        BIO_free(bio);
        return out;
    }

    std::string publicDerBase64() const {
        unsigned char* der = nullptr;
        // Given a null pointer, i2d_PUBKEY allocates the buffer itself, so it is released with
        // OPENSSL_free.
        int n = i2d_PUBKEY(key_, &der);
        std::string out = base64(der, static_cast<std::size_t>(n));
        OPENSSL_free(der);
        return out;
    }

    std::string sign(const std::string& data, const EVP_MD* md = EVP_sha1()) const {
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        std::size_t length = 0;
        EVP_DigestSignInit(ctx, nullptr, md, nullptr, key_);
        // With no buffer this call only reports the largest signature size; the second call signs
        // and sets the real length.
        EVP_DigestSign(ctx, nullptr, &length, reinterpret_cast<const unsigned char*>(data.data()), data.size());
        std::vector<unsigned char> signature(length);
        EVP_DigestSign(ctx, signature.data(), &length, reinterpret_cast<const unsigned char*>(data.data()), data.size());
        EVP_MD_CTX_free(ctx);
        return base64(signature.data(), length);
    }

    static std::string base64(const unsigned char* data, std::size_t length) {
        // Four characters for each started group of three bytes, plus the terminating zero: 256
        // bytes need 4 * 86 + 1 = 345. EVP_EncodeBlock returns 344, and the resize drops the zero.
        std::string out(4 * ((length + 2) / 3) + 1, '\0');
        int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(length));
        out.resize(static_cast<std::size_t>(n));
        return out;
    }

private:
    static std::string drain(BIO* bio) {
        char* data = nullptr;
        long n = BIO_get_mem_data(bio, &data);
        return std::string(data, static_cast<std::size_t>(n));
    }

    EVP_PKEY* key_ = nullptr;
};

} // namespace lumora::server::test
