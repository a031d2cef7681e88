/*
 * Assembles the game's scene from the steps switched on in a CitySceneParts. BuildCityScene makes
 * the camera, light, network, services and world still at once, then runs BuildWorld for the rest,
 * either directly or later through the engine when the start-up signs in first. The camera links
 * the two halves: it goes to the city view, whose rig in turn sets the range of the ambience.
 * Builders either create named objects with components, register templates or install links
 * between modules, and their order matters where one step uses what an earlier one made.
 */
#include "app/city_scene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ambience/camera_disabler.h"
#include "ambience/graph_controller.h"
#include "ambience/sound_controller.h"
#include "ambience/sound_scene.h"
#include "app/racket_and_bank_links.h"
#include "app/templates/ui_templates.h"
#include "app/tutorial_skip_button.h"

#include "core/account/network_controller.h"
#include "core/net/network_response_queue.h"
#include "core/net/web_controller.h"
#include "core/services/banner.h"
#include "core/services/dynamic_links_receiver.h"
#include "core/services/fps_metrics.h"
#include "core/services/push_manager.h"
#include "core/services/rewarded.h"
#include "core/ui/back_key.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/layer_mask.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/camera_render_data.h"
#include "engine/scene3d/light.h"
#include "engine/core/settings.h"
#include "engine/scene3d/render_settings.h"
#include "engine/scene3d/volume.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_node.h"
#include "game/awards_controller.h"
#include "game/native_push_manager.h"
#include "game/racket_controller.h"
#include "game/refresh_controller.h"
#include "game/web_socket_controller.h"
#include "hud/journal_links.h"
#include "hud/map_input_links.h"
#include "hud/team_color_links.h"
#include "hud/world_effect_links.h"
#include "screens/feature_window_links.h"
#include "screens/mafia_dialog.h"
#include "session/start_up_sequence.h"
#include "tutorial/build_marker_simple_tutorial.h"
#include "tutorial/build_upgrade_tutorial.h"
#include "tutorial/buy_products_tutorial.h"
#include "tutorial/correct_alliance_tutorial.h"
#include "tutorial/create_alliance_tutorial.h"
#include "tutorial/custom_price_elite_perks_tutorial.h"
#include "tutorial/daily_quest_controller.h"
#include "tutorial/daily_reward_tutorial.h"
#include "tutorial/disput_territory_tutorial.h"
#include "tutorial/forpes_tutorial.h"
#include "tutorial/heat_maps_tutorial.h"
#include "tutorial/help_for_building_tutorial.h"
#include "tutorial/helper_controller.h"
#include "tutorial/landmark_tutorial.h"
#include "tutorial/quests_tutorial.h"
#include "tutorial/racket_tutorial.h"
#include "tutorial/rent_owner_tutorial.h"
#include "tutorial/scenario_building.h"
#include "tutorial/scenario_cam_movement.h"
#include "tutorial/scenario_dwellers.h"
#include "tutorial/scenario_no_zero.h"
#include "tutorial/scenario_perk_connections.h"
#include "tutorial/sell_to_transport_center_hint.h"
#include "tutorial/sell_to_transport_center_tutorial.h"
#include "tutorial/street_longer_tutorial.h"
#include "tutorial/tutorial_machine.h"
#include "tutorial_scripted/main_tutorial_runner.h"
#include "tutorial_scripted/soft_tutorial_controller.h"
#include "world/build_point.h"
#include "world/cam_mover.h"
#include "world/city_layout.h"
#include "world/city_pedestrians.h"
#include "world/city_reflex_effects.h"
#include "world/city_view.h"
#include "world/day_lighting.h"
#include "world/effect_templates.h"
#include "world/owner_labels.h"
#include "world/traffic_authoring.h"

