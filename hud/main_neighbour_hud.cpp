/*
 * Fills the screen of one building from its record in BuildsController::AllBuilds. Init checks
 * that the record exists, then hands the id to four sections, each of which looks it up again and
 * returns quietly when it is missing. The attack button depends instead on
 * BuildPoint::SelectedBuildedBuild, so that selection has to be set before Init and stand on the
 * same building; Hide clears it. Perk rows are pooled between fills rather than rebuilt.
 */
#include "hud/main_neighbour_hud.h"

#include <utility>

#include "core/account/login_controller.h"
#include "core/account/user_info_controller.h"
#include "core/ui/main_layer_controller.h"
#include "core/ui/swipe_hider.h"
#include "core/util/permissions.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/text/rich_text_escape.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/builds_catalog_controller.h"
#include "game/builds_controller.h"
#include "hud/negative_perk_neighbour.h"
#include "hud/positive_perk_neighbour.h"
#include "hud/raid_windows.h"
#include "hud/window_opener.h"
#include "world/build_point.h"

namespace {
using Build = BuildsController::Build;

void ShowMainHud() { MainLayerController::ShowWindow("MainHUD"); }

// Reuses the first pooled row of the same record, else clones the template; the pool keeps the rest.
template <class Row>
void Fill(const std::vector<std::string>& ids, const eng::Template& tpl, const eng::Handle<eng::Transform>& parent,
          std::vector<eng::Handle<Row>>& inUse, std::vector<eng::Handle<Row>>& pool) {
  // Every row goes back to the pool before the ids are matched. With rows A and B in use, an empty
  // pool and ids B and C, B is taken back, C is cloned and A stays pooled, to be hidden at the
  // end.
  for (auto& row : inUse) pool.push_back(row);
  inUse.clear();
  for (const std::string& id : ids) {
    Row* row = nullptr;
    for (auto it = pool.begin(); it != pool.end(); ++it) {
      if (*it && (*it)->Check(id)) {
        row = it->get();
        // Taking the row out keeps a repeated id from claiming it twice; the loop must end here
        // because the erase invalidates the iterator.
        pool.erase(it);
        break;
      }
    }
    if (!row && tpl) row = eng::Instantiate(tpl, parent.get())->template GetComponent<Row>();
    if (!row) continue;
    row->gameObject()->SetActive(true);
    row->Init(id);
    inUse.emplace_back(row);
  }
  // Hiding comes last, so a reused row is not switched off and on again.
  for (auto& row : pool)
    if (row) row->gameObject()->SetActive(false);
}
}  // namespace

void MainNeighbourHUD::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  Instance = this;
}

void MainNeighbourHUD::Hide(Callback onDone) {
  // Another window may have become Instance meanwhile, so it is cleared only while it still points
  // here.
  if (Instance.get() == this) Instance = {};
  BuildPoint::SelectedBuildedBuild = {};
  AbstractWindow::Hide(std::move(onDone));
}

void MainNeighbourHUD::Init(const std::string& buildId) {
  if (_hider) {
    _hider->OnPressed.RemoveAll();
    _hider->OnPressed.Add(ShowMainHud);
  }
  if (!BuildsController::AllBuilds.Find(buildId)) {
    eng::Log::Warning("NeighbourBuildingInfo: the building is gone, closing: " + buildId);
    ShowMainHud();
    return;
  }
  _headerInfo.Init(buildId);
  _businessPartnerInfo.Init(buildId, LoginController::GetUserId());
  _buildInfo.Init(buildId);
  _perksInfo.Init(buildId);

  // The id decides what is shown, but raidability is asked of the selected point; with none
  // selected the button is hidden and gets no listener.
  BuildPoint* point = BuildPoint::SelectedBuildedBuild.get();
  const bool raidable = point && point->IsBuildingRaidableByPlayer(LoginController::GetUserId());
  if (_attackButton) {
    _attackButton->gameObject()->SetActive(raidable && Permissions::HavePermission(PermissionType::Raids));
    _attackButton->onClick.RemoveAllListeners();
    if (raidable)
      _attackButton->onClick.AddListener([buildId] {
        // The id is captured by value, since the click comes after the caller's string may have
        // ended.
        WindowOpener::ShowMain("RaidAttackerMain", [buildId](AbstractWindow* window) { RaidWindows::Current().Init(window, buildId); });
      });
  }
}

