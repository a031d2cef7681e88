#include "session/start_up_sequence.h"

#include <memory>
#include <optional>

#include "core/account/login_controller.h"
#include "core/account/main_splash_screen.h"
#include "core/account/network_controller.h"
#include "core/account/pop_up_policy_sign.h"
#include "core/account/registration_controller.h"
#include "core/account/settings_controller.h"
#include "core/account/main_tutorial_controller.h"
#include "core/services/analytics_manager.h"
#include "core/services/my_iap_manager.h"
#include "core/services/push_manager.h"
#include "core/services/system_info.h"
#include "core/services/social_login.h"
#include "core/ui/main_layer_controller.h"
#include "core/ui/no_internet_connection_message.h"
#include "core/ui/pop_up_layer_controller.h"
#include "core/ui/yes_no_dialog.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/settings.h"
#include "engine/nav/nav_mesh.h"
#include "engine/prefs/app_data.h"
#include "engine/prefs/player_prefs.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "game/builds_catalog_controller.h"
#include "game/builds_controller.h"
#include "game/cities_controller.h"
#include "game/perks_catalog_controller.h"
#include "game/regions_controller.h"
#include "game/store_receipts.h"
#include "game/street_controller.h"
#include "game/street_security_controller.h"
#include "game/streets_controller.h"
#include "screens/check_report_dialog.h"
#include "screens/pop_up_after_bankroupt_dialog.h"
#include "screens/pop_up_level_up.h"
#include "world/cam_mover.h"
#include "world/city_streets.h"
#include "world/city_in_making.h"

namespace {
// Flags set by callbacks. Callbacks hold them by shared pointer: a call may answer after a scene reload
// ended the sequence that made it.
struct Flag {
  bool set = false;
};
using FlagPtr = std::shared_ptr<Flag>;

FlagPtr NewFlag() { return std::make_shared<Flag>(); }
Callback Setter(const FlagPtr& flag) {
  return [flag] { flag->set = true; };
}
// A failed stage would leave the player on the splash: he is offered a restart.
Callback SomethingWentWrong() {
  return [] {
    eng::Log::Error("Something went wrong.");
    NoInternetConnectionMessage::ShowStartUpFailure();
  };
}

// Goes on as soon as a reply handed to the main thread set the flag, or at a frame's check.
eng::Task WaitFor(FlagPtr flag) {
  if (flag->set) co_return;
  eng::WaitUntilHandedOver set([flag] { return flag->set; });
  co_await set;
}

void SetSplashMessage(const std::string& message) {
  if (MainSplashScreen::Instance) MainSplashScreen::Instance->SetMessage(message);
}

std::string StorePageAddress() { return eng::Settings::Get("store.page", "https://tarvosa.example/store"); }
}  // namespace

struct StartUpSequence::RunState {
  bool isNewPlayer = false;
  bool sceneReloaded = false;  // no street could be made: this run ends
};

int StartUpSequence::_fullRegionStarts = 0;

eng::Task StartUpSequence::Run(NetworkController* host) {
  RunState state;
  // Behind the loading screen each reply starts a frame at once instead of waiting out the frame cap.
  std::optional<eng::MainThread::WakeOnWork> loading;
  loading.emplace();
  // The streets open all through the start-up: their walkable area is built once the city stands.
  std::optional<eng::NavMesh::RebuildHold> cityInMaking;
  cityInMaking.emplace();
  eng::Log::Info("INIT. Start");
  eng::Log::Info("INIT. Try to BuildsController.GameStarted");
  BuildsController::GameStarted();
  StreetSecurityController::GameStarted();
  MainLayerController::ShowWindow("SplashScreen");

  co_await Consent(state);

  BuildsController::AllBuilds = {};
  BuildsController::OnlyMyBuilds = {};
  StoreReceipts::InstallIfNone();
  NetworkController::PurchUnit = std::make_unique<MyIAPManager>();
  while (!NetworkController::PurchUnit->IsInitialized()) co_await eng::NextFrame();

  SetSplashMessage("Login/Registration");
  eng::Log::Info("INIT. " + NetworkController::PurchUnit->DebugInfo());
  eng::Log::Info("INIT. Wait for PushManager.IsReady");
  while (!PushManager::IsReady) co_await eng::NextFrame();
  eng::Log::Info("INIT. PushManager.IsReady==true");
  eng::Log::Info("INIT. Wait for Push.PushManager.Token");
  while (!PushManager::Token) co_await eng::NextFrame();
  eng::Log::Info("INIT. Push.PushManager.Token Exist");

  FlagPtr socialReady = NewFlag();
  if (SocialLogin::Current().IsInitialized())
    socialReady->set = true;
  else
    SocialLogin::Current().Init(Setter(socialReady));
  co_await WaitFor(socialReady);

  co_await SignIn(state);
  // The device login is most of the device password, so the line names the player instead.
  eng::Log::Milestone("INIT. Signed in as " + LoginController::LoginResponse.data.name + " (" +
                      LoginController::LoginResponse.data._id + ")");
  NetworkController::OnLoginDone.Raise();

  SetSplashMessage("Get settings");
  FlagPtr settingsDone = NewFlag();
  SettingsController::GetSettings(Setter(settingsDone), SomethingWentWrong());
  co_await WaitFor(settingsDone);
  eng::Log::Info("INIT. Settings version " + std::to_string(SettingsController::SettingsResponse.data.version));

  co_await VersionGate(state);
  eng::Log::Info("INIT. Signed in and settings loaded");

  co_await LoadMap(state);
  if (state.sceneReloaded) co_return;

  SetSplashMessage("Initialization success!");
  loading.reset();
  cityInMaking.reset();
  NetworkController::OnInitDone.Raise();
  if (host) host->_isInitDone = true;
  co_await HandOver(state, host);
}

