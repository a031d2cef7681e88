#pragma once
// The playing time of a RIFF/WAVE file, read from its header.
#include <optional>
#include <string>

namespace eng {

// Seconds of sound in the file; none when it cannot be read or is no PCM wave file.
std::optional<float> WavLength(const std::string& path);

}  // namespace eng
