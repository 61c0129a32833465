#pragma once

#include <memory>
#include <string>

namespace lumora::server {

// Checks that purchase data was signed by the billing service: an RSA signature
// (PKCS #1 v1.5) over the purchase data bytes, sent in base64. SHA-1 is the digest the
// billing service uses; SHA-256 signatures are accepted as well. The public key is a
// setting: a PEM file ("BEGIN PUBLIC KEY") or a file holding the base64 DER key.
// Created by ServerApp; verify may be called from any thread.
class PurchaseVerifier {
public:
    PurchaseVerifier(); // no key: every signature is refused
    ~PurchaseVerifier();
    PurchaseVerifier(PurchaseVerifier&&) noexcept;
    PurchaseVerifier& operator=(PurchaseVerifier&&) noexcept;

    // Throws std::runtime_error when the file cannot be read or holds no RSA public key.
    static PurchaseVerifier fromKeyFile(const std::string& path);
    static PurchaseVerifier fromKeyText(const std::string& text);

    bool hasKey() const;
    bool verify(const std::string& data, const std::string& base64Signature) const;

private:
    struct Key;
    std::unique_ptr<Key> key_;
};

} // namespace lumora::server
