#pragma once
// The sprite resources that exist, by name. An Image names its sprite; code that must know whether a
// picture exists before using it asks here. Content registers its sprites at start.
#include <set>
#include <string>

namespace eng::ui {

class SpriteCatalogue {
 public:
  static void Register(const std::string& name);
  static void Unregister(const std::string& name);
  static bool Contains(const std::string& name);

 private:
  static std::set<std::string>& Names();
};

}  // namespace eng::ui
