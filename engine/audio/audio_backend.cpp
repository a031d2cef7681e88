#include "engine/audio/audio_backend.h"

#include <cstdio>

#include "engine/core/log.h"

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

void HeadlessAudioBackend::Start(const AudioVoice& voice) {
  started.push_back(voice);
  if (!logPlays) return;
  char levels[64];
  std::snprintf(levels, sizeof levels, ": volume %.2f, pitch %.2f", static_cast<double>(voice.volume), static_cast<double>(voice.pitch));
  Log::Info("Sound " + voice.clip->name() + " on " + voice.source + (voice.group ? " (" + voice.group->name + ")" : "") + levels +
            (voice.loop ? ", looping" : "") + (voice.mute ? ", muted" : ""));
}

HeadlessAudioBackend* HeadlessAudioBackend::Install() {
  auto backend = std::make_unique<HeadlessAudioBackend>();
  auto* raw = backend.get();
  AudioBackend::Set(std::move(backend));
  return raw;
}

}  // namespace eng
