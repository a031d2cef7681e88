/*
 * Runs the panel's hand-triggered operations against the live game state. They work on one of two
 * targets: the building selected in the scene, read afresh on each call, or the watched id in
 * _buildIdToDebug, which DebugCurrentBuild copies from the selection. Operations on a building
 * return quietly when their target is missing, except that ShowVictimLose still opens its window.
 * Longer jobs run as coroutines or on a worker thread, while the default stress test holds up the
 * frame. Several operations write straight into LoginController::LoginResponse, so the rest of the
 * game sees the changed values.
 */
#include "admin/action_debug.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "admin/json_convert_extra.h"
#include "admin/level_cheat_controller.h"
#include "admin/thread_routine.h"
#include "core/account/login_controller.h"
#include "core/account/main_tutorial_controller.h"
#include "core/net/network_response_queue.h"
#include "core/ui/main_layer_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "core/util/debug_c.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "engine/json/json_read.h"
#include "engine/json/json_write.h"
#include "engine/math/random.h"
#include "engine/math/ray.h"
#include "engine/scene3d/camera.h"
#include "engine/text/localization.h"
#include "game/build_controller.h"
#include "game/build_point_access.h"
#include "game/builds_controller.h"
#include "game/racket_controller.h"
#include "game/streets_controller.h"
#include "game/raid_order_controller.h"
#include "game/street_security_controller.h"
#include "game/user_log_controller.h"
#include "hud/main_building_hud.h"
#include "hud/quest_keeper_access.h"
#include "screens/bank_dialog.h"
#include "screens/check_report_dialog.h"
#include "screens/mafia_main_hud.h"
#include "screens/pop_up_level_up.h"
#include "screens/raid_victim_losing.h"
#include "world/build_point.h"
#include "world/building_marker.h"
#include "world/cam_mover.h"
#include "world/team_color_controller.h"
#include "world/team_color_getter.h"
#include "world/team_color_setter.h"
#include "world/transition_ark.h"

namespace {
using Build = BuildsController::Build;

// The panel's own generator: the game's shared random sequence is left alone.
eng::RandomGenerator& PanelRandom() {
  // Built and seeded once, on the first call; later calls continue the same sequence.
  static eng::RandomGenerator generator(std::random_device{}());
  return generator;
}

// Just the hue varies, over its whole range; saturation and value stay at 1, so the colours are
// strong.
eng::Color RandomHue() { return PanelRandom().ColorHSV(0, 1, 1, 1, 1, 1); }

// Gives the bare vector a named field, so that the log shows an object with "victims" instead of
// an unnamed array.
struct VictimList {
  std::vector<RacketController::RacketVictim> victims;
  TARVOSA_RECORD(victims)
};
}  // namespace

// ---- The build trace hook ----

void ActionDebug::DebugBuild(const std::string& message, const std::string& buildId) {
  // Tested before the seed and colour are worked out, so an unwatched building costs one
  // comparison. The overload below tests again because game code can call it directly.
  if (!Tracing(buildId)) return;
  // The seed wraps instead of overflowing on a long run; the generator is the panel's own.
  const double seed = std::fmod(std::nearbyint(eng::Time::timeAsDouble() * 10000.0),
                                static_cast<double>(std::numeric_limits<int>::max()));
  // At 12.3456 seconds the seed is 123456. The wrap at 2147483647 comes after about 214,748
  // seconds.
  eng::RandomGenerator generator(static_cast<uint32_t>(seed));
  DebugBuild(message, buildId, generator.ColorHSV(0, 1, 1, 1, 1, 1));
}

void ActionDebug::DebugBuild(const std::string& message, const std::string& buildId, eng::Color color) {
  if (Tracing(buildId)) DebugC::Log(message, color);
}

// Rounds to the nearest second, then takes the remainder: 6.7 becomes 7, and 7 % 4 = 3 gives
// "YouGotRobbed". Adding 4 before the second remainder keeps the index in range for a negative
// time, where C++ gives a negative remainder: -1 becomes 3.
const char* ActionDebug::BankCaseAt(double gameTime) {
  const auto seconds = static_cast<int64_t>(std::nearbyint(gameTime));
  return kBankCases[((seconds % 4) + 4) % 4];
}

// The two test flags act as push buttons: each is cleared before its test starts, so setting it
// once gives one run.
void ActionDebug::Update() {
  if (_displayRequestQueueInfo) _RequestQueueDisplay = NetworkResponseQueue::GetInfo();
  if (_defTest) {
    _defTest = false;
    DeserializeDefaultStress();
  }
  if (_threadTest) {
    _threadTest = false;
    DeserializeThreadStress();
  }
}