namespace {
// One stage of the pattern: clear the flag, call, wait until the success callback set it, raise the
// stage's event when it has one.
template <class Call>
eng::Task Stage(std::string splash, Call call, eng::Event<>* done) {
  if (!splash.empty()) SetSplashMessage(splash);
  FlagPtr flag = NewFlag();
  call(Setter(flag), SomethingWentWrong());
  co_await WaitFor(flag);
  if (done) done->Raise();
}

std::string PositionText(int32_t x, int32_t y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
}  // namespace

eng::Task StartUpSequence::LoadMap(RunState& state) {
  const auto& profile = LoginController::LoginResponse.data;
  co_await Stage("Getting perks catalog..", PerksCatalogController::GetPerksCatalog, &NetworkController::OnPerksCatalogGetDone);
  co_await Stage("Getting builds catalog..", BuildsCatalogController::GetBuildsCatalog, &NetworkController::OnBuildsCatalogGetDone);
  auto cities = [&profile](Callback ok, Callback fail) { CitiesController::GetCities(profile.cityId, ok, fail); };
  co_await Stage("Getting cities..", cities, &NetworkController::OnCitiesGetDone);
  auto regions = [&profile](Callback ok, Callback fail) {
    RegionsController::GetRegions(profile.cityId, profile.regionId, ok, fail);
  };
  co_await Stage("Getting regions..", regions, &NetworkController::OnRegionsGetDone);
  co_await Stage("Getting streets..", StreetsController::UpdateStreets, &NetworkController::OnStreetsGetDone);

  eng::Log::Info("Getting streets");
  eng::Log::Info("INIT. UpdateSecurity start");
  const auto streets = StreetsController::StreetsResponse.data.streets;
  // The streets' far levels and junctions wait until every building stands.
  std::optional<CityInMaking> buildingsInMaking;
  buildingsInMaking.emplace();
  // With the player's street listed, the list stays as it is until the streets are set up.
  StreetsController::Street own;
  const bool listStays = StreetsController::GetPlayerStreet(LoginController::GetUserId(), own);
  for (const auto& street : streets) {
    FlagPtr done = NewFlag();
    StreetSecurityController::UpdateSecurity(street._id.Text(), Setter(done));
    // The street's slot lays its segments, or is set up, while the call is on its way.
    if (listStays)
      CityStreets::SetUpAhead(street);
    else
      CityStreets::LaySegments(street.position.x);
    co_await WaitFor(done);
  }
  eng::Log::Info("INIT. UpdateSecurity finish");

  co_await PlayerStreet(state);
  if (state.sceneReloaded) co_return;
  co_await eng::WaitFrames(2);
  NetworkController::OnStreetsBuildingDone.Raise();

  SetSplashMessage("Initializing streets..");
  // The streets not set up ahead are set up while the first page of the region's buildings is on its way;
  // each page is merged while the next one is.
  FlagPtr regionLoaded = NewFlag();
  BuildsController::GetBuildsCombine(false, Setter(regionLoaded), SomethingWentWrong(), true);
  CityStreets::InitStreets();
  NetworkController::OnStreetsInitDone.Raise();
  SetSplashMessage("Getting builds..");
  eng::Log::Info("INIT. Start GetBuilds1");
  co_await WaitFor(regionLoaded);
  eng::Log::Info("INIT. End GetBuilds1");
  co_await eng::WaitFrames(2);
  eng::Log::Info("INIT. Start GetBuilds2");
  auto ownBuilds = [](Callback ok, Callback fail) { BuildsController::GetBuildsCombine(true, ok, fail, true); };
  co_await Stage("", ownBuilds, nullptr);
  eng::Log::Info("INIT. End GetBuilds2");
  BuildsController::MergeStoredResponses();
  buildingsInMaking.reset();
  NetworkController::OnBuildsGetDone.Raise();
  SetSplashMessage("Build points initialization..");
  co_await CityStreets::OpenFirstSegments();
  NetworkController::OnFirstSegmentsDone.Raise();
  SetSplashMessage("Calculating cross roads and paths..");
  co_await CityStreets::CalculateCrossRoadsAndPaths();
  NetworkController::OnCrossRoadsAndPathsCalculationsDone.Raise();
  // The city shows first the player's own street, whatever the scene's camera looked at.
  if (CamMover::Instance) CamMover::Instance->ShowMyStreetNow();
}

eng::Task StartUpSequence::PlayerStreet(RunState& state) {
  SetSplashMessage("Building streets..");
  StreetsController::Street own;
  bool found = StreetsController::GetPlayerStreet(LoginController::GetUserId(), own);
  eng::Log::Info(std::string("INIT. playerStreetBuilded") + (found ? "True" : "False"));
  if (found) {
    _fullRegionStarts = 0;
    co_return;
  }
  StreetsController::Postion position;
  if (!StreetsController::GetFreeCoords(position)) {
    state.sceneReloaded = true;
    // A full region would reload for ever; after a few starts in a row the player is told so.
    if (++_fullRegionStarts >= 3)
      ShowRegionFull();
    else
      eng::Engine::ReloadScene();
    co_return;
  }
  SetSplashMessage("Create new street..");
  auto failed = std::make_shared<bool>(false);
  FlagPtr done = NewFlag();
  std::string where = PositionText(position.x, position.y);
  StreetController::CreateStreet(
      {1, 1000}, {position.x, position.y},
      [done, where] {
        eng::Log::Info("Player street was builded in " + where);
        done->set = true;
      },
      [done, failed, where] {
        eng::Log::Info("Place for street occupied " + where);
        *failed = true;
        done->set = true;
      });
  co_await WaitFor(done);
  if (*failed) {
    // The next start reads the list again; a refusal says nothing about the region being full.
    state.sceneReloaded = true;
    eng::Engine::ReloadScene();
    co_return;
  }
  _fullRegionStarts = 0;
  FlagPtr reloaded = NewFlag();
  StreetsController::UpdateStreets(Setter(reloaded), SomethingWentWrong());
  co_await WaitFor(reloaded);
}

void StartUpSequence::ShowRegionFull() {
  eng::Log::Error("INIT. No street could be made for the player: the region is full");
  YesNoDialog::Show(YesNoDialog::DialogType::Error, eng::Localization::Get("StartUp_RegionFull"), {}, std::nullopt,
                    std::nullopt, YesNoDialog::ActionButtonParams("Restart", [] { eng::Engine::ReloadScene(); }, true),
                    "UI/YesNoDialog");
}

void StartUpSequence::ShowNoDataFolder() {
  const std::string folder = eng::AppData::PersistentDataPath();
  std::string why;
  eng::AppData::FolderUsable(&why);
  eng::Log::Error("INIT. The data folder " + folder + " cannot be used (" + why +
                  "): the game cannot keep this device's account and does not start");
  YesNoDialog::Show(YesNoDialog::DialogType::Error, eng::Localization::Get("StartUp_NoDataFolder", folder), {},
                    std::nullopt, std::nullopt,
                    YesNoDialog::ActionButtonParams("Restart", [] { eng::Engine::ReloadScene(); }, true),
                    "UI/YesNoDialog");
}

eng::Task StartUpSequence::HandOver(RunState& state, NetworkController* host) {
  if (state.isNewPlayer && eng::PlayerPrefs::GetInt(NetworkController::PrivacyPolicyAcceptedParam, 0) == 1)
    AnalyticsManager::SendSimpleEvent("PrivacyPolicyAccepted");
  AnalyticsManager::SendSimpleEvent("GameLoadingDone");

  if (LoginController::LoginResponse.data.isBankrupt) {
    FlagPtr shown = NewFlag();
    PopUpLayerController::ShowWindow("LastBankroupt", {}, Setter(shown));
    co_await WaitFor(shown);
    while (PopUpAfterBankrouptDialog::Instance) co_await eng::NextFrame();
    std::vector<MainTutorialController::TutorScenario> done;
    for (int id = 0; id < 8; ++id) done.push_back({id, 100, true, 0});
    FlagPtr saved = NewFlag();
    MainTutorialController::ReplaceTutorScenarios(done, Setter(saved));
    co_await WaitFor(saved);
  }

  if (host) host->GameStarted();
  // The camera follows the player to his street once the first tutorial is behind him.
  if (MainTutorialController::GetScenarioCompleted(0) && CamMover::Instance) CamMover::Instance->GoToMyStreet();
  if (!state.isNewPlayer && !LoginController::LoginResponse.data.isBankrupt && CheckReportDialog::NeedToShow())
    PopUpLayerController::ShowWindow<CheckReportDialog>();
  if (host)
    LoginController::OnLevelChanged.Add(host, [] { PopUpLevelUp::ShowLate(); });
}

eng::Task StartUpSequence::Consent(RunState& state) {
  if (eng::PlayerPrefs::HasKey(NetworkController::PrivacyPolicyAcceptedParam)) co_return;
  state.isNewPlayer = true;
  FlagPtr accepted = NewFlag();
  // Wired when the window opens: its show animation (if any) may still run, or may never have been there.
  auto window = std::make_shared<eng::Handle<PopUpPolicySign>>();
  PopUpLayerController::ShowWindow("PolicySign", [accepted, window](AbstractWindow* opened) {
    auto* policy = dynamic_cast<PopUpPolicySign*>(opened);
    eng::ui::Button* access = policy ? policy->GetAccessButton() : nullptr;
    if (!access) {
      eng::Log::Error("INIT. The consent pop-up has no accept button");
      return;
    }
    *window = policy;
    access->onClick.RemoveAllListeners();
    access->onClick.AddListener([accepted] { accepted->set = true; });
  });
  co_await WaitFor(accepted);
  eng::PlayerPrefs::SetInt(NetworkController::PrivacyPolicyAcceptedParam, 1);
  FlagPtr hidden = NewFlag();
  if (*window)
    (*window)->Hide(Setter(hidden));
  else
    hidden->set = true;
  co_await WaitFor(hidden);
}

eng::Task StartUpSequence::SignIn(RunState&) {
  FlagPtr signedIn = NewFlag();
  if (SystemInfo::DeviceUniqueIdentifier().empty()) {
    // Without a data folder no device id lasts: an account made now would be lost at the next start.
    ShowNoDataFolder();
    co_await WaitFor(signedIn);
  }
  LoginController::Login(Setter(signedIn), [signedIn] {
    eng::Log::Milestone("INIT. No account for this device yet: signing up");
    RegistrationController::Registration(
        [signedIn] {
          eng::PlayerPrefs::SetInt("FaceBook", 0);
          LoginController::Login(
              [signedIn] {
                NetworkController::OnUnitCreated.Raise();
                signedIn->set = true;
              },
              SomethingWentWrong());
        },
        SomethingWentWrong());
  });
  // The rest of the scene is built while the sign-in is on its way, before its reply is handed over.
  eng::Engine::BuildRest();
  co_await WaitFor(signedIn);
}

eng::Task StartUpSequence::VersionGate(RunState&) {
  int version = SettingsController::SettingsResponse.data.version;
  if (version <= NetworkController::Version) co_return;
  auto update = YesNoDialog::ActionButtonParams("Update", [] { eng::Application::OpenURL(StorePageAddress()); }, false);
  if (version == NetworkController::Version + 1) {
    FlagPtr skipped = NewFlag();
    YesNoDialog::Show(YesNoDialog::DialogType::Warning, eng::Localization::Get("YesNoDialog_OlderstVersion"), {},
                      YesNoDialog::ActionButtonParams("Skip", Setter(skipped), true), update, std::nullopt,
                      "UI/YesNoDialog");
    co_await WaitFor(skipped);
    co_return;
  }
  YesNoDialog::Show(YesNoDialog::DialogType::Error, eng::Localization::Get("YesNoDialog_OldVersion"), {}, std::nullopt,
                    update, std::nullopt, "UI/YesNoDialog");
  for (;;) co_await eng::NextFrame();  // this client cannot enter the game
}
