/*
 * Reads, stores and applies the graphics settings. The static setters for tier, shadows and
 * post-processing go through Instance and do nothing without one, not even store; the Apply
 * methods store first and then change the scene, so a missing camera does not lose the choice. The
 * pedestrian switch works without an instance and tells its listeners through an event.
 */
#include "ambience/graph_controller.h"

#include "core/util/player_prefs_extra.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/light.h"
#include "engine/scene3d/quality_settings.h"

namespace {
// The first enabled camera, or none with the error line.
eng::Camera* GameCamera() {
  auto cameras = eng::Camera::allCameras();
  if (cameras.empty()) {
    eng::Log::Error("There is no camera");
    return nullptr;
  }
  return cameras.front();
}

eng::CameraRenderData* RenderData(eng::Camera& camera) { return camera.gameObject()->GetComponent<eng::CameraRenderData>(); }

// Looks the light up by its tag on each call, and leaves things as they are if the object or its
// light is missing.
void SetMainLightShadows(bool on) {
  eng::GameObject* go = eng::GameObject::FindWithTag("MainLight");
  if (!go) return;
  if (auto* light = go->GetComponent<eng::Light>()) light->shadows = on ? eng::LightShadows::Soft : eng::LightShadows::None;
}
}  // namespace

// Stores nothing in the preferences. Without a camera the main light is left alone too.
void GraphController::GraphicsPreset::Apply() const {
  eng::Camera* camera = GameCamera();
  if (!camera) return;
  if (auto* data = RenderData(*camera)) {
    data->renderPostProcessing = _postProcessing;
    data->antialiasing = _antialiasingMode;
    data->renderShadows = _renderSpadows;
  }
  SetMainLightShadows(_renderSpadows);
}

int GraphController::GetGraphicsTier() { return eng::PlayerPrefs::GetInt(_graphicsTierParam, DefaultGraphicsTier()); }

void GraphController::SetGraphicsTier(int tier) {
  if (Instance) Instance->ApplyGraphPreset(tier);
}

// A tier outside the presets is still stored and handed to the quality settings; only the
// anti-aliasing stays as it was. With three presets that goes for tier 3 and up, and for negative
// tiers. The preset's shadow and post-processing flags are not used here.
void GraphController::ApplyGraphPreset(int tier) {
  eng::PlayerPrefs::SetInt(_graphicsTierParam, tier);
  eng::QualitySettings::SetQualityLevel(tier, true);
  // The tier's anti-aliasing is the camera's, as its preset says.
  if (tier < 0 || tier >= static_cast<int>(_graphicsPresets.size())) return;
  // Asks for the cameras directly instead of through GameCamera, so having none logs no error.
  const auto cameras = eng::Camera::allCameras();
  if (!cameras.empty())
    if (auto* data = RenderData(*cameras.front())) data->antialiasing = _graphicsPresets[static_cast<size_t>(tier)]._antialiasingMode;
}

bool GraphController::GetShadows() { return PlayerPrefsExtra::GetObject<bool>(_shadowsParam, true); }

void GraphController::SetShadows(bool value) {
  if (Instance) Instance->ApplyShadows(value);
}

// Sets both the camera's shadow rendering and the light's own shadows, but neither when there is
// no camera.
void GraphController::ApplyShadows(bool value) {
  PlayerPrefsExtra::SetObject<bool>(_shadowsParam, value);
  eng::Camera* camera = GameCamera();
  if (!camera) return;
  if (auto* data = RenderData(*camera)) data->renderShadows = value;
  SetMainLightShadows(value);
}

bool GraphController::GetPostProcessing() { return PlayerPrefsExtra::GetObject<bool>(_postProcessingParam, true); }

void GraphController::SetPostProcessing(bool value) {
  if (Instance) Instance->ApplyPostProcessing(value);
}

void GraphController::ApplyPostProcessing(bool value) {
  PlayerPrefsExtra::SetObject<bool>(_postProcessingParam, value);
  eng::Camera* camera = GameCamera();
  if (!camera) return;
  if (auto* data = RenderData(*camera)) data->renderPostProcessing = value;
}

// Humans is false until this or SetHumans has run, so code reading the field directly depends on
// one of them having been called.
bool GraphController::GetHumans() {
  Humans = PlayerPrefsExtra::GetObject<bool>(_humansParam, true);
  return Humans;
}

void GraphController::SetHumans(bool value) {
  PlayerPrefsExtra::SetObject<bool>(_humansParam, value);
  Humans = value;
  eng::NavMesh::SetBuildEnabled(value);
  // Raised last, so listeners already find Humans and the navigation builder switched. It is
  // raised even when the value is the same as before.
  OnHumanChanged.Raise(value);
}

void GraphController::OnEnable() { Instance = this; }

void GraphController::OnDisable() {
  // Another controller enabled in the meantime has taken Instance over and must keep it.
  if (Instance == this) Instance = nullptr;
}

// The tier goes first, so the player's own shadow and post-processing choices are set after it. As
// each value read is also stored again, a first run writes the defaults: tier 2, shadows on,
// post-processing on.
void GraphController::Start() {
  ApplyGraphPreset(GetGraphicsTier());
  ApplyShadows(GetShadows());
  ApplyPostProcessing(GetPostProcessing());
}
