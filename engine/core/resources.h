#pragma once
// Templates and the resource catalogue. A template is a named builder: instantiating it creates a root
// object named "<name>(Clone)" and runs the builder on it inside a build scope, so every clone is
// independent and references made by the builder point into the clone.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace eng {

class GameObject;
class Transform;

struct Template {
  std::string name;
  std::function<void(GameObject& root)> build;
  // Root transform kind: UI templates build on a rectangle transform.
  std::function<GameObject*(std::string name, Transform* parent)> createRoot;

  explicit operator bool() const { return static_cast<bool>(build); }
};

GameObject* Instantiate(const Template& tpl, Transform* parent = nullptr);
GameObject* Instantiate(const Template& tpl, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

// Templates by resource path ("UI/SplashScreen", "Builds/Casino"). Paths are keys only, never files.
class Resources {
 public:
  static void Register(const std::string& path, Template tpl);
  // Null when nothing is registered under the path; callers log.
  static const Template* Load(const std::string& path);
  static bool Contains(const std::string& path);
  // The registered paths that start with folder, in path order.
  static std::vector<std::string> PathsUnder(const std::string& folder);
  static void Unregister(const std::string& path);

 private:
  static std::map<std::string, Template>& Catalogue();
};

}  // namespace eng
