#include "app/city_scene.h"

#include "ambience/graph_controller.h"
#include "ambience/sound_scene.h"
#include "app/racket_and_bank_links.h"

#include "core/account/network_controller.h"
#include "session/start_up_sequence.h"
#include "core/net/network_response_queue.h"
#include "core/net/web_controller.h"
#include "core/services/banner.h"
#include "core/services/dynamic_links_receiver.h"
#include "core/services/fps_metrics.h"
#include "core/services/push_manager.h"
#include "core/services/rewarded.h"
#include "engine/core/game_object.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/camera_render_data.h"
#include "engine/scene3d/light.h"
#include "engine/scene3d/render_settings.h"
#include "engine/scene3d/volume.h"
#include "game/awards_controller.h"
#include "game/native_push_manager.h"
#include "game/racket_controller.h"
#include "game/refresh_controller.h"
#include "game/web_socket_controller.h"
#include "hud/journal_links.h"
#include "hud/map_input_links.h"
#include "hud/team_color_links.h"
#include "hud/world_effect_links.h"
#include "screens/mafia_dialog.h"
#include "tutorial/daily_quest_controller.h"
#include "tutorial/tutorial_machine.h"
#include "world/city_layout.h"
#include "world/city_reflex_effects.h"
#include "world/city_view.h"
#include "world/day_lighting.h"
#include "world/effect_templates.h"
#include "world/owner_labels.h"

namespace {
// The camera and the city's lighting until the day clock takes over; the camera starts over the first streets
// of the region and the rig takes it from there.
eng::Camera* BuildCameraAndLight() {
  auto* camera = eng::GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform()->SetPosition({60, 95, -70});
  camera->transform()->LookAt({45, 0, 70});
  auto* view = camera->AddComponent<eng::Camera>();
  view->SetFieldOfView(50);
  view->SetFarClipPlane(1500);
  // The rig keeps the camera well away from the ground; a farther near plane keeps the thin plot outlines
  // from flickering into the plots at the far zoom steps.
  view->SetNearClipPlane(1);
  camera->AddComponent<eng::CameraRenderData>();

  auto* sun = eng::GameObject::Create("Directional Light");
  sun->SetTag("MainLight");
  sun->transform()->SetEulerAngles({50, -30, 0});
  sun->AddComponent<eng::Light>()->intensity = 1.1f;

  eng::RenderSettings::ambientLight = eng::Color(0.45f, 0.47f, 0.52f, 1);
  eng::RenderSettings::fog = true;
  eng::RenderSettings::fogColor = eng::Color(0.62f, 0.7f, 0.78f, 1);
  eng::RenderSettings::fogStartDistance = 250;
  eng::RenderSettings::fogEndDistance = 900;
  return view;
}

// The graphics settings, their presets per tier, and the city's colour grade that post-processing applies.
void BuildGraphics() {
  auto* graphics = eng::GameObject::Create("Graphics");
  using AA = eng::AntialiasingMode;
  graphics->AddComponent<GraphController>()->_graphicsPresets = {
      {"Potato", false, AA::None, false}, {"Medium", true, AA::FastApproximateAntialiasing, true},
      {"High", true, AA::SubpixelMorphologicalAntiAliasing, true}};
  auto* grade = graphics->AddComponent<eng::Volume>();
  grade->SetProfile("CityGrade");
  grade->colorAdjustments = {0.1f, 12, 18, eng::Color(1, 0.97f, 0.92f, 1)};
}
}  // namespace

void BuildCityScene() {
  eng::Camera* camera = BuildCameraAndLight();
  auto* network = eng::GameObject::Create("Network");
  network->AddComponent<NetworkResponseQueue>();
  NetworkController::InitProcess = StartUpSequence::Run;
  network->AddComponent<NetworkController>();
  auto* socket = network->AddComponent<WebSocketController>();
  network->AddComponent<RefreshController>()->_socketIOComponent = socket;
  network->AddComponent<WebController>();
  network->AddComponent<AwardsController>();
  auto* services = eng::GameObject::Create("Services");
  services->AddComponent<FpsMetrics>();
  services->AddComponent<DynamicLinksReceiver>();
  services->AddComponent<PushManager>();
  services->AddComponent<NativePushManager>();
  services->AddComponent<Rewarded>();
  services->AddComponent<Banner>();
  auto* tutorials = eng::GameObject::Create("Tutorials");
  tutorials->AddComponent<TutorialMachine>();
  tutorials->AddComponent<DailyQuestController>();
  CityLayout::RegisterTemplates();
  CityLayout::Build();
  DayLighting::Build();
  CityView::RegisterTemplates();
  CityView::Build(camera);
  MapInputLinks::Install();
  RacketAndBankLinks::Install();
  CityReflexEffects::Install();
  MafiaDialog::GetMafiaPart = RacketController::GetMafiaPart;
  TeamColorLinks::Install();
  JournalLinks::Install();
  BuildGraphics();
  SoundScene::Build();
  EffectTemplates::Register();
  OwnerLabels::Build();
  WorldEffectLinks::Install();
}
