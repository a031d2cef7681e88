#pragma once
// A list of JSON objects kept in the one preference "SavedData69", one object per type: an object is found
// again by the first stored element that reads as its type, cleanly and with no key its type lacks (so the
// objects of two types with different fields never replace each other).
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/log.h"
#include "engine/json/json_read.h"
#include "engine/json/json_write.h"
#include "engine/json/record.h"

class DataSave {
 public:
  static constexpr const char* _prefsDataName = "SavedData69";

  struct Data {
    std::vector<std::string> Objects;
    TARVOSA_RECORD(Objects)

    template <eng::json::Record T>
    static bool ReadsAs(const std::string& text, T& result) {
      result = T{};
      const eng::json::ReadResult read = eng::json::Read(text, result);
      if (!read || !read.clean) return false;
      std::optional<eng::json::Document> document = eng::json::Parse(text);
      if (!document || !document->is_object()) return false;
      std::set<std::string, std::less<>> fields;
      result.VisitFields([&fields](const char* name, auto&) { fields.emplace(name); });
      for (const auto& item : document->items())
        if (!fields.contains(item.key())) return false;
      return true;
    }

    // The first element that reads as T, with its index; false, the empty T and -1 when none does.
    template <eng::json::Record T>
    bool TryToGetObject(T& result, int& index) const {
      for (size_t i = 0; i < Objects.size(); ++i) {
        if (ReadsAs(Objects[i], result)) {
          index = static_cast<int>(i);
          return true;
        }
      }
      result = T{};
      index = -1;
      return false;
    }

    // Replaces the element found for T, else appends.
    template <eng::json::Record T>
    void SetObject(const T& newObject) {
      T found;
      int index = -1;
      std::string text = eng::json::Write(newObject);
      if (TryToGetObject(found, index))
        Objects[static_cast<size_t>(index)] = std::move(text);
      else
        Objects.push_back(std::move(text));
    }
  };

  template <eng::json::Record T>
  static void Save(const T& data) {
    GetActualData().SetObject(data);
    SaveActualData();
  }

  template <eng::json::Record T>
  static T Load() {
    T result;
    int index = -1;
    GetActualData().TryToGetObject(result, index);
    return result;
  }

  template <eng::json::Record T>
  static bool Contains() {
    T result;
    int index = -1;
    return GetActualData().TryToGetObject(result, index);
  }
  // As Contains<T>(): the argument only names the type.
  template <eng::json::Record T>
  static bool Contains(const T&) {
    return Contains<T>();
  }
  // Whether obj is a T (or derives from it).
  template <class T, class U>
  static bool IsType(const U&) {
    return std::is_base_of_v<T, U> || std::is_same_v<T, U>;
  }

  static void Clear();
  static void DebugSave();
  template <eng::json::Record T>
  static void DebugObject(const T& obj) {
    eng::Log::Info(eng::json::WriteIndented(obj));
  }

 private:
  static Data& GetActualData();
  static void SaveActualData();
  static std::string DefaultPrefs();

  static std::optional<Data> _actualData;
};