// ---- The watched and the selected building ----

std::string ActionDebug::SelectedBuildId() {
  // An empty result is the sign for "nothing selected" that the callers test before they touch a
  // controller.
  BuildPoint* point = BuildPoint::SelectedBuildedBuild.get();
  return point ? point->GetBuildInstanceItemId(false) : std::string();
}

// Returns a text copy of the record, so callers can parse it repeatedly, or on another thread,
// without touching AllBuilds again.
std::string ActionDebug::WatchedRecordText() const {
  const Build* record = _buildIdToDebug.empty() ? nullptr : BuildsController::AllBuilds.Find(_buildIdToDebug);
  return record ? eng::json::WriteIndented(*record) : std::string();
}

// Without a selection the earlier watched id stays, so tracing goes on after the player deselects
// the building.
void ActionDebug::DebugCurrentBuild() {
  const std::string id = SelectedBuildId();
  if (!id.empty()) _buildIdToDebug = id;
}

// Makes the selected building the watched one first, because WatchedRecordText reads the watched
// id. The trace hook follows the new building from then on. With nothing selected it stops, even
// if an older id is still watched.
void ActionDebug::BuildInfo() {
  DebugCurrentBuild();
  if (SelectedBuildId().empty()) return;
  const std::string text = WatchedRecordText();
  if (text.empty()) return;
  // Logs the record after a trip to text and back, so the output shows what survives both writing
  // and reading.
  JsonConvertExtra::DeserializeObject<Build>(text, [](Build parsed) { DebugC::Json(parsed); });
}

void ActionDebug::RaidInfo() {
  const std::string id = SelectedBuildId();
  if (id.empty()) return;
  const RaidOrderController::RaidInfo info = RaidOrderController::GetRaidInfo(id);
  // The fields are listed by hand; a field added to RaidInfo shows up in the log once it is added
  // here too.
  eng::json::Document json{{"CanCancel", info.CanCancel},
                           {"CanCancelTimestamp", info.CanCancelTimestamp},
                           {"HaveAttackers", info.HaveAttackers},
                           {"CanAttack", info.CanAttack},
                           {"TimeToCanAttack", info.TimeToCanAttack},
                           {"CanRaid", info.CanRaid},
                           {"StreetSecurity", info.StreetSecurity}};
  // Starts as an object, so a building without attackers logs an empty object.
  eng::json::Document attackers = eng::json::Document::object();
  for (const auto& [attacker, orders] : info.Attackers) attackers[attacker] = orders;
  json["Attackers"] = std::move(attackers);
  DebugC::Json(std::move(json), RandomHue());
}

void ActionDebug::StreetSeq() {
  BuildPoint* point = BuildPoint::SelectedBuildedBuild.get();
  if (!point) return;
  eng::Log::Info("Security is " + std::to_string(StreetSecurityController::GetStreetSecurity(point->StreetId)));
}

// Works on the watched building, not the selected one. The effect takes its opponent and perk from
// the first positive produce line, so a record without such lines is turned away before front() is
// called.
void ActionDebug::EmitEffect() {
  const Build* record = _buildIdToDebug.empty() ? nullptr : BuildsController::AllBuilds.Find(_buildIdToDebug);
  BuildPointAccess* points = BuildPointAccess::Installed();
  if (!record || !points || record->perksProduce.positive.empty()) return;
  const auto& line = record->perksProduce.positive.front();
  // Drawn anew on each call, so repeated calls can show both variants of the effect.
  const bool sale = PanelRandom().Range(0, 2) == 0;
  points->ShowTranslatePerkEffect(_buildIdToDebug, std::string(line.opponentBuildId.Text()),
                                                      std::string(line.perkId.Text()), sale);
}

// Temporarily gives the selected building the colours of the first loaded street's owner. Colour
// setters are kept in one global list, so those belonging to this building are found by their
// place under its transform.
void ActionDebug::Repaint() {
  BuildPoint* point = BuildPoint::SelectedBuildedBuild.get();
  const auto& streets = StreetsController::StreetsResponse.data.streets;
  if (!point || streets.empty()) return;
  const std::string owner = streets.front().owner.Text();
  for (TeamColorSetter* setter : TeamColorSetter::_teamColorSetters)
    if (setter->transform()->IsChildOf(point->transform())) setter->SetOwnerTemporary(owner, 2);
}

