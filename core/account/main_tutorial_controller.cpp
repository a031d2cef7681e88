/*
 * Stores tutorial progress as JSON records inside the profile's guide list and sends the whole
 * list to the server on each save. A save goes into the local list first, is noted in _unconfirmed
 * under its scenario id, and then travels through LoginController::ChangeGuide. Until its answer
 * comes, KeepUnconfirmedSaves can write it back over a list that replaced the local one. Queries
 * parse the list again on each call, so they follow whatever profile is stored at that moment.
 */
#include "core/account/main_tutorial_controller.h"

#include <memory>
#include <string>

#include "core/account/login_controller.h"
#include "core/services/analytics_manager.h"
#include "engine/core/log.h"
#include "engine/json/json_read.h"
#include "engine/json/json_write.h"

namespace {
std::optional<MainTutorialController::TutorScenario> ReadScenario(const eng::json::RawValue& element) {
  MainTutorialController::TutorScenario scenario;
  eng::json::ReadResult read = eng::json::ReadDocument(element.value, scenario);
  // An element that parses but is not clean counts as no record too. Searches pass over it and
  // WriteRecord leaves its raw text in place, so it goes back to the server unchanged.
  if (!read.ok || !read.clean) return std::nullopt;
  return scenario;
}

// Replaces the first record of the id, or appends one.
void WriteRecord(std::vector<eng::json::RawValue>& guide, const MainTutorialController::TutorScenario& record) {
  eng::json::RawValue element{eng::json::ToJson(record)};
  for (auto& existing : guide) {
    auto scenario = ReadScenario(existing);
    if (scenario && scenario->Id == record.Id) {
      existing = std::move(element);
      return;
    }
  }
  guide.push_back(std::move(element));
}
}  // namespace

std::map<int, MainTutorialController::Unconfirmed> MainTutorialController::_unconfirmed;

std::vector<std::optional<MainTutorialController::TutorScenario>> MainTutorialController::GetAllTutorScenariosByResponceId() {
  std::vector<std::optional<TutorScenario>> scenarios;
  for (const auto& element : LoginController::LoginResponse.data.guide) scenarios.push_back(ReadScenario(element));
  return scenarios;
}

bool MainTutorialController::GetTutorScenarioById(int scenarioId, TutorScenario& tutorScenario, int& responseId) {
  const auto& guide = LoginController::LoginResponse.data.guide;
  for (size_t i = 0; i < guide.size(); ++i) {
    auto scenario = ReadScenario(guide[i]);
    if (scenario && scenario->Id == scenarioId) {
      tutorScenario = *scenario;
      // This is the position in the raw list, counting unreadable elements: with one unreadable
      // element before the match, the index is 1, not 0.
      responseId = static_cast<int>(i);
      return true;
    }
  }
  tutorScenario = {};
  responseId = -1;
  return false;
}

std::optional<MainTutorialController::TutorScenario> MainTutorialController::GetTutorScenarioById(int scenarioId) {
  TutorScenario scenario;
  int index = -1;
  if (!GetTutorScenarioById(scenarioId, scenario, index)) return std::nullopt;
  return scenario;
}

bool MainTutorialController::GetScenarioCompleted(int scenarioIndex) {
  auto scenario = GetTutorScenarioById(scenarioIndex);
  return scenario && scenario->Completed;
}

int MainTutorialController::GetScenarioStep(int scenarioIndex) {
  auto scenario = GetTutorScenarioById(scenarioIndex);
  // A scenario without a record reads as step 0, the same as one saved at step 0.
  return scenario ? scenario->Step : 0;
}

int64_t MainTutorialController::GetScenarioLastSaveTime() {
  int64_t newest = 0;
  for (const auto& scenario : GetAllTutorScenariosByResponceId())
    if (scenario && scenario->LastSaveTime > newest) newest = scenario->LastSaveTime;
  return newest;
}

