/*
 * Builds a throwaway certificate authority with OpenSSL and signs server certificates with it. The
 * constructor makes the folder, the key and the self-signed root; issue() then uses that key and
 * root for each server certificate and returns the paths of the PEM files. The files go away with
 * the object, so it must outlive their use.
 */
#include "TestAuthority.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

namespace {

// Turns a failed OpenSSL or system call into an exception, which stops the setup at the step
// named.
void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test authority: ") + what);
}

// For a self-signed certificate, issuer and cert are the same object. The context lets values such
// as "hash" and "keyid:always" be worked out from the keys, so the public key must already be set.
void addExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
  check(ext != nullptr, "extension");
  X509_add_ext(cert, ext, -1);
  // X509_add_ext stores a copy, so this one is still ours to free.
  X509_EXTENSION_free(ext);
}

// Leaves the issuer name, the extensions and the signature to the caller, who also keeps ownership
// of the key.
X509* newCertificate(EVP_PKEY* key, const std::string& commonName, int serial) {
  X509* cert = X509_new();
  // The field counts from zero: 2 means X.509 version 3, which extensions require.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
  // Valid from an hour ago, so a small clock difference does not matter.
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
  X509_set_pubkey(cert, key);
  X509_NAME_add_entry_by_txt(X509_get_subject_name(cert), "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
  return cert;
}

void writeCertificate(X509* cert, const std::string& file) {
  BIO* out = BIO_new_file(file.c_str(), "w");
  check(out && PEM_write_bio_X509(out, cert), "write certificate");
  BIO_free(out);
}

void writeKey(EVP_PKEY* key, const std::string& file) {
  BIO* out = BIO_new_file(file.c_str(), "w");
  // No cipher and no passphrase: the key is written unencrypted.
  check(out && PEM_write_bio_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr), "write key");
  BIO_free(out);
}

}  // namespace

TestAuthority::TestAuthority() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lumora-ca-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so pattern holds the real folder name afterwards.
  check(::mkdtemp(pattern.data()) != nullptr, "folder");
  folder_ = pattern;
  certificateFile_ = folder_ + "/ca.pem";

  EVP_PKEY* key = EVP_EC_gen("P-256");
  check(key != nullptr, "key");
  X509* cert = newCertificate(key, "Lumora Test Authority", serial_++);
  X509_set_issuer_name(cert, X509_get_subject_name(cert));
  addExtension(cert, cert, NID_basic_constraints, "critical,CA:TRUE");
  addExtension(cert, cert, NID_key_usage, "critical,keyCertSign,cRLSign");
  // issue() depends on this identifier: "keyid:always" fails for an issuer that has none.
  addExtension(cert, cert, NID_subject_key_identifier, "hash");
  // Signing comes last because the signature covers the names and extensions set above.
  check(X509_sign(cert, key, EVP_sha256()) > 0, "sign authority");
  writeCertificate(cert, certificateFile_);
  key_ = key;
  cert_ = cert;
}

TestAuthority::~TestAuthority() {
  X509_free(static_cast<X509*>(cert_));
  EVP_PKEY_free(static_cast<EVP_PKEY*>(key_));
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

TestAuthority::Issued TestAuthority::issue(const std::string& name, const std::string& altNames) {
  auto* caKey = static_cast<EVP_PKEY*>(key_);
  auto* caCert = static_cast<X509*>(cert_);
  EVP_PKEY* key = EVP_EC_gen("P-256");
  check(key != nullptr, "key");
  // Also part of the file names, so certificates do not overwrite each other: the authority took
  // 1, and the first one issued is server2.pem with server2.key.
  const int serial = serial_++;
  X509* cert = newCertificate(key, name, serial);
  X509_set_issuer_name(cert, X509_get_subject_name(caCert));
  addExtension(cert, caCert, NID_basic_constraints, "critical,CA:FALSE");
  addExtension(cert, caCert, NID_ext_key_usage, "serverAuth");
  addExtension(cert, caCert, NID_authority_key_identifier, "keyid:always");
  addExtension(cert, caCert, NID_subject_alt_name, altNames);
  check(X509_sign(cert, caKey, EVP_sha256()) > 0, "sign server");
  Issued issued{folder_ + "/server" + std::to_string(serial) + ".pem", folder_ + "/server" + std::to_string(serial) + ".key"};
  writeCertificate(cert, issued.certificateFile);
  writeKey(key, issued.keyFile);
  X509_free(cert);
  EVP_PKEY_free(key);
  return issued;
}
