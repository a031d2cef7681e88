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
  if (!read.ok || !read.clean) return std::nullopt;
  return scenario;
}
}  // namespace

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
  TutorScenario found;
  int index = -1;
  eng::json::RawValue element{eng::json::ToJson(tutorScenario)};
  if (GetTutorScenarioById(tutorScenario.Id, found, index))
    guide[static_cast<size_t>(index)] = std::move(element);
  else
    guide.push_back(std::move(element));
  LoginController::ChangeGuide(guide, std::move(OnDone), std::move(OnFailed));
}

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
  do {
    co_await eng::NextFrame();
  } while (!*finished);
  if (step != 0)
    AnalyticsManager::SendSimpleEvent("Tutorial_Scenario_" + std::to_string(scenarioIndex) + "_Step_" +
                                      std::to_string(step));
}
