/*
 * Builds a short-lived self-signed certificate and its private key with OpenSSL and writes both as
 * PEM files into a new temporary folder. The steps run in a fixed order: folder, key, certificate
 * fields, extensions, signature, files. No destructor deletes the folder, so the caller has to
 * call remove() when done.
 */
#include "TestCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace {

// Turns an OpenSSL free function into a stateless deleter type, so key and certificate are
// released even when check() throws.
template <typename T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Deleter<X509, X509_free>>;

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("certificate: ") + what);
}

// The certificate is passed as both issuer and subject because it signs itself. X509_add_ext
// stores a copy, so the extension is freed here; -1 appends it at the end.
void addExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    check(ext != nullptr, "extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

}  // namespace

TestCertificate TestCertificate::make(const std::string& commonName) {
    TestCertificate result;
    std::string pattern = (std::filesystem::temp_directory_path() / "lumora-cert-XXXXXX").string();
    // mkdtemp replaces the six X characters in place and creates the folder, so parallel runs get
    // different ones.
    result.folder = ::mkdtemp(pattern.data());
    result.certificateFile = result.folder + "/cert.pem";
    result.keyFile = result.folder + "/key.pem";

    KeyPtr key(EVP_EC_gen("P-256"));
    check(key != nullptr, "key");
    CertPtr cert(X509_new());
    // Version numbers count from zero: 2 means X.509 v3, which extensions require.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Valid from one hour ago until 24 hours ahead, which tolerates small clock differences.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    addExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExtension(cert.get(), NID_subject_alt_name, ("DNS:" + commonName + ",IP:127.0.0.1").c_str());
    // The signature covers all fields and extensions, so it must come after them.
    check(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "sign");

    BIO* out = BIO_new_file(result.certificateFile.c_str(), "w");
    check(out && PEM_write_bio_X509(out, cert.get()), "write certificate");
    BIO_free(out);
    out = BIO_new_file(result.keyFile.c_str(), "w");
    // No cipher is given, so the key loads without a passphrase.
    check(out && PEM_write_bio_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr), "write key");
    BIO_free(out);
    return result;
}

void TestCertificate::remove() const {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
