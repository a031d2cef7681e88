#pragma once
// The wipe tool: lists every street owner over all cities and regions as a row (owner id and street name)
// with a wipe button, and wipes one player or the whole database. Every wipe asks first: a row's wipe
// button asks to confirm that player, the whole database needs kConfirmWord typed in; only then is the
// wipe sent. Every wipe ends in a new listing; a listing started while one runs replaces it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "engine/core/task.h"
#include "engine/core/transform.h"
#include "engine/json/nullable_string.h"
#include "engine/json/record.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

class WipeUserHUDUnit;

class WipeEditor : public eng::Component {
 public:
  static constexpr const char* kConfirmWord = "WIPE";

  struct Matrix {
    int64_t x = 0, y = 0, total = 0;
    TARVOSA_RECORD(x, y, total)
  };
  struct Position {
    int64_t x = 0, y = 0;
    TARVOSA_RECORD(x, y)
  };
  struct CitiesRequest {
    eng::json::NullableString token;
    int32_t limit = 1000;
    TARVOSA_RECORD(token, limit)
  };
  struct CitiesResponse {
    struct City {
      Matrix matrix;
      eng::json::NullableString _id, name, description;
      TARVOSA_RECORD(matrix, _id, name, description)
    };
    struct Data {
      std::vector<City> cities;
      int32_t total = 0;
      TARVOSA_RECORD(cities, total)
    };
    eng::json::NullableString status;
    Data data;
    int64_t timestamp = 0;
    TARVOSA_RECORD(status, data, timestamp)
  };
  struct RegionsRequest {
    eng::json::NullableString token;
    eng::json::NullableString cityId;
    int32_t limit = 1000;
    TARVOSA_RECORD(token, cityId, limit)
  };
  struct RegionsResponse {
    struct Region {
      struct Users {
        int32_t limit = 0, count = 0;
        TARVOSA_RECORD(limit, count)
      };
      struct Day {
        int64_t duration = 0, day = 0, time = 0;
        TARVOSA_RECORD(duration, day, time)
      };
      Users users;
      Matrix matrix;
      eng::json::NullableString _id, cityId, name, description;
      Position position;
      int64_t createdAt = 0;
      Day day;
      TARVOSA_RECORD(users, matrix, _id, cityId, name, description, position, createdAt, day)
    };
    struct Data {
      std::vector<Region> regions;
      int32_t total = 0;
      TARVOSA_RECORD(regions, total)
    };
    eng::json::NullableString status;
    Data data;
    int64_t timestamp = 0;
    TARVOSA_RECORD(status, data, timestamp)
  };
  struct StreetsRequest {
    eng::json::NullableString token;
    eng::json::NullableString regionId;
    int32_t limit = 1000;
    TARVOSA_RECORD(token, regionId, limit)
  };
  struct StreetsResponse {
    struct Street {
      Matrix matrix;
      eng::json::NullableString _id, cityId, regionId, name, description;
      Position position;
      eng::json::NullableString owner;
      TARVOSA_RECORD(matrix, _id, cityId, regionId, name, description, position, owner)
    };
    struct Data {
      std::vector<Street> streets;
      int32_t total = 0;
      TARVOSA_RECORD(streets, total)
    };
    eng::json::NullableString status;
    Data data;
    int64_t timestamp = 0;
    TARVOSA_RECORD(status, data, timestamp)
  };
  struct ClearUserRequest {
    eng::json::NullableString token;
    eng::json::NullableString userId;
    TARVOSA_RECORD(token, userId)
  };
  struct ClearAllRequest {
    eng::json::NullableString token;
    TARVOSA_RECORD(token)
  };

  void Start() override { BeginListing(); }

  // Starts a listing; one still running stops at its next step.
  void BeginListing();
  // Shows the question for this row's player; its confirm button wipes him.
  void AskClear(const std::string& userId, const std::string& label);
  // Shows the question for the whole database; its confirm button wipes it once kConfirmWord is typed.
  void AskClearAll();
  void Confirm();
  void Cancel();
  bool IsAsking() const;

  const std::vector<std::string>& UserIds() const { return _userIds; }
  const std::vector<eng::Handle<WipeUserHUDUnit>>& Units() const { return _units; }

  eng::Handle<eng::ui::Button> _allWipeButton;
  eng::Template _defaultUnit;
  eng::Handle<eng::Transform> _unitsParent;
  // The question: its panel, its text, the word field (shown for the whole database) and its buttons.
  eng::Handle<eng::GameObject> _confirmPanel;
  eng::Handle<eng::ui::Text> _confirmText;
  eng::Handle<eng::ui::InputField> _confirmWordField;
  eng::Handle<eng::ui::Button> _confirmButton, _cancelButton;

 private:
  eng::Task ListingProcess(uint64_t generation);
  eng::Task ClearProcess(std::string userId);
  eng::Task ClearAllProcess();
  bool Superseded(uint64_t generation) const { return generation != _listing; }
  void ShowRows();
  void Ask(const std::string& question, bool needsWord);

  std::vector<eng::Handle<WipeUserHUDUnit>> _units;
  std::vector<std::string> _userIds, _userNames;
  uint64_t _listing = 0;
  // The player the open question is about; none for the whole database.
  std::optional<std::string> _askedUserId;
};
