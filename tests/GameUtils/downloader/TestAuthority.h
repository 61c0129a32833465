#pragma once

#include <string>

// A certificate authority made by the test with OpenSSL, and server certificates it signs,
// all written as PEM files into a folder of the test's own (removed with the object).
class TestAuthority {
 public:
  TestAuthority();
  ~TestAuthority();
  TestAuthority(const TestAuthority&) = delete;
  TestAuthority& operator=(const TestAuthority&) = delete;

  struct Issued {
    std::string certificateFile;
    std::string keyFile;
  };
  // A server certificate for the names given as a subjectAltName value
  // (e.g. "DNS:localhost,IP:127.0.0.1"), signed by this authority.
  Issued issue(const std::string& name, const std::string& altNames);

  const std::string& certificateFile() const { return certificateFile_; }

 private:
  std::string folder_;
  std::string certificateFile_;
  void* key_ = nullptr;   // EVP_PKEY
  void* cert_ = nullptr;  // X509
  int serial_ = 1;
};
