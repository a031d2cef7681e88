/*
 * Dresses a building's renderers in the colour of its owner's street. SetOwnerId starts a task on
 * the shared CoroutineHolder that waits for the owner's slot and the street colours, stores the
 * street id and ends in UpdateColor, which takes the shared copies from TeamColorGetter.
 * SetOwnerTemporary runs the same steps for another owner and, after a pause, for the real one.
 * While _temporalMaterial is set, UpdateColor leaves the renderers alone. Enabled setters are
 * listed in _teamColorSetters, which the static methods walk.
 */
#include "world/team_color_setter.h"

#include <algorithm>

#include "core/util/coroutine_holder.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "world/street_point.h"
#include "world/team_color_controller.h"
#include "world/team_color_getter.h"

namespace {

// The slot of the owner's street without a log line: the setters ask every frame until it is there.
StreetPoint* SlotOf(const std::string& ownerId) {
  // Without this an empty id would match any slot whose owner id is empty too.
  if (ownerId.empty()) return nullptr;
  for (StreetPoint* slot : StreetPoint::StreetPoints)
    if (slot->GetOwnerId() == ownerId) return slot;
  return nullptr;
}

}  // namespace

void TeamColorSetter::InicilizeColors() {
  // The two lists are filled in step: entry i of one belongs to entry i of the other. Run this
  // while the renderers still wear their template materials, because whatever they wear now is
  // recorded as the default.
  _meshRenderers.clear();
  _defaultMaterials.clear();
  for (eng::MeshRenderer* renderer : gameObject()->GetComponentsInChildren<eng::MeshRenderer>(true)) {
    eng::MaterialPtr material = renderer->sharedMaterial();
    if (!material || !IsTeamColorShader(material->shader())) continue;
    _meshRenderers.push_back(renderer);
    _defaultMaterials.push_back(material);
  }
}

void TeamColorSetter::SetOwnerId(const std::string& ownerId) {
  _ownerId = ownerId;
  CoroutineHolder* host = CoroutineHolder::Holder();
  // The latest owner wins: an earlier routine still waiting for its slot would put a stale colour on.
  if (_setOwnerIdRoutine.IsRunning()) host->StopCoroutine(_setOwnerIdRoutine);
  _setOwnerIdRoutine = host->StartCoroutine(SetOwnerIdRoutine(this, ownerId, true));
}

// The owner id is taken by value because the task outlives the caller's string. The handle becomes
// empty when the setter is destroyed, so it is tested after each wait, and each wait condition
// also ends on an empty handle.
eng::Task TeamColorSetter::SetOwnerIdRoutine(eng::Handle<TeamColorSetter> self, std::string ownerId, bool isTrueColor) {
  // Each wait is skipped when its condition already holds, so that a colour comes in the frame it can.
  auto temporaryRuns = [self] { return self && self->_setOwnerIdTemporaryRoutine.IsRunning(); };
  // The real owner's colour waits for a temporary one to finish instead of cutting it short. The
  // temporary routine passes false, as it would otherwise wait for its own end.
  if (isTrueColor && temporaryRuns()) {
    eng::WaitWhile temporary(temporaryRuns);
    co_await temporary;
  }
  auto slotKnown = [self, &ownerId] { return !self || SlotOf(ownerId); };
  if (!slotKnown()) {
    eng::WaitUntil slotWait(slotKnown);
    co_await slotWait;
  }
  if (!self) co_return;
  self->_streetId = SlotOf(ownerId)->GetId();
  auto colorsKnown = [self] { return !self || TeamColorController::IsAllInitilized(); };
  if (!colorsKnown()) {
    eng::WaitUntil colorsWait(colorsKnown);
    co_await colorsWait;
  }
  if (self) self->UpdateColor();
}

