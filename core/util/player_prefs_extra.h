#pragma once
// Typed values in the preferences store, kept as JSON text under "{key}_{type name}_Extra69", so that one
// caller key can hold values of several types side by side. Unreadable text gives the default; nothing throws.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/json/json_read.h"
#include "engine/json/json_write.h"
#include "engine/json/record.h"
#include "engine/prefs/player_prefs.h"
#include "engine/text/string_format.h"

// The short type name in a stored key: "Boolean", "Int64", "Int32", or a record's own kTypeName.
template <class T>
struct PrefsTypeName;
template <>
struct PrefsTypeName<bool> {
  static constexpr const char* value = "Boolean";
};
template <>
struct PrefsTypeName<int64_t> {
  static constexpr const char* value = "Int64";
};
template <>
struct PrefsTypeName<int32_t> {
  static constexpr const char* value = "Int32";
};
template <eng::json::Record T>
struct PrefsTypeName<T> {
  static constexpr const char* value = T::kTypeName;
};

// JSON text of the stored scalar types; None for text that is not one.
namespace prefs_json {
std::string ToText(bool value);
std::string ToText(int64_t value);
inline std::string ToText(int32_t value) { return ToText(static_cast<int64_t>(value)); }
template <eng::json::Record T>
std::string ToText(const T& value) {
  return eng::json::Write(value);
}

std::optional<bool> Boolean(std::string_view text);
std::optional<int64_t> Integer(std::string_view text, int64_t min, int64_t max);

template <class T>
std::optional<T> FromText(std::string_view text) {
  if constexpr (std::is_same_v<T, bool>) {
    return Boolean(text);
  } else if constexpr (std::is_integral_v<T>) {
    auto value = Integer(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
    return value ? std::optional<T>(static_cast<T>(*value)) : std::nullopt;
  } else {
    T record{};
    if (!eng::json::Read(text, record)) return std::nullopt;
    return record;
  }
}
}  // namespace prefs_json

class PlayerPrefsExtra {
 public:
  static constexpr const char* _addName = "Extra69";

  template <class T>
  static std::string GetTrueKey(const std::string& key) {
    return eng::Format("{0}_{1}_{2}", key, PrefsTypeName<T>::value, _addName);
  }

  template <class T>
  static bool HasKey(const std::string& key) {
    return eng::PlayerPrefs::HasKey(GetTrueKey<T>(key));
  }

  template <class T>
  static void SetObject(const std::string& key, const T& object) {
    eng::PlayerPrefs::SetString(GetTrueKey<T>(key), prefs_json::ToText(object));
  }

  template <class T>
  static T GetObject(const std::string& key, T defaultValue) {
    std::string text = eng::PlayerPrefs::GetString(GetTrueKey<T>(key));
    if (text.empty()) return defaultValue;
    std::optional<T> value = prefs_json::FromText<T>(text);
    return value ? std::move(*value) : std::move(defaultValue);
  }

  template <class T>
  static T GetObject(const std::string& key) {
    return GetObject<T>(key, T{});
  }
};
