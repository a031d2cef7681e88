/*
 * Turns play requests into voices and passes their starts, changes and stops to the current
 * backend. The source keeps its own copies of the voices, and Update moves their positions by its
 * own clock, dropping ended ones without a call to the backend.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace eng {
namespace {
int g_nextVoiceId = 1;
}  // namespace

void AudioSource::SetVolume(float v) {
  _volume = std::clamp(v, 0.0f, 1.0f);
  ChangeMain();
}
void AudioSource::SetPitch(float p) {
  _pitch = p;
  ChangeMain();
}
void AudioSource::SetLoop(bool loop) {
  _loop = loop;
  ChangeMain();
}
void AudioSource::SetMute(bool mute) {
  _mute = mute;
  ChangeMain();
}

AudioVoice AudioSource::MakeVoice(const AudioClipPtr& clip, float volume, bool oneShot) {
  AudioVoice v;
  // One counter serves all sources, since backends tell voices apart by id alone.
  v.id = g_nextVoiceId++;
  v.source = name();
  v.clip = clip;
  v.volume = volume;
  v.pitch = _pitch;
  v.loop = oneShot ? false : _loop;
  v.mute = _mute;
  v.oneShot = oneShot;
  v.group = _group;
  return v;
}

void AudioSource::ChangeMain() {
  if (!_main) return;
  _main->volume = _volume;
  _main->pitch = _pitch;
  _main->loop = _loop;
  _main->mute = _mute;
  AudioBackend::Current().Change(*_main);
}

void AudioSource::Play() {
  if (!_clip) return;
  // The restarted clip gets a new id, so without this stop the old voice would sound on beneath
  // it.
  if (_main) AudioBackend::Current().Stop(_main->id);
  _main = MakeVoice(_clip, _volume, false);
  AudioBackend::Current().Start(*_main);
}

void AudioSource::Stop() {
  if (_main) AudioBackend::Current().Stop(_main->id);
  _main.reset();
  for (const AudioVoice& v : _oneShots) AudioBackend::Current().Stop(v.id);
  _oneShots.clear();
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (!clip) return;
  _oneShots.push_back(MakeVoice(clip, _volume * volumeScale, true));
  AudioBackend::Current().Start(_oneShots.back());
}

bool AudioSource::Advance(AudioVoice& voice, float dt) {
  float length = voice.clip->length();
  voice.position += dt * std::fabs(voice.pitch);
  if (voice.position < length) return true;
  // A clip of length 0 ends even when looping, which also keeps fmod from a zero divisor.
  // Otherwise a loop keeps its overshoot: position 2.5 in a 2 second clip becomes 0.5.
  if (!voice.loop || length <= 0) return false;
  voice.position = std::fmod(voice.position, length);
  return true;
}

void AudioSource::Update() {
  float dt = Time::unscaledDeltaTime();
  if (_main && !Advance(*_main, dt)) _main.reset();
  std::erase_if(_oneShots, [dt](AudioVoice& v) { return !Advance(v, dt); });
}

}  // namespace eng