namespace {
// Behind every other canvas.
constexpr int kWorldStillSortingOrder = -1000;

eng::Camera* BuildMainCamera(const MainCameraSetup& setup) {
  auto* camera = eng::GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  if (setup.position) camera->transform()->SetPosition(*setup.position);
  // Turning comes after placing, since the direction to the target depends on where the camera
  // stands.
  if (setup.lookAt) camera->transform()->LookAt(*setup.lookAt);
  auto* view = camera->AddComponent<eng::Camera>();
  if (setup.fieldOfView) view->SetFieldOfView(*setup.fieldOfView);
  if (setup.farClipPlane) view->SetFarClipPlane(*setup.farClipPlane);
  if (setup.nearClipPlane) view->SetNearClipPlane(*setup.nearClipPlane);
  if (setup.pixelSize) view->SetPixelSize(setup.pixelSize->width, setup.pixelSize->height);
  if (setup.renderData) camera->AddComponent<eng::CameraRenderData>();
  return view;
}

// The city's lighting until the day clock takes over.
void BuildLight() {
  auto* sun = eng::GameObject::Create("Directional Light");
  sun->SetTag("MainLight");
  sun->transform()->SetEulerAngles({50, -30, 0});
  sun->AddComponent<eng::Light>()->intensity = 1.1f;

  // These settings are static and belong to the whole scene rather than to the sun object, so they
  // hold until something else writes them.
  eng::RenderSettings::ambientLight = eng::Color(0.45f, 0.47f, 0.52f, 1);
  eng::RenderSettings::fog = true;
  eng::RenderSettings::fogColor = eng::Color(0.62f, 0.7f, 0.78f, 1);
  eng::RenderSettings::fogStartDistance = 250;
  // The fog ends at 900, well short of the far plane of 1500 that Client sets, so the camera's
  // cut-off lies beyond the fog's end.
  eng::RenderSettings::fogEndDistance = 900;
}

// The graphics settings, their presets per tier, and the city's colour grade that post-processing applies.
void BuildGraphics() {
  auto* graphics = eng::GameObject::Create("Graphics");
  using AA = eng::AntialiasingMode;
  // The assignment replaces the whole preset list. Potato is the only tier without anti-aliasing
  // and with both switches off; Medium and High differ in their anti-aliasing mode alone.
  graphics->AddComponent<GraphController>()->_graphicsPresets = {
      {"Potato", false, AA::None, false}, {"Medium", true, AA::FastApproximateAntialiasing, true},
      {"High", true, AA::SubpixelMorphologicalAntiAliasing, true}};
  auto* grade = graphics->AddComponent<eng::Volume>();
  grade->SetProfile("CityGrade");
  grade->colorAdjustments = {0.1f, 12, 18, eng::Color(1, 0.97f, 0.92f, 1)};
}

void BuildNetwork(const NetworkParts& parts) {
  auto* network = eng::GameObject::Create("Network");
  network->AddComponent<NetworkResponseQueue>();
  // InitProcess is static and is set before the controller is added, so the controller finds its
  // start-up in place from its first moment. Without startUp it is left as it was.
  if (parts.startUp) NetworkController::InitProcess = StartUpSequence::Run;
  network->AddComponent<NetworkController>();
  // Stays null without realtime; the refresh controller below is then given a null socket, so
  // focusResync can be asked for on its own.
  WebSocketController* socket = parts.realtime ? network->AddComponent<WebSocketController>() : nullptr;
  if (parts.focusResync) network->AddComponent<RefreshController>()->_socketIOComponent = socket;
  if (parts.miniInfo) network->AddComponent<WebController>();
  if (parts.awards) network->AddComponent<AwardsController>();
}

void BuildServices(const ServiceParts& parts) {
  // The object is made even when every flag is false; to go without it, the caller leaves
  // CitySceneParts::services empty.
  auto* services = eng::GameObject::Create("Services");
  if (parts.fpsMetrics) services->AddComponent<FpsMetrics>();
  if (parts.deepLinks) services->AddComponent<DynamicLinksReceiver>();
  if (parts.push) services->AddComponent<PushManager>();
  if (parts.localNotifications) services->AddComponent<NativePushManager>();
  if (parts.rewarded) services->AddComponent<Rewarded>();
  if (parts.banner) services->AddComponent<Banner>();
}

// The pointer hand's figures by gesture: tap, long tap (with a ring around the fingertip).
void BuildHelperHand() {
  // Five below the dialogs' sorting order, so a dialog at kDialog is drawn over the hand.
  eng::ui::UiNode canvas = eng::ui::UiNode::CreateCanvas("TutorialHand", ui_sorting::kDialog - 5);
  auto* hand = canvas.Add<HelperController>();
  // The order of the names fixes the indices in _gestures: 0 is the tap, 1 the long tap.
  for (const char* name : {"Tap", "LongTap"}) {
    eng::ui::UiNode figure = canvas.Child(name).Anchors({0, 0}, {0, 0}).Size({150, 200});
    // Wrapped in a std::string to compare the text; two const char pointers would compare
    // addresses.
    if (std::string(name) == "LongTap")
      figure.Child("Ring").Size({120, 120}).AddImage("UI/HUD/Ring", eng::Color(1, 0.82f, 0.35f, 1))->SetRaycastTarget(false);
    // Neither picture takes raycasts, so the hand doesn't catch the tap it is asking for. The
    // pivot at the top middle places the hand by its upper edge instead of its centre.
    figure.Child("Hand").Pivot({0.5f, 1}).Size({150, 200}).AddImage("UI/Tutorial/Hand")->SetRaycastTarget(false);
    // Both figures start hidden; the controller gets their rects and with them the means to show
    // one.
    figure.object()->SetActive(false);
    hand->_gestures.emplace_back(figure.rect());
  }
}

// Makes a child object of the machine with one unit on it. The parent is set before the component
// is added, so the unit is below the machine from its first moment, while TutorialName is filled
// in only afterwards. The unit is returned so that the caller can set the fields of its own type.
template <class T>
T* AddTutorialUnit(eng::GameObject* machine, const char* name) {
  auto* object = eng::GameObject::Create(name);
  object->transform()->SetParent(machine->transform());
  T* unit = object->AddComponent<T>();
  unit->TutorialName = name;
  return unit;
}

// The scripted main tutorial and the soft tutorial it hands over to; the end of the start-up starts it.
void BuildScriptedTutorial() {
  auto* scripted = eng::GameObject::Create("ScriptedTutorial");
  auto* runner = scripted->AddComponent<MainTutorialRunner>();
  scripted->AddComponent<SoftTutorialController>();
  // The runner is both the key the handler is added under and the object it calls, by a plain
  // pointer.
  NetworkController::OnInitDone.Add(runner, [runner] { runner->CheckTutorAndStart(); });
}

void BuildTutorials() {
  auto* tutorials = eng::GameObject::Create("Tutorials");
  tutorials->AddComponent<TutorialMachine>();
  tutorials->AddComponent<DailyQuestController>();
  // The setting swaps only the onboarding: the scripted runner or the scenario units. The units
  // after this branch, the hand and the skip button are built either way.
  if (eng::Settings::GetBool(kScriptedTutorialSetting, false)) {
    BuildScriptedTutorial();
  } else {
    // The onboarding units below the machine, in poll order before the sort.
    AddTutorialUnit<ScenarioNoZero>(tutorials, "ScenarioNoZero");
    // A desktop has a mouse: scenario 1 is the camera lesson.
    AddTutorialUnit<ScenarioCamMovement>(tutorials, "ScenarioCamMovement");
    auto* building = AddTutorialUnit<ScenarioBuilding>(tutorials, "ScenarioBuilding");
    // Each entry is a whole path, the shared prefix followed by the model's name, so both models
    // must lie under PreBuildsPath.
    for (const char* model : {"SmallMill", "CornerBakery"})
      building->_prebuilds.push_back(std::string(BuildPoint::PreBuildsPath) + model);
    AddTutorialUnit<ScenarioPerkConnections>(tutorials, "ScenarioPerkConnections");
    AddTutorialUnit<ScenarioDwellers>(tutorials, "ScenarioDwellers");
  }
  AddTutorialUnit<BuyProductsTutorial>(tutorials, "BuyProductsTutorial");
  AddTutorialUnit<RentOwnerTutorial>(tutorials, "RentOwnerTutorial");
  AddTutorialUnit<RacketTutorial>(tutorials, "RacketTutorial");
  AddTutorialUnit<MafiaTutorial>(tutorials, "MafiaTutorial");
  AddTutorialUnit<BankTutorial>(tutorials, "BankTutorial");
  AddTutorialUnit<CustomPriceElitePerksTutorial>(tutorials, "CustomPriceElitePerksTutorial");
  // A different class from SellToTransportCenterTutorial, which is added further down; the
  // underscore alone tells the types and their unit names apart, so both spellings must be kept.
  AddTutorialUnit<SellToTransportCenter_Tutorial>(tutorials, "SellToTransportCenter_Tutorial");
  AddTutorialUnit<DisputTerritoryTutorial>(tutorials, "DisputTerritoryTutorial");
  AddTutorialUnit<HeatMapsTutorial>(tutorials, "HeatMapsTutorial");
  AddTutorialUnit<StreetLongerTutorial>(tutorials, "StreetLongerTutorial");
  AddTutorialUnit<ForpesTutorial>(tutorials, "ForpesTutorial");
  AddTutorialUnit<QuestsTutorial>(tutorials, "QuestsTutorial");
  AddTutorialUnit<DailyRewardTutorial>(tutorials, "DailyRewardTutorial");
  // The hints: the poll starts the unnamed alliance hints once the map has been left alone for half a minute;
  // the quest cards start the named ones.
  constexpr float kAllianceHintCalm = 30;
  // One class serves three hints, told apart by name and flags. This one keeps the default flags
  // and changes only its calm time.
  AddTutorialUnit<CreateAllianceTutorial>(tutorials, "CreateAllianceTutorial")->_calmTime = kAllianceHintCalm;
  auto* withOthers = AddTutorialUnit<CreateAllianceTutorial>(tutorials, "HelpForCreateAlliance");
  withOthers->_startByItself = false;
  // The two named hints clear opposite flags: this one _containsPlayer, the next one
  // _containsOtherPlayers.
  withOthers->_containsPlayer = false;
  auto* withMe = AddTutorialUnit<CreateAllianceTutorial>(tutorials, "HelpForCreateAllianceWithMe");
  withMe->_startByItself = false;
  withMe->_containsOtherPlayers = false;
  AddTutorialUnit<CorrectAllianceTutorial>(tutorials, "CorrectAllianceTutorial")->_calmTime = kAllianceHintCalm;
  AddTutorialUnit<HelpForBuildingTutorial>(tutorials, "HelpForBuildingTutorial");
  AddTutorialUnit<BuildUpgradeTutorial>(tutorials, "BuildUpgradeTutorial");
  AddTutorialUnit<BuildMarkerSimpleTutorial>(tutorials, "BuildMarkerSimpleTutorial");
  AddTutorialUnit<SellToTransportCenterTutorial>(tutorials, "SellToTransportCenterTutorial");
  BuildHelperHand();
  TutorialSkipButton::Build();
}

void BuildCity() {
  // Registered first, so that the templates are there when Build runs; BuildCityView keeps the
  // same order.
  CityLayout::RegisterTemplates();
  CityLayout::Build();
}

CamMover* BuildCityView(eng::Camera* camera) {
  CityView::RegisterTemplates();
  return CityView::Build(camera);
}

// The ambience is loudest at the rig's nearest zoom step and fades to half at its farthest, so it sounds at
// every step.
void FitAmbienceToZoomSteps(SoundController& ambience, const CamMover& rig) {
  const std::vector<CamMover::ZoomStep>& steps = rig.GetZoomSteps();
  // Without steps the ambience keeps its own range; front and back must not be called on an empty
  // list.
  if (steps.empty()) return;
  // Step heights are added to the origin's height; a rig without an origin is measured from zero.
  const float ground = rig.GetOrigin() ? rig.GetOrigin()->position().y : 0;
  // Relies on the steps running from the nearest to the farthest.
  const float nearest = ground + steps.front().CameraHeight(), farthest = ground + steps.back().CameraHeight();
  ambience._height = nearest;
  // Twice the span puts the farthest step halfway through the fade. With steps at 20 and 120 above
  // ground 0, _height is 20 and _heightDistance 200, so the farthest step lies 100 into it. A
  // single step gives a span of 0, and the floor of 1 keeps the distance positive.
  ambience._heightDistance = std::max(2 * (farthest - nearest), 1.0f);
}

// The still behind every canvas, shown while a window covers the screen; at half the screen's size to keep
// its capture and blur within a frame.
void BuildWorldStill() {
  eng::ui::UiNode canvas = eng::ui::UiNode::CreateCanvas("WorldStill", kWorldStillSortingOrder);
  eng::ui::UiNode still = canvas.Child("Still").Stretch();
  eng::ui::Image* image = still.AddImage();
  // The image is stretched over the whole canvas and would otherwise be a target for every tap.
  image->SetRaycastTarget(false);
  auto* disabler = canvas.Add<CameraDisabler>();
  disabler->_image = image;
  // NameToLayer gives an index and Bit turns it into a mask: an index of 5 would become 32.
  disabler->_uiMask = eng::LayerMask::Bit(eng::LayerMask::NameToLayer("UI"));
  // Half of each side is a quarter of the pixels: a 1920 by 1080 screen gives a still of 960 by
  // 540.
  disabler->_resize = 0.5f;
}

void InstallInterfaceLinks() {
  MapInputLinks::Install();
  RacketAndBankLinks::Install();
  FeatureWindowLinks::Install();
  CityReflexEffects::Install();
  // A plain function hook: the dialog asks through GetMafiaPart and the racket controller answers,
  // without the dialog naming it.
  MafiaDialog::GetMafiaPart = RacketController::GetMafiaPart;
  TeamColorLinks::Install();
  JournalLinks::Install();
}
}  // namespace