void MainTutorialController::SetTutorScenario(const TutorScenario& tutorScenario, Callback OnDone, Callback OnFailed) {
  auto& guide = LoginController::LoginResponse.data.guide;
  // The reference points into the stored profile, so queries see the new record before the request
  // is sent.
  WriteRecord(guide, tutorScenario);
  Unconfirmed& pending = _unconfirmed[tutorScenario.Id];
  pending.newest = tutorScenario;
  // Overlapping saves of one scenario share an entry. With two in flight the count is 2; the first
  // answer lowers it to 1 and the newest record stays protected, and the second removes the entry.
  ++pending.inFlight;
  const int id = tutorScenario.Id;
  // The reply has replaced the profile (and kept the newest save) before these run.
  Callback done = [id, OnDone = std::move(OnDone)] {
    Answered(id);
    if (OnDone) OnDone();
  };
  Callback failed = [id, OnFailed = std::move(OnFailed)] {
    Answered(id);
    if (OnFailed) OnFailed();
  };
  // The last callback covers a request that ends without a readable reply. It only lowers the
  // count, so neither OnDone nor OnFailed runs in that case.
  LoginController::ChangeGuide(guide, std::move(done), std::move(failed), [id] { Answered(id); });
}

void MainTutorialController::ReplaceTutorScenarios(const std::vector<TutorScenario>& scenarios, Callback OnDone) {
  // This must come before the request: entries left here would be written over the new list by
  // KeepUnconfirmedSaves, undoing a reset.
  ForgetUnconfirmedSaves();
  std::vector<eng::json::RawValue> guide;
  for (const TutorScenario& scenario : scenarios) guide.push_back({eng::json::ToJson(scenario)});
  LoginController::ChangeGuide(std::move(guide), std::move(OnDone), {});
}

void MainTutorialController::Answered(int scenarioId) {
  auto pending = _unconfirmed.find(scenarioId);
  // The entry may already be gone, because ForgetUnconfirmedSaves can clear the map while requests
  // are still running; such a late answer then changes nothing.
  if (pending != _unconfirmed.end() && --pending->second.inFlight <= 0) _unconfirmed.erase(pending);
}

void MainTutorialController::KeepUnconfirmedSaves(std::vector<eng::json::RawValue>& guide) {
  for (const auto& [id, pending] : _unconfirmed) {
    // Finds the first record of the id, the same one WriteRecord would replace, so the comparison
    // below looks at the right element.
    auto current = [&guide, id = id]() -> std::optional<TutorScenario> {
      for (const auto& element : guide) {
        auto scenario = ReadScenario(element);
        if (scenario && scenario->Id == id) return scenario;
      }
      return std::nullopt;
    }();
    // The list is touched only when the record is missing or differs in any field, LastSaveTime
    // included.
    if (!current || !(*current == pending.newest)) WriteRecord(guide, pending.newest);
  }
}

void MainTutorialController::ForgetUnconfirmedSaves() { _unconfirmed.clear(); }

eng::Task MainTutorialController::SetScenarioStep(int scenarioIndex, int step, bool completed) {
  TutorScenario scenario{scenarioIndex, step, completed, LoginController::GetServerEstimatedTime()};
  // Shared with the callbacks, which outlive this task when it is stopped before the reply.
  auto finished = std::make_shared<bool>(false);
  SetTutorScenario(
      scenario, [finished] { *finished = true; },
      [finished] {
        eng::Log::Error("Cannot save tutorProgress");
        *finished = true;
      });
  // A named waiter: g++ 12 destroys a capturing temporary of a co_await expression twice.
  eng::WaitUntil saved([finished] { return *finished; });
  co_await saved;
  // A refused save also sets the flag, so the event is sent after a refusal as well; step 0 sends
  // none.
  if (step != 0)
    AnalyticsManager::SendSimpleEvent("Tutorial_Scenario_" + std::to_string(scenarioIndex) + "_Step_" +
                                      std::to_string(step));
}
