#pragma once
// The tutorial progress store: the profile's list "guide" with one record per tutorial scenario, read
// afresh on every query and saved whole through the profile edit call.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "core/ui/window_action.h"
#include "engine/core/task.h"
#include "engine/json/raw_value.h"
#include "engine/json/record.h"

class MainTutorialController {
 public:
  struct TutorScenario {
    int Id = 0;
    int Step = 0;
    bool Completed = false;
    int64_t LastSaveTime = 0;  // estimated server time of the save; 0 when not set
    bool operator==(const TutorScenario&) const = default;
    TARVOSA_RECORD(Id, Step, Completed, LastSaveTime)
  };

  // One slot per element of the list, in list order; empty where the element is no record.
  static std::vector<std::optional<TutorScenario>> GetAllTutorScenariosByResponceId();
  // The first record with this id and its index in the list; false and index -1 when there is none.
  static bool GetTutorScenarioById(int scenarioId, TutorScenario& tutorScenario, int& responseId);
  static std::optional<TutorScenario> GetTutorScenarioById(int scenarioId);
  static bool GetScenarioCompleted(int scenarioIndex);
  static int GetScenarioStep(int scenarioIndex);
  // The newest save time over all records; 0 when there is none.
  static int64_t GetScenarioLastSaveTime();
  // Writes the record into the list at once (replacing the first of its id, or appending) and sends the
  // whole list; elements that are no record go back unchanged.
  static void SetTutorScenario(const TutorScenario& tutorScenario, Callback OnDone, Callback OnFailed);
  // Sends a whole new list (a reset or a skip); the saves not yet answered are dropped, so its reply
  // replaces the list.
  static void ReplaceTutorScenarios(const std::vector<TutorScenario>& scenarios, Callback OnDone);
  // Saves one record stamped with the estimated server time and ends when the server has answered.
  static eng::Task SetScenarioStep(int scenarioIndex, int step, bool completed);

  // Called whenever the profile's list is replaced (a reply or a push): records saved here and not yet
  // answered are written back over it, so an older list arriving late never undoes a newer local save. A
  // save ends its keeping when answered, refused or lost to a network or reply failure.
  static void KeepUnconfirmedSaves(std::vector<eng::json::RawValue>& guide);
  // A fresh sign-in is the server's word: saves still unanswered are no longer kept.
  static void ForgetUnconfirmedSaves();

 private:
  struct Unconfirmed {
    TutorScenario newest;
    int inFlight = 0;
  };
  static std::map<int, Unconfirmed> _unconfirmed;  // by scenario id
  static void Answered(int scenarioId);
};