CitySceneParts CitySceneParts::Client() {
  // The camera starts over the first streets of the region and the rig takes it from there. The rig keeps it
  // well away from the ground; a farther near plane keeps the thin plot outlines from flickering into the
  // plots at the far zoom steps.
  const MainCameraSetup camera{.position = eng::Vector3{60, 95, -70},
                               .lookAt = eng::Vector3{45, 0, 70},
                               .fieldOfView = 50,
                               .farClipPlane = 1500,
                               .nearClipPlane = 1,
                               .renderData = true};
  // Designated initializers must follow the order in which the struct declares its fields, so a
  // new step takes the same place in both. A field left out here keeps its default, which for a
  // step means off. The camera's pixelSize is left out too, as the window's screen fit provides
  // it.
  return {.camera = camera,
          .light = true,
          .network =
              NetworkParts{.startUp = true, .realtime = true, .focusResync = true, .miniInfo = true, .awards = true},
          .services = ServiceParts{.fpsMetrics = true,
                                   .deepLinks = true,
                                   .push = true,
                                   .localNotifications = true,
                                   .rewarded = true,
                                   .banner = true},
          .worldStill = true,
          .tutorials = true,
          .city = true,
          .dayClock = true,
          .cityView = true,
          .interfaceLinks = true,
          .graphics = true,
          .sound = true,
          .effects = true,
          .ownerLabels = true,
          .backKey = true,
          .pedestrians = true,
          .traffic = true,
          .worldDuringSignIn = true};
}

