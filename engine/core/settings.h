#pragma once
// Run-time settings: string values by key with defaults given at the point of use. Values come from
// the command line ("--set key=value") and the environment ("TARVOSA_" + key in upper case, dots as '_').
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Settings {
 public:
  static std::string Get(const std::string& key, const std::string& fallback);
  static double GetNumber(const std::string& key, double fallback);
  static bool GetBool(const std::string& key, bool fallback);
  static void Set(const std::string& key, const std::string& value);
  static void Unset(const std::string& key);
  // Reads "--set key=value" pairs; returns the arguments it did not consume.
  static std::vector<std::string> ParseArguments(int argc, char** argv);

 private:
  static std::optional<std::string> Lookup(const std::string& key);
  static std::map<std::string, std::string>& Values();
};

}  // namespace eng
