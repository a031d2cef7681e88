/*
 * Clones templates into scene objects and keeps the catalogue of templates by path.
 */
#include "engine/core/resources.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace eng {

GameObject* Instantiate(const Template& tpl, Transform* parent) {
  if (!tpl) return nullptr;
  BuildScope scope;
  std::string name = tpl.name + "(Clone)";
  GameObject* root = tpl.createRoot ? tpl.createRoot(name, parent) : GameObject::Create(name, parent);
  tpl.build(*root);
  return root;
}

GameObject* Instantiate(const Template& tpl, Vector3 position, Quaternion rotation, Transform* parent) {
  if (!tpl) return nullptr;
  // This scope outlasts the one in the inner call, so Awake and OnEnable wait until position and
  // rotation are set.
  BuildScope scope;
  GameObject* root = Instantiate(tpl, parent);
  root->transform()->SetPosition(position);
  root->transform()->SetRotation(rotation);
  return root;
}

std::map<std::string, Template>& Resources::Catalogue() {
  static std::map<std::string, Template> catalogue;
  return catalogue;
}

// A path already registered gets the new template in place, so pointers from Load then show the
// new one.
void Resources::Register(const std::string& path, Template tpl) { Catalogue()[path] = std::move(tpl); }

const Template* Resources::Load(const std::string& path) {
  auto& catalogue = Catalogue();
  auto it = catalogue.find(path);
  // Map entries do not move, so the pointer holds until the path is unregistered.
  return it == catalogue.end() ? nullptr : &it->second;
}

bool Resources::Contains(const std::string& path) { return Catalogue().count(path) > 0; }

std::vector<std::string> Resources::PathsUnder(const std::string& folder) {
  std::vector<std::string> paths;
  // Sorted keys put all matches side by side. The match is on plain text: "UI" also finds
  // "UIExtra/Panel".
  for (auto it = Catalogue().lower_bound(folder); it != Catalogue().end() && it->first.starts_with(folder); ++it)
    paths.push_back(it->first);
  return paths;
}

void Resources::Unregister(const std::string& path) { Catalogue().erase(path); }

}  // namespace eng
