#pragma once
// The developers' list of test accounts, stored whole as one typed JSON preference (MultiLogin keeps the
// passwords protected there; this record holds them as the panel works with them).
#include <cstdint>
#include <optional>
#include <string>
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

    void ChangeLabel(const std::string& value) { label = value; }
    void ChangeLogin(const std::string& value) { login = value; }
    void ChangePass(const std::string& value) { pass = value; }
  };
  bool active = false;
  int32_t currentIndex = 0;
  std::optional<std::vector<LoginContainer>> loginContainers;
  TARVOSA_RECORD(active, currentIndex, loginContainers)

  // Appends {"AutoSaved_" and a random 0 to 998, login, pass} unless an entry already has this login or this
  // password; whether it did.
  bool SetAccount(const std::string& login, const std::string& pass);
};