void TeamColorSetter::UpdateColor() {
  // Any slot taken in its place would be another player's colour.
  if (_streetId == -1) {
    eng::Log::Warning("No _streetId in " + gameObject()->name());
    return;
  }
  // The foreign material stays on. The street id is already stored by then, so an UpdateColor
  // after the material is unset shows the latest owner.
  if (_temporalMaterial) {
    eng::Log::Error("_temporalMaterial!= null in " + gameObject()->name());
    return;
  }
  if (_meshRenderers.empty()) {
    eng::Log::Error("_meshRenderers dont init in " + gameObject()->name());
    return;
  }
  const int colorId = TeamColorController::GetColorId(_streetId);
  for (size_t i = 0; i < _meshRenderers.size() && i < _defaultMaterials.size(); ++i) {
    if (!_meshRenderers[i]) continue;
    // Without a copy for this colour the renderer keeps the material it has.
    if (eng::MaterialPtr material = TeamColorGetter::GetTeamColorMaterial(_defaultMaterials[i], colorId))
      _meshRenderers[i]->SetSharedMaterial(material);
  }
}

void TeamColorSetter::SetMaterialTemporaly(eng::MaterialPtr material) {
  // Passing false avoids putting the street colour on only to cover it again below.
  UnsetMaterialTemporaly(false);
  _temporalMaterial = std::move(material);
  for (eng::MeshRenderer* renderer : _meshRenderers)
    if (renderer) renderer->SetSharedMaterial(_temporalMaterial);
}

void TeamColorSetter::UnsetMaterialTemporaly(bool updateAfter) {
  // Cleared first, since UpdateColor refuses to work while it is set. Without updateAfter the
  // renderers go on wearing the foreign material until the next UpdateColor.
  _temporalMaterial = nullptr;
  if (updateAfter) UpdateColor();
}

void TeamColorSetter::SetOwnerTemporary(const std::string& temporaryOwnerId, float time) {
  CoroutineHolder* host = CoroutineHolder::Holder();
  if (_setOwnerIdTemporaryRoutine.IsRunning()) host->StopCoroutine(_setOwnerIdTemporaryRoutine);
  // The real owner is the one known now. If SetOwnerId is called during the display, its own
  // routine waits for the end and then puts the newer owner on.
  _setOwnerIdTemporaryRoutine = host->StartCoroutine(SetOwnerTemporaryRoutine(this, temporaryOwnerId, time, _ownerId));
}

eng::Task TeamColorSetter::SetOwnerTemporaryRoutine(eng::Handle<TeamColorSetter> self, std::string temporaryOwnerId,
                                                    float time, std::string realOwnerId) {
  eng::Log::Info("Start");
  co_await eng::NextFrame();
  if (!self) co_return;
  // The waits for slot and colours happen in here, so the time below counts from when the colour
  // could be put on.
  co_await SetOwnerIdRoutine(self, temporaryOwnerId, false);
  co_await eng::WaitForSeconds(time);
  if (!self) co_return;
  co_await SetOwnerIdRoutine(self, realOwnerId, false);
  eng::Log::Info("End");
}

void TeamColorSetter::UpdateAllColors() {
  // A recolour may enable or disable objects; walk a copy.
  const std::vector<TeamColorSetter*> setters = _teamColorSetters;
  for (TeamColorSetter* setter : setters) setter->UpdateColor();
}

void TeamColorSetter::UnsetMaterialTemporalyAll(bool updateAfter) {
  const std::vector<TeamColorSetter*> setters = _teamColorSetters;
  for (TeamColorSetter* setter : setters) setter->UnsetMaterialTemporaly(updateAfter);
}

bool TeamColorSetter::IsTeamColorShader(std::string_view shader) {
  return std::ranges::find(_teamColorShaderPathes, shader) != std::end(_teamColorShaderPathes);
}

void TeamColorSetter::OnEnable() {
  // A second enabling in a row must not list the setter twice.
  if (std::ranges::find(_teamColorSetters, this) == _teamColorSetters.end()) _teamColorSetters.push_back(this);
}

void TeamColorSetter::OnDisable() { std::erase(_teamColorSetters, this); }

void TeamColorSetter::OnDestroy() { _temporalMaterial = nullptr; }
