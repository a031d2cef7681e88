/*
 * Supplies the CA locations for TLS: a configured file and OpenSSL's built-in default directory.
 */
#include "engine/http/tls_trust.h"

#include <openssl/x509.h>

#include "engine/core/settings.h"

namespace eng {

std::string TlsTrust::ExtraCaFile() { return Settings::Get("net.ca_file", ""); }

std::string TlsTrust::SystemCaDirectory() { return X509_get_default_cert_dir(); }

}  // namespace eng
