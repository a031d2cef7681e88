#pragma once
// The configuration badges of building types, which come with the application: each configuration names its
// badge picture and the types (by name) that have it; a type of no configuration wears the default badge.
#include <memory>
#include <string>
#include <vector>

class ConfigurationPreset {
 public:
  struct Unit {
    std::string name;
    std::string sprite;
    std::vector<std::string> buildNames;
  };

  // Made on first use and kept.
  static const ConfigurationPreset& GetInstance();
  // The badge of the first configuration listing the type; the default badge when none does.
  static const std::string& GetSprite(const std::string& name);
  // Types of a configuration cannot be built on rented land.
  static bool CanRent(const std::string& name);

  std::vector<Unit> units;
  std::string _default;

 private:
  static std::unique_ptr<ConfigurationPreset> _instance;
};
