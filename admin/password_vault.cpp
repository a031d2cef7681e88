/*
 * Turns passwords into storable text and back with authenticated encryption under one key from a
 * file. Protect joins nonce, ciphertext and tag in that order and writes them as hex after the
 * prefix; Reveal takes the same layout apart and returns text only when the tag verifies. Both get
 * the key from LoadKey on each call, with nothing cached between calls. A failure comes back as an
 * empty optional, and the caller decides what to keep instead.
 */
#include "admin/password_vault.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/app_data.h"

namespace {
// Stored text depends on these sizes: an 8-byte password gives 12 + 8 + 16 = 36 bytes, or 72 hex
// digits after the prefix. 12 is also OpenSSL's default nonce length for GCM, so no call sets it.
constexpr size_t kKeyBytes = 32, kNonceBytes = 12, kTagBytes = 16;
using Key = std::array<unsigned char, kKeyBytes>;
using Cipher = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The high half comes first, as FromHex expects: byte 47 is 2 * 16 + 15 and becomes "2f".
std::string Hex(const std::vector<unsigned char>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (unsigned char b : bytes) {
    text += kDigits[b >> 4];
    text += kDigits[b & 15];
  }
  return text;
}

// Accepts just the form Hex writes. An odd length or any other character, uppercase letters
// included, gives none; empty text gives an empty vector.
std::optional<std::vector<unsigned char>> FromHex(const std::string& text) {
  if (text.size() % 2) return std::nullopt;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::vector<unsigned char> bytes;
  for (size_t i = 0; i < text.size(); i += 2) {
    const int high = digit(text[i]), low = digit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<unsigned char>(high * 16 + low));
  }
  return bytes;
}

bool ReadAll(int fd, Key& key) {
  size_t got = 0;
  while (got < key.size()) {
    // read may deliver less than asked, hence the loop; an error or the end of the file before 32
    // bytes fails the whole key.
    const ssize_t n = read(fd, key.data() + got, key.size() - got);
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

// The key of the key file, made with owner-only access when there is none; a file that others may read is
// narrowed to the owner first.
std::optional<Key> LoadKey() {
  const std::optional<std::filesystem::path> path = eng::AppData::FolderUsable() ? eng::AppData::ResolvePath(PasswordVault::kKeyFile) : std::nullopt;
  if (!path) {
    eng::Log::Error("Test accounts: no data folder for the key file; passwords are not stored");
    return std::nullopt;
  }
  Key key{};
  int fd = open(path->c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) {
    struct stat info {};
    // 077 covers the permission bits of group and others: mode 0644 leaves 044 and is narrowed,
    // 0600 leaves 0 and passes.
    if (fstat(fd, &info) == 0 && (info.st_mode & 077)) {
      eng::Log::Warning(std::string("Test accounts: ") + PasswordVault::kKeyFile + " was readable by others; narrowed to the owner");
      fchmod(fd, 0600);
    }
    const bool ok = ReadAll(fd, key);
    close(fd);
    if (ok) return key;
    // A key file that does not read in full is not replaced, since text stored under its key could
    // not be decrypted with a new one.
    eng::Log::Error(std::string("Test accounts: ") + PasswordVault::kKeyFile + " is unreadable; passwords are not stored");
    return std::nullopt;
  }
  if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) return std::nullopt;
  // O_EXCL makes this fail when something already exists at the path, so a key file is not
  // overwritten even if the first open failed for another reason than absence. The mode applies
  // from creation on, and fsync comes before the key is used.
  fd = open(path->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0 || write(fd, key.data(), key.size()) != static_cast<ssize_t>(key.size()) || fsync(fd) != 0) {
    if (fd >= 0) close(fd);
    eng::Log::Error(std::string("Test accounts: ") + PasswordVault::kKeyFile + " could not be made; passwords are not stored");
    return std::nullopt;
  }
  close(fd);
  return key;
}
}  // namespace

bool PasswordVault::IsProtected(const std::string& stored) { return stored.starts_with(kPrefix); }

std::optional<std::string> PasswordVault::Protect(const std::string& password) {
  std::optional<Key> key = LoadKey();
  if (!key) return std::nullopt;
  std::vector<unsigned char> out(kNonceBytes + password.size() + kTagBytes);
  // GCM must not repeat a nonce under one key, so each call draws a new one; the same password
  // therefore gives different text each time.
  if (RAND_bytes(out.data(), static_cast<int>(kNonceBytes)) != 1) return std::nullopt;
  Cipher ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  int length = 0;
  // GCM ciphertext is as long as the password, so the tag's place is known beforehand: right after
  // nonce and ciphertext. The tag can be fetched only once the final call has run.
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key->data(), out.data()) != 1 ||
      EVP_EncryptUpdate(ctx.get(), out.data() + kNonceBytes, &length,
                        reinterpret_cast<const unsigned char*>(password.data()), static_cast<int>(password.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), out.data() + kNonceBytes + length, &length) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes),
                          out.data() + kNonceBytes + password.size()) != 1) {
    eng::Log::Error("Test accounts: a password could not be encrypted; it is not stored");
    return std::nullopt;
  }
  return kPrefix + Hex(out);
}

std::optional<std::string> PasswordVault::Reveal(const std::string& stored) {
  if (!IsProtected(stored)) return stored;
  std::optional<std::vector<unsigned char>> bytes = FromHex(stored.substr(std::string(kPrefix).size()));
  // Anything under 28 bytes is refused before the key is loaded, which also keeps the subtraction
  // below from wrapping around. Exactly 28 bytes is an empty password.
  std::optional<Key> key = bytes && bytes->size() >= kNonceBytes + kTagBytes ? LoadKey() : std::nullopt;
  if (!key) {
    eng::Log::Error("Test accounts: a stored password is unreadable; it reads as empty");
    return std::nullopt;
  }
  const size_t textBytes = bytes->size() - kNonceBytes - kTagBytes;
  // The spare byte keeps the buffer non-empty for an empty password; the returned string takes
  // textBytes only.
  std::vector<unsigned char> plain(textBytes + 1);
  Cipher ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  int length = 0;
  unsigned char* tag = bytes->data() + kNonceBytes + textBytes;
  // The expected tag has to be set before the final call, which compares it. Until that succeeds
  // the decrypted bytes are unverified, so none are returned earlier.
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key->data(), bytes->data()) != 1 ||
      EVP_DecryptUpdate(ctx.get(), plain.data(), &length, bytes->data() + kNonceBytes, static_cast<int>(textBytes)) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes), tag) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), plain.data() + length, &length) != 1) {
    eng::Log::Error("Test accounts: a stored password does not decrypt under the key; it reads as empty");
    return std::nullopt;
  }
  return std::string(reinterpret_cast<const char*>(plain.data()), textBytes);
}
