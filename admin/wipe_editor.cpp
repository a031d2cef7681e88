/*
 * Lists street owners for wiping and sends the wipe after a confirmation. A listing signs in,
 * walks cities, regions and streets one request at a time, and builds the rows at the end. A row
 * or the wipe-all button opens the question, Confirm starts the matching request, and a fresh
 * listing follows it. The requested user id is the state that links question and confirmation.
 */
#include "admin/wipe_editor.h"

#include <memory>

#include "admin/admin_call.h"
#include "admin/admin_login_controller.h"
#include "admin/wipe_user_hud_unit.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/json/json_read.h"

namespace {
// The reply read as T; an empty record when the call failed (its line is logged) or the text does not read.
template <class T>
T ReadList(const AdminCall::Outcome& outcome) {
  // An unreadable or failed reply gives an empty list, so the walk skips that branch and goes on
  // with the next.
  T response;
  if (outcome.ok && !eng::json::ParsedText(outcome.text).Read(response))
    eng::Log::Error("Wipe listing: the reply of " + outcome.url + " does not read");
  return response;
}
}  // namespace

// Each listing takes a new number. The coroutine checks its own after each wait, so an older one
// stops before it can add to the lists of a newer one.
void WipeEditor::BeginListing() { StartCoroutine(ListingProcess(++_listing)); }

eng::Task WipeEditor::ListingProcess(uint64_t generation) {
  _userIds.clear();
  _userNames.clear();
  // 0 while the sign-in runs, then 1 signed in or 2 refused.
  auto signedIn = std::make_shared<int>(0);
  AdminLoginController::Login([signedIn] { *signedIn = 1; }, [signedIn] { *signedIn = 2; });
  auto wait = eng::WaitUntil([signedIn] { return *signedIn != 0; });
  co_await wait;
  if (Superseded(generation)) co_return;
  if (*signedIn == 2) {
    eng::Log::Error("Admin log error: the wipe list is not loaded");
    co_return;
  }
  if (_allWipeButton) {
    // Every listing passes here again; without the removal one click would call AskClearAll once
    // per listing so far.
    _allWipeButton->onClick.RemoveAllListeners();
    eng::Handle<WipeEditor> self(this);
    _allWipeButton->onClick.AddListener([self] {
      if (self) self->AskClearAll();
    });
  }
  AdminCall::Outcome outcome;
  CitiesRequest citiesRequest{AdminLoginController::Token()};
  co_await AdminCall::Post("/city/list", std::move(citiesRequest), outcome);
  if (Superseded(generation)) co_return;
  // The cities are copied out because outcome is reused for the region and street replies inside
  // the loop.
  const auto cities = ReadList<CitiesResponse>(outcome).data.cities;
  for (const auto& city : cities) {
    RegionsRequest regionsRequest{AdminLoginController::Token(), city._id};
    co_await AdminCall::Post("/region/list", std::move(regionsRequest), outcome);
    if (Superseded(generation)) co_return;
    const auto regions = ReadList<RegionsResponse>(outcome).data.regions;
    for (const auto& region : regions) {
      StreetsRequest streetsRequest{AdminLoginController::Token(), region._id};
      co_await AdminCall::Post("/street/list", std::move(streetsRequest), outcome);
      if (Superseded(generation)) co_return;
      for (const auto& street : ReadList<StreetsResponse>(outcome).data.streets) {
        // Both lists grow together and share an index. There is one entry per street, so an owner
        // of three streets gets three rows.
        _userIds.emplace_back(street.owner.Text());
        _userNames.emplace_back(street.name.Text());
      }
    }
  }
  ShowRows();
}

void WipeEditor::ShowRows() {
  // A handle is empty if its row was destroyed elsewhere, so it is tested before use.
  for (auto& unit : _units)
    if (unit) eng::Destroy(unit->gameObject());
  _units.clear();
  eng::Transform* parent = _unitsParent ? _unitsParent.get() : transform();
  for (size_t i = 0; i < _userIds.size(); ++i) {
    eng::GameObject* object = eng::Instantiate(_defaultUnit, parent);
    auto* unit = object->GetComponent<WipeUserHUDUnit>();
    if (!unit) continue;
    unit->_wipeEditor = this;
    unit->Init(_userIds[i], _userNames[i]);
    // Shown only after Init has filled in the id and name.
    object->SetActive(true);
    _units.emplace_back(unit);
  }
}

void WipeEditor::Ask(const std::string& question, bool needsWord) {
  if (_confirmText) _confirmText->SetText(question);
  if (_confirmWordField) {
    // A word typed for an earlier question must not confirm this one.
    _confirmWordField->SetText("");
    _confirmWordField->gameObject()->SetActive(needsWord);
  }
  if (_confirmPanel) _confirmPanel->SetActive(true);
}

void WipeEditor::AskClear(const std::string& userId, const std::string& label) {
  _askedUserId = userId;
  Ask("Wipe the player " + label + " and everything he owns?", false);
}

void WipeEditor::AskClearAll() {
  // No id means the whole database; Confirm chooses the request by this.
  _askedUserId.reset();
  Ask(std::string("Wipe the whole database? Type ") + kConfirmWord + " to confirm.", true);
}

bool WipeEditor::IsAsking() const { return _confirmPanel && _confirmPanel->activeSelf(); }

void WipeEditor::Cancel() {
  if (_confirmPanel) _confirmPanel->SetActive(false);
  eng::Log::Info("Wipe cancelled; nothing is sent");
}

void WipeEditor::Confirm() {
  // Confirm hides the panel before it starts a request, so a second click ends here and sends
  // nothing more.
  if (!IsAsking()) return;
  if (!_askedUserId) {
    // A missing field counts as a wrong word. The panel stays open, so the word can be typed
    // again.
    if (!_confirmWordField || _confirmWordField->text() != kConfirmWord) {
      eng::Log::Warning(std::string("Type ") + kConfirmWord + " to wipe the whole database; nothing is sent");
      return;
    }
    _confirmPanel->SetActive(false);
    StartCoroutine(ClearAllProcess());
    return;
  }
  _confirmPanel->SetActive(false);
  StartCoroutine(ClearProcess(*_askedUserId));
}

// The id is copied, since another question may change _askedUserId while the request runs.
eng::Task WipeEditor::ClearProcess(std::string userId) {
  ClearUserRequest request{AdminLoginController::Token(), userId};
  // Logged before the record is moved into the post, and without the token.
  eng::Log::Info(AdminCall::WithoutToken(request));
  AdminCall::Outcome outcome;
  co_await AdminCall::Post("/utils/clearUser", std::move(request), outcome);
  if (!outcome.text.empty()) eng::Log::Info(outcome.text);
  if (outcome.ok) eng::Log::Info(userId + " wiped");
  // The list is loaded again even after a failed wipe, so the rows follow what the server reports.
  BeginListing();
}

eng::Task WipeEditor::ClearAllProcess() {
  ClearAllRequest request{AdminLoginController::Token()};
  eng::Log::Info("All wipe start");
  AdminCall::Outcome outcome;
  co_await AdminCall::Post("/utils/clearDBAdminOnly", std::move(request), outcome);
  if (outcome.ok) eng::Log::Info("All wiped");
  BeginListing();
}