void ActionDebug::RaidsCreate() {
  const std::string id = SelectedBuildId();
  if (!id.empty()) RaidOrderController::RaidOrderCreate(id, {}, {});
}

void ActionDebug::RaidCancel() {
  const std::string id = SelectedBuildId();
  if (!id.empty()) RaidOrderController::RaidCancel(id, false, {}, {});
}

void ActionDebug::GetIndividualBuildInfo() {
  const std::string id = SelectedBuildId();
  if (!id.empty()) UserLogController::GetBuildLogs(id, 1, {}, {});
}

void ActionDebug::ShowVictimLose() {
  const std::string id = SelectedBuildId();
  // The callback holds the id by value and looks the record up when it runs, so it doesn't depend
  // on a record pointer staying valid until the window is ready. With no selection or no record
  // the window opens without Init.
  PopUpLayerController::ShowWindow("RaidVictimLosing", [id](AbstractWindow* window) {
    auto* victim = dynamic_cast<RaidVictimLosing*>(window);
    const Build* record = id.empty() ? nullptr : BuildsController::AllBuilds.Find(id);
    if (victim && record) victim->Init(*record);
  });
}

// ---- The profile and the tutorials ----

void ActionDebug::LoginInfo() {
  // The dump leaves the sign-in token out.
  eng::json::Document json = eng::json::ToJson(LoginController::LoginResponse);
  // Erased from the JSON copy; the stored login reply keeps its token. The object test comes first
  // because erasing by key needs an object.
  if (json.contains("data") && json["data"].is_object()) json["data"].erase("token");
  DebugC::Json(std::move(json), RandomHue());
}

// Covers scenario ids 0 to 19, the same range that ResetTutorialsProcess sets back; keep the two
// loops in step.
void ActionDebug::DebugQuests() {
  for (int id = 0; id < 20; ++id)
    eng::Log::Info("Scenario " + std::to_string(id) + " step " + std::to_string(MainTutorialController::GetScenarioStep(id)));
}

void ActionDebug::ResetTutorials() {
  // A second press during a reset is ignored, so two runs never interleave their steps.
  if (_resetTutorialsProcess.IsRunning()) return;
  _resetTutorialsProcess = StartCoroutine(ResetTutorialsProcess());
}

// Each step is awaited before the next begins, so the scenarios are reset one after another across
// frames.
eng::Task ActionDebug::ResetTutorialsProcess() {
  for (int id = 0; id < 20; ++id) co_await MainTutorialController::SetScenarioStep(id, 0, false);
}

void ActionDebug::SetLevelOne() { LevelCheatController::SetLevel(1); }

void ActionDebug::SetBalance() {
  if (!_balanceProcess.IsRunning()) _balanceProcess = StartCoroutine(SetBalanceProcess());
}

// Adds 100000 up to ten times, 1000000 in all, waiting for each answer before the next call. The
// first failure ends the run, and the amounts already added stay.
eng::Task ActionDebug::SetBalanceProcess() {
  for (int i = 0; i < 10; ++i) {
    // Shared with the callbacks, which may come after this task was stopped.
    auto outcome = std::make_shared<int>(0);
    LoginController::AddBalance(100000, [outcome] { *outcome = 1; }, [outcome] { *outcome = -1; });
    // The outcome is 0 while pending, 1 after success and -1 after failure; one of the two
    // callbacks has to run for the loop to go on.
    eng::WaitUntil answered([outcome] { return *outcome != 0; });
    co_await answered;
    if (*outcome < 0) co_return;
  }
}

// Changes just the balance in the stored login reply; no request is sent and no change handler is
// called here.
void ActionDebug::SetMoney() { LoginController::LoginResponse.data.balance = 1488; }

// The flag is set before the notification, so code that reacts to the purchase already finds the
// asset owned.
void ActionDebug::FakeBuyOutline() {
  LoginController::LoginResponse.data.assets.fencingColor = true;
  TeamColorController::OnShopPurchaseDone();
}

// This and the next four methods fire the game's own handlers without changing a value first, to
// exercise whatever reacts to them.
void ActionDebug::OnExperienceChanged() { LoginController::OnExperienceChanged(); }
void ActionDebug::OnLevelChanged() { LoginController::OnLevelChanged(); }
void ActionDebug::OnRatingChanged() { LoginController::OnRatingChanged(); }
void ActionDebug::OnRewardsChanged() { LoginController::OnRewardsChanged(); }
void ActionDebug::OnquestComplete() { QuestKeeperAccess::OnQuestComplete(); }

