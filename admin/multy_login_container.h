#pragma once
// The developers' list of test accounts, stored whole as one typed JSON preference.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/json/nullable_string.h"
#include "engine/json/record.h"

struct MultyLoginContainer {
  static constexpr const char* kTypeName = "MultyLoginContainer";
  struct LoginContainer {
    eng::json::NullableString label;
    eng::json::NullableString login;
    eng::json::NullableString pass;
    TARVOSA_RECORD(label, login, pass)
  };
  bool active = false;
  int32_t currentIndex = 0;
  std::optional<std::vector<LoginContainer>> loginContainers;
  TARVOSA_RECORD(active, currentIndex, loginContainers)
};
