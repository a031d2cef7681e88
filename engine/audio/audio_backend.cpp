/*
 * Holds the one current audio backend and the headless recorder that fills the place when none is
 * set. The slot owns its backend, so Set destroys the previous one and references taken from
 * Current end with it.
 */
#include "engine/audio/audio_backend.h"

#include <cstdio>

#include "engine/core/log.h"

namespace eng {
namespace {
std::unique_ptr<AudioBackend> Silent() {
  auto backend = std::make_unique<HeadlessAudioBackend>();
  backend->keep = false;
  return backend;
}

std::unique_ptr<AudioBackend>& Slot() {
  // Built on first use, so Current has a backend even before the first Set.
  static std::unique_ptr<AudioBackend> backend = Silent();
  return backend;
}
}  // namespace

AudioBackend& AudioBackend::Current() { return *Slot(); }

void AudioBackend::Set(std::unique_ptr<AudioBackend> backend) {
  Slot() = backend ? std::move(backend) : Silent();
}

void HeadlessAudioBackend::Start(const AudioVoice& voice) {
  if (keep) started.push_back(voice);
  if (!logPlays) return;
  char levels[64];
  std::snprintf(levels, sizeof levels, ": volume %.2f, pitch %.2f", static_cast<double>(voice.volume), static_cast<double>(voice.pitch));
  Log::Info("Sound " + voice.clip->name() + " on " + voice.source + (voice.group ? " (" + voice.group->name + ")" : "") + levels +
            (voice.loop ? ", looping" : "") + (voice.mute ? ", muted" : ""));
}

HeadlessAudioBackend* HeadlessAudioBackend::Install() {
  auto backend = std::make_unique<HeadlessAudioBackend>();
  // Taken before the move, because the slot then owns the backend; the pointer holds until the
  // next Set.
  auto* raw = backend.get();
  AudioBackend::Set(std::move(backend));
  return raw;
}

}  // namespace eng