// ---- Server calls ----

void ActionDebug::AttackAll() {
  for (BuildingMarker* marker : BuildingMarker::AllMarkers) {
    if (marker->GetActualType() != BuildingMarker::ActualType::RaidAttack) continue;
    BuildPoint* point = marker->GetBuildPoint();
    const std::string id = point ? point->GetBuildInstanceItemId(false) : std::string();
    if (!id.empty()) RaidOrderController::RaidOrderCreate(id, {}, {});
  }
}

void ActionDebug::RemoveAllMyBuildings() {
  // The ids are copied out first, so a destroy call that changes OnlyMyBuilds can't invalidate the
  // loop's iterator.
  std::vector<std::string> ids;
  for (const auto& [id, record] : BuildsController::OnlyMyBuilds) ids.push_back(id);
  for (const std::string& id : ids)
    BuildController::DestroyBuild(id, [] { eng::Log::Info("Build destroy done"); }, [] { eng::Log::Error("Build destroy failed"); });
}

void ActionDebug::GetLog() { UserLogController::GetLog({}, {}); }

void ActionDebug::Racket() {
  RacketController::RacketAttempt(
      _racketVictim, [] { eng::Log::Info("Succ"); },
      [](std::vector<RacketController::RacketVictim> victims) {
        // This callback brings a victim list along, which is logged in the same form as in
        // GetRacketList.
        eng::Log::Info("No succ");
        DebugC::Json(VictimList{std::move(victims)});
      },
      {});
}

void ActionDebug::GetRacketList() {
  RacketController::GetRacketVictimList(
      [](std::vector<RacketController::RacketVictim> victims) { DebugC::Json(VictimList{std::move(victims)}); }, {});
}

// ---- Windows ----

void ActionDebug::ShowMainHud() { MainLayerController::ShowWindow("MainHUD"); }

void ActionDebug::GoToTutorStore() {
  MainLayerController::ShowWindow<MainBuildingHUD>(
      [](MainBuildingHUD* store) { store->SetFirstBuilds(MainBuildingHUD::TutorBuilds, true, true); });
}

void ActionDebug::MafiaMainHUD() {
  // The leading :: names the window class; inside this class the plain name means the method.
  MainLayerController::ShowWindow<::MafiaMainHUD>([](::MafiaMainHUD* window) { window->InitAsDisabled(); });
}

// The message depends on the moment of the call: at game time 5 it is 5 % 4 = 1, "CrimeInTheCity",
// and a second later the next one.
void ActionDebug::ShowBank() {
  BankDialog::ShowBankCase(BankCaseAt(eng::Time::timeAsDouble()), 0, {}, false);
}

void ActionDebug::ShowReport() { PopUpLayerController::ShowWindow<CheckReportDialog>(); }

void ActionDebug::ForceLevelWindow() {
  // Overwrites the level in the stored login reply before the window is requested; the change is
  // not undone afterwards.
  LoginController::LoginResponse.data.level = PanelRandom().Range(0, 15);
  PopUpLevelUp::ShowLate();
}

void ActionDebug::SetLanguage() {
  if (_languages.empty()) return;
  // Advances before use: with three languages and index 0, successive calls choose 1, 2, then 0.
  // The empty check above also prevents a remainder by zero.
  _languageIndex = (_languageIndex + 1) % static_cast<int>(_languages.size());
  eng::Localization::SetLanguage(_languages[static_cast<size_t>(_languageIndex)]);
}

// ---- Effects and the camera ----

void ActionDebug::DebugArk() {
  // One end lies on the negative z side and the other on the positive, with separately drawn
  // distances, so the arc spans the origin.
  const eng::Vector3 from{0, 0, -static_cast<float>(PanelRandom().Range(10, 50))};
  const eng::Vector3 to{0, 0, static_cast<float>(PanelRandom().Range(10, 50))};
  TransitionArk::Emit(from, to, RandomHue(), RandomHue(), false);
}

// Reaches two groups: the materials TeamColorGetter manages and those listed on the panel itself,
// where empty slots are skipped.
void ActionDebug::Emission(float power) {
  TeamColorGetter::ChangeParamInAllMaterials("_emissionPower", power);
  for (const eng::MaterialPtr& material : _emissionPowerMaterials)
    if (material) material->SetFloat("_emissionPower", power);
}

void ActionDebug::EmissionOff() { Emission(0); }
void ActionDebug::EmissionOn() { Emission(1); }

