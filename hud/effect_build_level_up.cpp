/*
 * Moves an object from a world point to a fixed interface point over _transitionTime seconds. Init
 * stores both ends and starts Fly, which moves the object once a frame.
 */
#include "hud/effect_build_level_up.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/scene3d/camera.h"

void EffectBuildLevelUp::Init(eng::Vector3 from3dPos, eng::Vector3 to2dPos) {
  _from3dPos = from3dPos;
  _target2dPos = to2dPos;
  StartCoroutine(Fly());
}

eng::Task EffectBuildLevelUp::Fly() {
  float timer = 0;
  co_await eng::NextFrame();
  while (timer <= _transitionTime) {
    timer += eng::Time::deltaTime();
    auto cameras = eng::Camera::allCameras();
    // Without a camera the start equals the target, so the icon waits there until its time is up.
    eng::Vector3 from = cameras.empty() ? _target2dPos : cameras.front()->WorldToScreenPoint(_from3dPos);
    from.z = _target2dPos.z;
    // The last step can pass the end, as 1.52 of 1.5 s; the clamp stops it at the target.
    transform()->SetPosition(eng::Vector3::Lerp(from, _target2dPos, eng::Mathf::Clamp01(timer / _transitionTime)));
    co_await eng::NextFrame();
  }
  eng::Destroy(gameObject());
}