namespace {
// The steps after the world still: the city and everything in it or about it.
void BuildWorld(const CitySceneParts& parts, eng::Camera* camera) {
  // Runs either inside BuildCityScene or later from the engine, so it may use only its two
  // arguments and what the earlier steps left behind.
  if (parts.tutorials) BuildTutorials();
  if (parts.city) BuildCity();
  if (parts.dayClock) DayLighting::Build();
  // The rig stays null without the city view, and the sound then keeps its own range. The camera
  // may be null when no camera step was chosen, so cityView has to come with one.
  CamMover* rig = parts.cityView ? BuildCityView(camera) : nullptr;
  if (parts.interfaceLinks) InstallInterfaceLinks();
  if (parts.graphics) BuildGraphics();
  if (parts.sound) {
    eng::GameObject* sound = SoundScene::Build();
    // Has to follow the city view, whose zoom steps it reads. The object from SoundScene::Build
    // must carry a SoundController, as the result is dereferenced at once.
    if (rig) FitAmbienceToZoomSteps(*sound->GetComponent<SoundController>(), *rig);
  }
  // The one flag drives two steps: the templates are registered here, and the links that go with
  // them are installed after the owner labels.
  if (parts.effects) EffectTemplates::Register();
  if (parts.ownerLabels) OwnerLabels::Build();
  if (parts.effects) WorldEffectLinks::Install();
  if (parts.backKey) eng::GameObject::Create("BackKey")->AddComponent<BackKey>();
  // Pedestrians and cars both need the city, so they stay behind BuildCity.
  if (parts.pedestrians) CityPedestrians::Build();
  if (parts.traffic) TrafficAuthoring::BuildCars();
}
}  // namespace

eng::Camera* BuildCityScene(const CitySceneParts& parts) {
  eng::Camera* camera = parts.camera ? BuildMainCamera(*parts.camera) : nullptr;
  if (parts.light) BuildLight();
  if (parts.network) BuildNetwork(*parts.network);
  if (parts.services) BuildServices(*parts.services);
  // Before the splash opens: behind a full-screen window it keeps the camera off the city.
  if (parts.worldStill) BuildWorldStill();
  // All three conditions must hold: without a network start-up there is no sign-in to wait for,
  // and the world is built on the spot. The lambda copies parts because the reference may be to
  // the default argument, a temporary that is gone by the time the engine calls back.
  if (parts.worldDuringSignIn && parts.network && parts.network->startUp)
    eng::Engine::BuildLater([parts, camera] { BuildWorld(parts, camera); });
  else
    BuildWorld(parts, camera);
  // When the world was put off, the caller gets the camera before the city, the rig and the
  // tutorials exist.
  return camera;
}
