/*
 * Tells the player which building a raider took and keeps a magnifier moving. Show publishes the
 * window as Instance and binds the closing buttons; Init looks up the building type at once and
 * fills the texts when the new owner's user info arrives. Update is independent of both and
 * follows the engine's time.
 */
#include "screens/raid_victim_losing.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/account/login_controller.h"
#include "core/account/user_info_controller.h"
#include "engine/core/time.h"
#include "engine/text/localization.h"
#include "engine/text/rich_text_escape.h"
#include "engine/text/string_format.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/builds_catalog_controller.h"
#include "game/street_security_controller.h"
#include "world/build_point.h"

namespace {
// The street the player owns, from his build points.
std::string OwnStreetId() {
  // Takes the street of the first build point still alive; with no entry or no live point the
  // result is an empty string.
  auto found = BuildPoint::BuildPointsByOwnerId.find(LoginController::GetUserId());
  if (found == BuildPoint::BuildPointsByOwnerId.end()) return {};
  for (const auto& point : found->second)
    if (point) return point->StreetId;
  return {};
}
}  // namespace

void RaidVictimLosing::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  Instance = this;
  for (const auto& button : _hideButtons) {
    if (!button) continue;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { Hide(); });
  }
}

void RaidVictimLosing::Hide(Callback onDone) {
  // Leaves Instance alone when another window of this class has taken it over.
  if (Instance.get() == this) Instance = {};
  AbstractWindow::Hide(std::move(onDone));
}

void RaidVictimLosing::Init(const BuildsController::Build& newBuild) {
  // After the raid the record's owner is the raider, so without one there is no name to ask for.
  if (!newBuild.owner.IsSet()) return;
  const BuildsCatalogController::BuildType* type =
      newBuild.typeId.IsSet() ? BuildsCatalogController::AllBuilds.Find(newBuild.typeId.Text()) : nullptr;
  const std::string typeName = type ? type->name.Text() : std::string();
  eng::Handle<RaidVictimLosing> self(this);
  UserInfoController::TryToGetUserInfoCashed(
      newBuild.owner.Text(),
      [self, typeName](const UserInfoController::Response& info) {
        if (!self) return;
        const std::string name = eng::EscapeRichText(info.data.name);
        if (self->_infoText)
          self->_infoText->SetText(eng::Localization::Get("RaidVictimLosing_Description", eng::EscapeRichText(typeName), name));
        if (self->_raiderName) self->_raiderName->SetText(name);
        const int security = StreetSecurityController::GetStreetSecurity(OwnStreetId());
        // Both halves come from the one value: a security of 4 reads "4/4".
        if (self->_attacksCount) self->_attacksCount->SetText(eng::Format("{0}/{0}", security));
      },
      {});
}

void RaidVictimLosing::Update() {
  if (!_magnifier) return;
  // Maps the sine from -1..1 to 0..1: a sine of 0 gives 0.5, halfway between the two positions.
  const float swing = std::clamp((std::sin(eng::Time::time()) + 1) * 0.5f, 0.0f, 1.0f);
  _magnifier->SetAnchoredPosition(_magnifierAncoredPosition1 + (_magnifierAncoredPosition2 - _magnifierAncoredPosition1) * swing);
}
