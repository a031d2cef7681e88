#pragma once
// Protects the test accounts' passwords at rest: AES-256-GCM under a key kept in the data folder's file
// "multilogin.key", which only the user can read (made on first use). Protected text carries the prefix
// "enc1:"; any other text is a password stored in the clear by an earlier version.
#include <optional>
#include <string>

namespace PasswordVault {
inline constexpr const char* kKeyFile = "multilogin.key";
inline constexpr const char* kPrefix = "enc1:";

bool IsProtected(const std::string& stored);
// The protected form of a password; none (logged) when no key can be had.
std::optional<std::string> Protect(const std::string& password);
// The password of a stored text: protected text decrypted, other text as it is; none (logged) for protected
// text that does not decrypt under the key.
std::optional<std::string> Reveal(const std::string& stored);
}  // namespace PasswordVault
