#pragma once
// Puts the colour of a street on a building (or a rent indicator): each of its team-colour renderers wears
// the shared copy of its template material in that colour. A building can show another owner's colour for a
// while (after a capture) or a foreign material (the information maps).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/task.h"
#include "engine/scene3d/material.h"
#include "engine/scene3d/mesh_renderer.h"

class TeamColorSetter : public eng::Component {
 public:
  static constexpr const char* _teamColorShaderPathes[2] = {"Custom/TeamColorBuildingShader", "Custom/TeamColorElite"};
  // Every enabled setter, in order of enabling.
  static inline std::vector<TeamColorSetter*> _teamColorSetters;

  // Set with the template: the renderers that wear team colour and their template materials.
  std::vector<eng::MeshRenderer*> _meshRenderers;
  std::vector<eng::MaterialPtr> _defaultMaterials;
  // Authoring: every renderer below (inactive ones included) whose material has a team-colour shader.
  void InicilizeColors();

  // The building's owner; the colour of his street follows once his slot and the street colours are known,
  // however long that takes.
  void SetOwnerId(const std::string& ownerId);
  // Puts the street's colour on; a setter whose street is not known yet keeps the materials it wears.
  void UpdateColor();
  // Shows material on every team-colour renderer instead of the colours; the setter owns it.
  void SetMaterialTemporaly(eng::MaterialPtr material);
  void UnsetMaterialTemporaly(bool updateAfter);
  // Shows the colour of temporaryOwnerId's street for time seconds, then the real owner's again.
  void SetOwnerTemporary(const std::string& temporaryOwnerId, float time);

  static void UpdateAllColors();
  static void UnsetMaterialTemporalyAll(bool updateAfter);
  static bool IsTeamColorShader(std::string_view shader);

  int GetStreetId() const { return _streetId; }
  const std::string& GetOwnerId() const { return _ownerId; }
  bool HasTemporaryOwner() const { return _setOwnerIdTemporaryRoutine.IsRunning(); }
  const eng::MaterialPtr& GetTemporalMaterial() const { return _temporalMaterial; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Frame tasks on the shared host; each ends at the latest when the setter is destroyed.
  static eng::Task SetOwnerIdRoutine(eng::Handle<TeamColorSetter> self, std::string ownerId, bool isTrueColor);
  static eng::Task SetOwnerTemporaryRoutine(eng::Handle<TeamColorSetter> self, std::string temporaryOwnerId, float time,
                                            std::string realOwnerId);

  int _streetId = -1;
  std::string _ownerId;
  eng::MaterialPtr _temporalMaterial;
  eng::TaskHandle _setOwnerIdRoutine;
  eng::TaskHandle _setOwnerIdTemporaryRoutine;
};
