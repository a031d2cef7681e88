#pragma once
// A self-signed certificate for localhost and 127.0.0.1, made with the openssl command in a temporary folder.
#include <string>

namespace test {

class TestCertificate {
 public:
  TestCertificate();
  ~TestCertificate();
  TestCertificate(const TestCertificate&) = delete;
  TestCertificate& operator=(const TestCertificate&) = delete;

  std::string CertFile() const { return _dir + "/cert.pem"; }
  std::string KeyFile() const { return _dir + "/key.pem"; }

 private:
  std::string _dir;
};

}  // namespace test
