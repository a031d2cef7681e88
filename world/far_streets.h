#pragma once
// The far levels of the city's buildings: per street and material, one far batch (a child object) that
// merges the far models (closed solids) of the street's buildings that wear the material. A street's batches are made
// again only when its buildings change: one placed or removed, or wearing another material. The buildings
// are looked at again only after a frame in which a renderer's materials, a mesh filter or the list of
// enabled renderers changed. While a city is in the making (CityInMaking) the buildings are not looked at.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/scene3d/material.h"
#include "engine/scene3d/mesh.h"
#include "engine/scene3d/mesh_renderer.h"

class FarStreets : public eng::Component {
 public:
  // A building turns far below this share of the view's height and near again above the other.
  static constexpr float kFarBelow = 0.05f;
  static constexpr float kNearAbove = 0.065f;

  struct Building {
    int street = -1;
    eng::MeshRenderer* renderer = nullptr;
    eng::MeshPtr far;
  };
  using Source = std::function<void(std::vector<Building>&)>;
  // The team-colour renderers of every building whose street is known and whose model has a far model.
  static void CityBuildings(std::vector<Building>& buildings);

  // Where the buildings come from; CityBuildings unless set.
  void SetSource(Source source) {
    _source = std::move(source);
    _looked = false;
  }
  // How many times a street's batches were made since this component was added.
  int rebuilds() const { return _rebuilds; }

  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct Entry {
    eng::Handle<eng::MeshRenderer> renderer;
    const eng::MeshRenderer* address = nullptr;
    eng::MaterialPtr material;
    const eng::Mesh* far = nullptr;
  };
  struct Street {
    std::vector<Entry> entries;  // by address
    std::vector<eng::Handle<eng::GameObject>> batches;
  };
  void Rebuild(int id, Street& street, std::vector<Building>& buildings);
  static void DestroyBatches(Street& street);

  Source _source = CityBuildings;
  bool _looked = false;
  uint64_t _cullStamp = 0, _renderers = 0;
  std::map<int, Street> _streets;
  std::vector<Building> _buildings;
  int _rebuilds = 0;
};
