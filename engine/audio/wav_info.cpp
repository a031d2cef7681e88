/*
 * Finds how long a wave file plays by walking its chunks and dividing the size of the data chunk
 * by the byte rate from the fmt chunk. WavLength moves an offset from chunk to chunk and fetches
 * each piece through HeadReader. The fmt chunk has to come before the data chunk, and a failed
 * read ends the walk with no value.
 */
#include "engine/audio/wav_info.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace eng {
namespace {
// Joins the bytes least significant first, whatever the host's byte order or the alignment of p:
// 44 AC 00 00 gives 0xAC44, which is 44100.
uint32_t U32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// Reads a file's bytes at given offsets; the first kHead bytes come from one read into a buffer on the
// stack (a clip's header lies there), later ones are read where they are.
class HeadReader {
 public:
  explicit HeadReader(const std::string& path) : _fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (_fd < 0) return;
    ssize_t got;
    while ((got = ::pread(_fd, _head.data(), _head.size(), 0)) < 0 && errno == EINTR) {
    }
    _headSize = got > 0 ? static_cast<size_t>(got) : 0;
  }
  ~HeadReader() {
    if (_fd >= 0) ::close(_fd);
  }
  HeadReader(const HeadReader&) = delete;
  HeadReader& operator=(const HeadReader&) = delete;

  // All n bytes at offset, or false.
  bool Read(uint64_t offset, unsigned char* out, size_t n) const {
    if (_fd < 0) return false;
    // Only a range wholly inside the head is copied: 8 bytes at offset 508 end at 516, past 512,
    // so all 8 come from the file.
    if (offset + n <= _headSize) {
      std::memcpy(out, _head.data() + offset, n);
      return true;
    }
    size_t done = 0;
    while (done < n) {
      const ssize_t got = ::pread(_fd, out + done, n - done, static_cast<off_t>(offset + done));
      if (got < 0 && errno == EINTR) continue;
      // Zero means end of file, so a range that runs past it fails instead of coming back partly
      // filled.
      if (got <= 0) return false;
      done += static_cast<size_t>(got);
    }
    return true;
  }

 private:
  static constexpr size_t kHead = 512;
  int _fd;
  std::array<unsigned char, kHead> _head{};
  size_t _headSize = 0;
};
}  // namespace

std::optional<float> WavLength(const std::string& path) {
  const HeadReader in(path);
  std::array<unsigned char, 12> riff{};
  if (!in.Read(0, riff.data(), riff.size())) return std::nullopt;
  if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0) return std::nullopt;
  uint64_t at = riff.size();
  uint32_t byteRate = 0;
  for (;;) {
    std::array<unsigned char, 8> header{};
    if (!in.Read(at, header.data(), header.size())) return std::nullopt;
    at += header.size();
    const uint32_t size = U32(header.data() + 4);
    if (std::memcmp(header.data(), "fmt ", 4) == 0) {
      std::array<unsigned char, 16> fmt{};
      if (size < fmt.size() || !in.Read(at, fmt.data(), fmt.size())) return std::nullopt;
      byteRate = U32(fmt.data() + 8);
      // Chunks start at even offsets and the pad byte is not counted in size: a size of 17 moves
      // on by 18.
      at += size + (size & 1);
    } else if (std::memcmp(header.data(), "data", 4) == 0) {
      if (byteRate == 0) return std::nullopt;
      // The samples are not read: 176400 bytes at 88200 per second give 2.0.
      return static_cast<float>(static_cast<double>(size) / byteRate);
    } else {
      at += size + (size & 1);
    }
  }
}

}  // namespace eng
