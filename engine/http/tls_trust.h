#pragma once
// Certificate trust shared by the transports: the system's roots plus an optional extra CA file named by the
// setting "net.ca_file" (for a local server's own certificate). Verification is never turned off.
#include <string>

namespace eng {

class TlsTrust {
 public:
  // The extra CA file, empty when none is set.
  static std::string ExtraCaFile();
  // OpenSSL's directory of system roots.
  static std::string SystemCaDirectory();
};

}  // namespace eng
