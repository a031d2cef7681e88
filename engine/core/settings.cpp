/*
 * Keeps settings as text and converts them at each read. A value stored by Set or "--set" wins
 * over the environment, and the caller's fallback comes last.
 */
#include "engine/core/settings.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace eng {

std::map<std::string, std::string>& Settings::Values() {
  static std::map<std::string, std::string> values;
  return values;
}

std::optional<std::string> Settings::Lookup(const std::string& key) {
  auto& values = Values();
  if (auto it = values.find(key); it != values.end()) return it->second;
  std::string env = "TARVOSA_";
  // For example, "net.max-fps" is looked up as TARVOSA_NET_MAX_FPS.
  for (char c : key) env += (c == '.' || c == '-') ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (const char* value = std::getenv(env.c_str())) return std::string(value);
  return std::nullopt;
}

std::string Settings::Get(const std::string& key, const std::string& fallback) {
  return Lookup(key).value_or(fallback);
}

double Settings::GetNumber(const std::string& key, double fallback) {
  auto value = Lookup(key);
  if (!value) return fallback;
  char* end = nullptr;
  double parsed = std::strtod(value->c_str(), &end);
  // The whole text must be a number: "30" gives 30, while "30fps" and an empty value give the
  // fallback.
  return (end && *end == '\0' && end != value->c_str()) ? parsed : fallback;
}

bool Settings::GetBool(const std::string& key, bool fallback) {
  auto value = Lookup(key);
  if (!value) return fallback;
  // Any other text that is present, "TRUE" included, reads as false; the fallback serves only an
  // absent key.
  return *value == "1" || *value == "true" || *value == "yes" || *value == "on";
}

void Settings::Set(const std::string& key, const std::string& value) { Values()[key] = value; }
void Settings::Unset(const std::string& key) { Values().erase(key); }

std::vector<std::string> Settings::ParseArguments(int argc, char** argv) {
  std::vector<std::string> rest;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--set" && i + 1 < argc) {
      std::string pair = argv[++i];
      auto eq = pair.find('=');
      // Splits at the first '=', so "a=b=c" sets a to "b=c". A pair without '=' is consumed and
      // sets nothing.
      if (eq != std::string::npos) Set(pair.substr(0, eq), pair.substr(eq + 1));
      continue;
    }
    rest.push_back(arg);
  }
  return rest;
}

}  // namespace eng
