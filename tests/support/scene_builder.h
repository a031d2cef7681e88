#pragma once
// The scenes of the tests, made of the steps of the client's scene (app/city_scene.h): none unless asked,
// always in the client's order, e.g. SceneBuilder().Network().City().Load().
#include <functional>
#include <utility>

#include "app/city_scene.h"
#include "engine/core/engine.h"

namespace test {

class SceneBuilder {
 public:
  SceneBuilder& Camera(MainCameraSetup setup = {}) {
    _parts.camera = setup;
    return *this;
  }
  // The request queue and the network controller, and the parts asked for.
  SceneBuilder& Network(NetworkParts parts = {}) {
    _parts.network = parts;
    return *this;
  }
  SceneBuilder& Services(ServiceParts parts) {
    _parts.services = parts;
    return *this;
  }
  SceneBuilder& Tutorials() {
    _parts.tutorials = true;
    return *this;
  }
  SceneBuilder& City() {
    _parts.city = true;
    return *this;
  }
  SceneBuilder& DayClock() {
    _parts.dayClock = true;
    return *this;
  }
  SceneBuilder& CityView() {
    _parts.cityView = true;
    return *this;
  }
  SceneBuilder& Light() {
    _parts.light = true;
    return *this;
  }
  SceneBuilder& Graphics() {
    _parts.graphics = true;
    return *this;
  }
  SceneBuilder& Sound() {
    _parts.sound = true;
    return *this;
  }
  SceneBuilder& OwnerLabels() {
    _parts.ownerLabels = true;
    return *this;
  }
  SceneBuilder& Pedestrians() {
    _parts.pedestrians = true;
    return *this;
  }
  SceneBuilder& BackKey() {
    _parts.backKey = true;
    return *this;
  }
  SceneBuilder& Traffic() {
    _parts.traffic = true;
    return *this;
  }
  SceneBuilder& WorldStill() {
    _parts.worldStill = true;
    return *this;
  }
  // With the start-up: the steps after the world still are built while its sign-in is on its way.
  SceneBuilder& WorldDuringSignIn() {
    _parts.worldDuringSignIn = true;
    return *this;
  }
  // The answers the HUD and the feature screens give the city (uninstalled by CityHud::Install(nullptr) and
  // the others' own resets).
  SceneBuilder& InterfaceLinks() {
    _parts.interfaceLinks = true;
    return *this;
  }
  // Runs after the steps at every load, with the main camera (none without one).
  SceneBuilder& Then(std::function<void(eng::Camera*)> more) {
    _then = std::move(more);
    return *this;
  }

  // Makes this the engine's scene; Load also loads it now.
  void Set() const {
    eng::Engine::SetScene([parts = _parts, then = _then] {
      eng::Camera* camera = BuildCityScene(parts);
      if (then) then(camera);
    });
  }
  void Load() const {
    Set();
    eng::Engine::LoadScene();
  }

 private:
  CitySceneParts _parts;
  std::function<void(eng::Camera*)> _then;
};

}  // namespace test
