/*
 * Loads an RSA public key and checks signatures against it with OpenSSL. Signatures, and keys that
 * are not in PEM form, pass through decodeBase64. The loaders return a verifier that holds a key
 * or throw, while verify does not say why it failed: no key, bad base64 and a wrong signature all
 * give false.
 */
#include "server/billing/PurchaseVerifier.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace lumora::server {

struct PurchaseVerifier::Key {
    EVP_PKEY* pkey = nullptr;
    ~Key() { EVP_PKEY_free(pkey); }
};

namespace {

std::string stripSpace(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
            out += c;
    return out;
}

// Strict base64 (standard alphabet, padding optional); nothing on malformed input.
bool decodeBase64(const std::string& text, std::vector<unsigned char>& out) {
    // Line breaks go first, since those of a wrapped key file would upset the groups of four.
    std::string s = stripSpace(text);
    if (s.empty())
        return false;
    while (s.size() % 4 != 0)
        s += '=';
    if (s.size() > 64 * 1024)
        return false;
    out.assign(s.size() / 4 * 3, 0);
    // EVP_DecodeBlock writes three bytes for four characters and counts padding as zero bytes,
    // which are cut off below: "QUI=" gives n = 3, padding = 1 and the two bytes of "AB".
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()));
    if (n < 0)
        return false;
    std::size_t padding = 0;
    if (s.size() >= 1 && s[s.size() - 1] == '=')
        ++padding;
    if (s.size() >= 2 && s[s.size() - 2] == '=')
        ++padding;
    out.resize(static_cast<std::size_t>(n) - padding);
    return true;
}

} // namespace

// Defaulted here because unique_ptr needs the complete Key to destroy it, and the header only
// declares that type.
PurchaseVerifier::PurchaseVerifier() = default;
PurchaseVerifier::~PurchaseVerifier() = default;
PurchaseVerifier::PurchaseVerifier(PurchaseVerifier&&) noexcept = default;
PurchaseVerifier& PurchaseVerifier::operator=(PurchaseVerifier&&) noexcept = default;

PurchaseVerifier PurchaseVerifier::fromKeyFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read the billing public key " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return fromKeyText(text.str());
}

PurchaseVerifier PurchaseVerifier::fromKeyText(const std::string& text) {
    EVP_PKEY* pkey = nullptr;
    if (text.find("-----BEGIN") != std::string::npos) {
        BIO* bio = BIO_new_mem_buf(text.data(), static_cast<int>(text.size()));
        pkey = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
        BIO_free(bio);
    } else {
        std::vector<unsigned char> der;
        if (decodeBase64(text, der)) {
            // d2i_PUBKEY advances the pointer it is given, so it gets a separate one.
            const unsigned char* p = der.data();
            pkey = d2i_PUBKEY(nullptr, &p, static_cast<long>(der.size()));
        }
    }
    // Covers both a failed parse and a valid key of another kind; the latter must be freed before
    // the throw, and freeing null does nothing.
    if (pkey == nullptr || EVP_PKEY_base_id(pkey) != EVP_PKEY_RSA) {
        EVP_PKEY_free(pkey);
        throw std::runtime_error("the billing public key is not an RSA public key");
    }
    PurchaseVerifier v;
    v.key_ = std::make_unique<Key>();
    v.key_->pkey = pkey;
    return v;
}

bool PurchaseVerifier::hasKey() const { return key_ != nullptr; }

bool PurchaseVerifier::verify(const std::string& data, const std::string& base64Signature) const {
    if (!key_)
        return false;
    std::vector<unsigned char> signature;
    if (!decodeBase64(base64Signature, signature))
        return false;
    for (const EVP_MD* md : {EVP_sha1(), EVP_sha256()}) {
        // Each digest gets a new context, freed whether or not the signature matched.
        // EVP_DigestVerify can return a negative number on error, so results are compared with 1.
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        bool ok = ctx != nullptr && EVP_DigestVerifyInit(ctx, nullptr, md, nullptr, key_->pkey) == 1 &&
                  EVP_DigestVerify(ctx, signature.data(), signature.size(),
                                   reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
        EVP_MD_CTX_free(ctx);
        if (ok)
            return true;
    }
    return false;
}

} // namespace lumora::server
