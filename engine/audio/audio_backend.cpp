#include "engine/audio/audio_backend.h"

namespace eng {
namespace {
std::unique_ptr<AudioBackend>& Slot() {
  static std::unique_ptr<AudioBackend> backend = std::make_unique<HeadlessAudioBackend>();
  return backend;
}
}  // namespace

AudioBackend& AudioBackend::Current() { return *Slot(); }

void AudioBackend::Set(std::unique_ptr<AudioBackend> backend) {
  Slot() = backend ? std::move(backend) : std::make_unique<HeadlessAudioBackend>();
}

HeadlessAudioBackend* HeadlessAudioBackend::Install() {
  auto backend = std::make_unique<HeadlessAudioBackend>();
  auto* raw = backend.get();
  AudioBackend::Set(std::move(backend));
  return raw;
}

}  // namespace eng