void MainNeighbourHUD::HeaderInfo::Init(const std::string& buildId) {
  const Build* b = BuildsController::AllBuilds.Find(buildId);
  if (!b) return;
  const BuildsCatalogController::BuildType* type =
      b->typeId.IsSet() ? BuildsCatalogController::AllBuilds.Find(b->typeId.Text()) : nullptr;
  if (_buildNameTextArea) _buildNameTextArea->SetText(type ? type->name.Text() : "");
  if (!b->owner.IsSet()) return;
  // If the user info arrives after the text is destroyed, the copied handle reads as none and the
  // answer is dropped.
  eng::Handle<eng::ui::Text> owner = _ownerNameTextArea;
  UserInfoController::GetUserInfo(
      b->owner.Text(),
      [owner](const UserInfoController::Response& info) {
        // A player's name is free text, so it is escaped to keep markup in it from being
        // interpreted.
        if (owner) owner->SetText(eng::EscapeRichText(info.data.name));
      },
      {});
}

void MainNeighbourHUD::BusinessPartnerInfo::Init(const std::string& buildId, const std::string& playerId) {
  const Build* b = BuildsController::AllBuilds.Find(buildId);
  if (!b) return;
  bool partner = false, stopped = false;
  for (const BuildsController::Positive& p : b->perksProduce.positive) {
    // Read before the buyer test, so a line without a buyer still counts towards the stopped mark.
    stopped |= p.stop > 0;
    if (!p.opponentBuildId.IsSet()) continue;
    const Build* buyer = BuildsController::AllBuilds.Find(p.opponentBuildId.Text());
    partner |= buyer && buyer->owner.IsSet() && buyer->owner.Text() == playerId;
  }
  if (_businessPartnerRootGO) _businessPartnerRootGO->SetActive(partner);
  if (_productionIsStoppedRootGO) _productionIsStoppedRootGO->SetActive(stopped);
}

void MainNeighbourHUD::BuildInfo::Init(const std::string& buildId) {
  const Build* b = BuildsController::AllBuilds.Find(buildId);
  if (!b) return;
  if (_nextBuildLevelValueTextArea) _nextBuildLevelValueTextArea->SetText(std::to_string(b->level + 1));
  if (_dwellersCapacityTextArea)
    _dwellersCapacityTextArea->SetText(std::to_string(b->dwellers.totalActive) + "/" +
                                       std::to_string(b->dwellers.limit) + "<sprite=1>");
  // Only the first needed perk decides the bar: progress 99 keeps the good one, 100 brings the bad
  // one.
  const bool bad = !b->perksProduce.negative.empty() && b->perksProduce.negative.front().progress >= 100;
  // No limit reads as an empty bar.
  const float fill = b->dwellers.limit > 0
                         ? static_cast<float>(b->dwellers.totalActive) / static_cast<float>(b->dwellers.limit)
                         : 0.0f;
  if (_goodSlider) _goodSlider->gameObject()->SetActive(!bad);
  if (_badSlider) _badSlider->gameObject()->SetActive(bad);
  // Only the visible slider is written, without firing its change listeners; 40 of 50 dwellers
  // give 0.8.
  if (eng::ui::Slider* shown = bad ? _badSlider.get() : _goodSlider.get()) shown->SetValueWithoutNotify(fill);
}

void MainNeighbourHUD::PerksInfo::Init(const std::string& instanceBuildId) {
  const Build* b = BuildsController::AllBuilds.Find(instanceBuildId);
  if (!b) return;
  std::vector<std::string> produced, needed;
  for (const auto& p : b->perksProduce.positive) produced.push_back(p._id.Text());
  for (const auto& n : b->perksProduce.negative) needed.push_back(n._id.Text());
  Fill(produced, _defaultPositivePerkGO, _positiveParent, _allPositivePerks, _allDisabledPositivePerks);
  Fill(needed, _defaultNegativePerkGO, _negativeParent, _allNegativePerks, _allDisabledNegativePerks);
}
