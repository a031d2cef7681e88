#pragma once
// The looping city ambience: silent until the start-up is done and the splash has gone, then as loud as
// the camera is near the height _height, falling silent _heightDistance away from it.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/task.h"

class SoundController : public eng::Component {
 public:
  // lerp(0.33, 0, |height - _height| / _heightDistance), the fraction clamped to 0..1.
  float VolumeAtHeight(float cameraHeight) const;

  void Start() override;
  void Update() override;

  // Set by the scene; the source's looping clip too.
  eng::AudioSource* _audioSource = nullptr;
  float _height = 30;
  float _heightDistance = 20;

 private:
  eng::Task SwitchOnAfterStartUp();
};
