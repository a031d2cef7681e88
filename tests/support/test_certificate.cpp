/*
 * Ties a throwaway key and certificate to the object's lifetime: the constructor makes them or
 * throws, the destructor deletes their folder.
 */
#include "tests/support/test_certificate.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace test {

TestCertificate::TestCertificate() {
  // A writable array, because mkdtemp replaces the X characters in place.
  char pattern[] = "/tmp/tarvosa-cert-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
  _dir = pattern;
  std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=localhost"
                        " -addext subjectAltName=DNS:localhost,IP:127.0.0.1 -keyout " +
                        KeyFile() + " -out " + CertFile() + " >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("openssl could not make a certificate");
}

TestCertificate::~TestCertificate() {
  // The error_code overload keeps the destructor from throwing.
  std::error_code ignored;
  std::filesystem::remove_all(_dir, ignored);
}

}  // namespace test
