/*
 * Plays voices through SDL_mixer, one mixer channel for each. Open starts the device; Start
 * decodes the clip, makes a pitched copy if needed, takes a free channel and records the voice by
 * id, where Change, Stop and GroupChanged find it. Decoded chunks are shared and belong to
 * _chunks, while a pitched copy belongs to its voice. A voice that ends by itself keeps its entry
 * until its channel is reused, Stop names it or the backend is destroyed.
 */
#include "engine/audio/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"

namespace eng {
namespace {
constexpr int kMixChannels = 32;

// SDL's ALSA driver loads libasound, which writes its own errors to stderr when no device answers; the
// reason reaches the log through SDL's error text instead. Loaded here first (and kept for the process),
// the library SDL opens later is this one, with the silent handler.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
    set(IgnoreAlsaError);
}

// A copy of a 16-bit chunk played faster (pitch > 1) or slower, by linear interpolation per output frame.
Mix_Chunk* Resampled(const Mix_Chunk& source, int channels, float pitch) {
  const auto* in = reinterpret_cast<const int16_t*>(source.abuf);
  // A frame is one sample per channel: 8000 bytes of 16-bit stereo are 2000 frames, and pitch 2
  // makes 1000 of them.
  const size_t inFrames = source.alen / sizeof(int16_t) / static_cast<size_t>(channels);
  const size_t outFrames = static_cast<size_t>(static_cast<double>(inFrames) / pitch);
  if (inFrames < 2 || outFrames == 0) return nullptr;
  // Allocated by SDL because Mix_FreeChunk releases the samples with SDL's own free.
  auto* out = static_cast<int16_t*>(SDL_malloc(outFrames * static_cast<size_t>(channels) * sizeof(int16_t)));
  if (!out) return nullptr;
  for (size_t f = 0; f < outFrames; ++f) {
    const double at = static_cast<double>(f) * pitch;
    // Stopping at the last frame but one keeps i + 1 in range. With 4 frames at pitch 0.5, output
    // frame 7 lies at 3.5: i is 2 and t is cut from 1.5 to 1, which holds the last sample.
    const size_t i = std::min(static_cast<size_t>(at), inFrames - 2);
    const double t = std::min(at - static_cast<double>(i), 1.0);
    for (int c = 0; c < channels; ++c) {
      const double a = in[i * channels + c], b = in[(i + 1) * channels + c];
      out[f * channels + c] = static_cast<int16_t>(std::lround(a + (b - a) * t));
    }
  }
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(out), static_cast<Uint32>(outFrames * channels * sizeof(int16_t)));
  if (!chunk) {
    SDL_free(out);
    return nullptr;
  }
  chunk->allocated = 1;  // Mix_FreeChunk frees the samples too
  return chunk;
}
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    error = Mix_GetError();
    // Undoes the initialisation above, as no backend exists yet whose destructor would do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
  Uint16 format = 0;
  Mix_QuerySpec(&backend->_frequency, &format, &backend->_channels);
  // Resampled reads samples as int16_t, so pitch is applied only if the device opened in that
  // format.
  backend->_resamples = format == AUDIO_S16SYS;
  Mix_AllocateChannels(kMixChannels);
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  // Silences the channels first, so that no chunk is being mixed when it is freed; the mixer
  // closes only after the chunks are gone.
  Mix_HaltChannel(-1);
  for (auto& [id, playing] : _voices)
    if (playing.ownsChunk) Mix_FreeChunk(playing.chunk);
  for (auto& [path, chunk] : _chunks)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::Decoded(const AudioClip& clip) {
  // A failed decode stays in the map as a null chunk, so a bad file is tried and logged once, not
  // at each play.
  auto [it, added] = _chunks.try_emplace(clip.path(), nullptr);
  if (added) {
    it->second = Mix_LoadWAV(clip.path().c_str());
    if (!it->second) Log::Error("Sound " + clip.name() + " cannot be decoded from " + clip.path() + ": " + Mix_GetError());
  }
  return it->second;
}

void SdlAudioBackend::ApplyVolume(const Playing& playing) const {
  const AudioVoice& v = playing.voice;
  float level = v.mute ? 0 : v.volume * (v.group ? v.group->gain() : 1);
  // A group above 0 dB can push the level past 1, hence the clamp. Volume 0.5 in a group at -20 dB
  // gives 0.05, which is 6 of the mixer's 128 steps.
  Mix_Volume(playing.channel, static_cast<int>(std::lround(std::clamp(level, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlAudioBackend::Forget(std::map<int, Playing>::iterator it) {
  if (it->second.ownsChunk) Mix_FreeChunk(it->second.chunk);
  _voices.erase(it);
}

void SdlAudioBackend::Start(const AudioVoice& voice) {
  if (!voice.clip || voice.clip->path().empty()) return;
  Mix_Chunk* chunk = Decoded(*voice.clip);
  if (!chunk) return;
  Playing playing{-1, voice, chunk, false};
  // Pitches within 0.01 of 1, and those of 0.05 or less, play the shared chunk unchanged, as does
  // a voice whose copy cannot be made.
  if (_resamples && std::fabs(voice.pitch - 1) > 0.01f && voice.pitch > 0.05f) {
    if (Mix_Chunk* copy = Resampled(*chunk, _channels, voice.pitch)) playing = {-1, voice, copy, true};
  }
  // A channel that finished is free again: drop the voice that held it before starting on it.
  const int channel = Mix_GroupAvailable(-1);
  if (channel < 0) {
    if (playing.ownsChunk) Mix_FreeChunk(playing.chunk);
    return;  // every channel sounds: the new voice is skipped
  }
  for (auto it = _voices.begin(); it != _voices.end();) {
    // Taken before Forget, which erases the entry and invalidates its iterator.
    auto next = std::next(it);
    if (it->second.channel == channel) Forget(it);
    it = next;
  }
  playing.channel = channel;
  // Set before playing, or the sound could begin at the level the channel's last voice left.
  ApplyVolume(playing);
  if (Mix_PlayChannel(channel, playing.chunk, voice.loop ? -1 : 0) < 0) {
    if (playing.ownsChunk) Mix_FreeChunk(playing.chunk);
    return;
  }
  _voices[voice.id] = playing;
}

void SdlAudioBackend::Change(const AudioVoice& voice) {
  auto it = _voices.find(voice.id);
  if (it == _voices.end()) return;
  // Only volume and mute are taken over; pitch is already worked into the samples, and the loop
  // count was given when the channel started.
  it->second.voice.volume = voice.volume;
  it->second.voice.mute = voice.mute;
  ApplyVolume(it->second);
}

void SdlAudioBackend::Stop(int voiceId) {
  auto it = _voices.find(voiceId);
  if (it == _voices.end()) return;
  // The channel is halted only if the chunk it last played is this voice's.
  if (Mix_GetChunk(it->second.channel) == it->second.chunk) Mix_HaltChannel(it->second.channel);
  Forget(it);
}

void SdlAudioBackend::GroupChanged(const AudioMixerGroup& group) {
  // Groups are matched by address, so equally named groups of two mixers stay apart.
  for (auto& [id, playing] : _voices)
    if (playing.voice.group.get() == &group) ApplyVolume(playing);
}

}  // namespace eng