void ActionDebug::SetTemporaly() {
  if (_materials.empty() || !_materials.front()) return;
  for (TeamColorSetter* setter : TeamColorSetter::_teamColorSetters) {
    // Each setter gets its own copy, so the hues differ and the panel's source material keeps its
    // colour.
    eng::MaterialPtr copy = _materials.front()->Copy(_materials.front()->name() + " (temporary)");
    copy->SetColor("_Color", RandomHue());
    setter->SetMaterialTemporaly(copy);
  }
}

void ActionDebug::UnsetTemporaly() { TeamColorSetter::UnsetMaterialTemporalyAll(true); }

// Chooses the centre in order: the selected building, then the first building hit by a ray
// straight ahead from the main camera. If neither exists, the centre keeps its default value and
// the camera move still starts.
void ActionDebug::GoRoundDebug() {
  CamMover* rig = CamMover::Instance.get();
  if (!rig) return;
  eng::Vector3 centre;
  if (BuildPoint* point = BuildPoint::SelectedBuildedBuild.get()) {
    centre = point->transform()->position();
  } else if (eng::Camera* camera = eng::Camera::main()) {
    BuildPoint::BuildCastInfo cast;
    const eng::Ray ray(camera->transform()->position(), camera->transform()->forward());
    if (BuildPoint::QCast(ray, cast, 0) && cast.BuildPoints && !cast.BuildPoints->empty())
      centre = cast.BuildPoints->front()->transform()->position();
  }
  rig->GoRound(centre, 60, 65, 1, 10);
}

void ActionDebug::GoRoundLate() { StartCoroutine(GoRoundLateProcess()); }

// The selection and camera are read after the one-second wait, so a building picked during that
// second becomes the centre.
eng::Task ActionDebug::GoRoundLateProcess() {
  co_await eng::WaitForSeconds(1);
  GoRoundDebug();
}

void ActionDebug::DebugAllMarkers() { BuildingMarker::DebugAllMarkers(); }

// ---- Stress tests ----

void ActionDebug::DeserializeDefaultStress() {
  const std::string text = WatchedRecordText();
  if (text.empty()) return;
  _curCount->store(0);
  for (int i = 0; i < _goalCount; ++i) {
    Build parsed;
    eng::json::Read(text, parsed);
    _curCount->fetch_add(1);
  }
  eng::Log::Info("Done 100 simple");
}

void ActionDebug::DeserializeThreadStress() {
  const std::string text = WatchedRecordText();
  if (text.empty()) return;
  // The worker holds its text and the shared counter only.
  std::shared_ptr<std::atomic<int>> count = _curCount;
  count->store(0);
  // Text and goal are copied into the worker, so later edits to the panel or the record don't
  // affect a run in progress. The counter is atomic because CurrentCount may read it while the
  // worker adds to it.
  ThreadRoutine::StartThreadRoutineHandled(
      [text, count, goal = _goalCount] {
        for (int i = 0; i < goal; ++i) {
          Build parsed;
          eng::json::Read(text, parsed);
          count->fetch_add(1);
        }
      },
      [] { eng::Log::Info("Done 100 thread"); });
}

// Floods the change handler with 1000 calls per known building in one go; 50 buildings make 50,000
// calls. The ids are copied first because a handler may alter AllBuilds during the loop.
void ActionDebug::ManualCrash() {
  std::vector<std::string> ids;
  for (const auto& [id, record] : BuildsController::AllBuilds) ids.push_back(id);
  for (const std::string& id : ids)
    for (int i = 0; i < 1000; ++i) BuildsController::OnBuildChanged(id);
}

void ActionDebug::MemoryStress() {
  constexpr size_t kPicture = 1920u * 1080u * 4u;
  const int megabytes = std::clamp(static_cast<int>(eng::Settings::GetNumber("debug.memory_stress_mb", 64)), 1, 1024);
  // Whole pictures of 8,294,400 bytes are counted, rounding down: 64 MB is 67,108,864 bytes and
  // gives 8. A setting of 1 would divide to 0, so at least one picture is made.
  const size_t count = std::max<size_t>(1, static_cast<size_t>(megabytes) * 1024u * 1024u / kPicture);
  std::vector<std::vector<uint8_t>> pictures;
  pictures.reserve(count);
  // Filling each block writes to all its bytes, so the memory is really used and not merely
  // reserved.
  for (size_t i = 0; i < count; ++i) pictures.emplace_back(kPicture, static_cast<uint8_t>(i));
  eng::Log::Info("Memory stress: " + std::to_string(count) + " pictures of 1920 x 1080 made and freed");
}
