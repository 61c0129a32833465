#pragma once

#include <string>

// A self-signed certificate for "localhost" / 127.0.0.1 and its key, made with OpenSSL into
// a folder of the test's own, as PEM files.
struct TestCertificate {
    std::string folder;
    std::string certificateFile;
    std::string keyFile;

    static TestCertificate make(const std::string& commonName);
    void remove() const;
};
