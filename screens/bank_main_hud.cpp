/*
 * Shows the player's bank account and first deposit, and collects that deposit when it is over.
 * Show and the deposit-change event both lead to Init, which picks the look, copies the first
 * deposit into _currentDeposit and rebinds the buttons. Update then works from that copy, moving
 * the progress and swapping it for the collect button. Collect sends the request and comes back to
 * Init once the answer arrives.
 */
#include "screens/bank_main_hud.h"

#include <algorithm>

#include "ambience/shared_sound_controller.h"
#include "core/ui/main_layer_controller.h"
#include "core/ui/swipe_hider.h"
#include "core/util/extentions.h"
#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/text/localization.h"
#include "engine/text/number_format.h"
#include "engine/text/rich_text_escape.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/bank_deposits_controller.h"
#include "hud/main_building_hud.h"
#include "screens/bank_new_deposit_hud.h"

namespace {
void ShowMainHud() { MainLayerController::ShowWindow("MainHUD"); }

const std::vector<BankMainHUD::Deposit>& Deposits() {
  // A lasting empty list, so that a reference can be returned even when the profile has no deposit
  // list.
  static const std::vector<BankMainHUD::Deposit> none;
  const auto& deposits = LoginController::LoginResponse.data.deposits;
  return deposits ? *deposits : none;
}

void SetActive(const eng::Handle<eng::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}
void SetActive(eng::Component* component, bool on) {
  if (component) component->gameObject()->SetActive(on);
}
}  // namespace

void BankMainHUD::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  Instance = this;
  if (_hideButton) {
    _hideButton->onClick.RemoveAllListeners();
    _hideButton->onClick.AddListener(ShowMainHud);
  }
  if (_hider) {
    _hider->OnPressed.RemoveAll();
    _hider->OnPressed.Add(ShowMainHud);
  }
  Init();
}

void BankMainHUD::Hide(Callback onDone) {
  // Leaves Instance alone if another window has taken it over in the meantime.
  if (Instance.get() == this) Instance = nullptr;
  AbstractWindow::Hide(std::move(onDone));
}

// Subscribed under this as the key, which OnDisable uses to remove it; a disabled window gets no
// refresh.
void BankMainHUD::OnEnable() { LoginController::OnDepositsChanged.Add(this, [this] { Init(); }); }

void BankMainHUD::OnDisable() { LoginController::OnDepositsChanged.Remove(this); }

// Opening an account only sets a key in the local preferences. A profile with deposits counts as
// having an account even without that key, so the deposit group and the open-account button do not
// show together.
bool BankMainHUD::HaveAccount() { return !Deposits().empty() || eng::PlayerPrefs::HasKey(_prefsKey); }

int BankMainHUD::DepositsCount() { return static_cast<int>(Deposits().size()); }

void BankMainHUD::GoToStore() {
  MainLayerController::ShowWindow<MainBuildingHUD>([](MainBuildingHUD* store) {
    if (store) store->ForcedPerkSet(_lawAndOrderPerkId, false);
  });
}

std::string BankMainHUD::GrowthText(int interest) {
  return eng::Localization::Get("BankMainHUD_Growth") + " " + eng::NumberFormat::Format(interest, "#.#") + "%";
}

std::string BankMainHUD::TermText(int64_t term, const std::string& dayWord) {
  return Extentions::ToShortForm(eng::TimeSpan::FromSeconds(static_cast<double>(term)), 1, dayWord, "h ", "m ", "s ",
                                 true);
}

// The start is finish - term, so the elapsed time is term + now - finish. With term 100, finish
// 1000 and now 925 that is 25, giving 0.25. The clamp holds the result at 0 before the start and
// at 1 after the finish, and the check on term avoids a division by zero.
float BankMainHUD::Progress(const Deposit& deposit, int64_t now) {
  if (deposit.term <= 0) return 1;
  return std::clamp(static_cast<float>(deposit.term + now - deposit.finish) / static_cast<float>(deposit.term), 0.0f, 1.0f);
}

// Can run repeatedly: each button drops its old listeners before getting a new one, so one press
// does not act several times.
void BankMainHUD::Init() {
  const bool account = HaveAccount();
  SetActive(_createAccount.get(), !account);
  SetActive(_playerName.get(), account);
  if (_createAccount) {
    _createAccount->onClick.RemoveAllListeners();
    _createAccount->onClick.AddListener([this] {
      SharedSoundController::Play("OpenBankAccount");
      eng::PlayerPrefs::SetInt(_prefsKey, 1);
      Init();
    });
  }
  if (_playerName)
    _playerName->SetText(eng::EscapeRichText(LoginController::LoginResponse.data.name) + " " +
                         eng::Localization::Get("BankMainHUD_Account"));

  const std::vector<Deposit>& deposits = Deposits();
  SetActive(_createDepositGroup, account && deposits.empty());
  if (_createDeposit) {
    _createDeposit->onClick.RemoveAllListeners();
    _createDeposit->onClick.AddListener([] { MainLayerController::ShowWindow<BankNewDepositHUD>(); });
  }
  SetActive(_depositGroup, !deposits.empty());
  // Emptied first, so that without deposits Update and Collect return early instead of using the
  // previous deposit.
  _currentDeposit.reset();
  if (!deposits.empty()) {
    const Deposit& deposit = deposits.front();
    _currentDeposit = deposit;
    if (_growth) _growth->SetText(GrowthText(deposit.interest));
    if (__depositType)
      __depositType->SetText(TermText(deposit.term, "Day") + " " + eng::Localization::Get("BankMainHUD_DepositType"));
    if (_depositedValue) _depositedValue->SetText(Extentions::Space(deposit.amount, false) + "<sprite=4>");
    if (_expectedReturnValue)
      _expectedReturnValue->SetText(Extentions::Space(deposit.GetResultAmount(), false) + "<sprite=4>");
  }
  if (_closeDeposit) {
    _closeDeposit->onClick.RemoveAllListeners();
    _closeDeposit->onClick.AddListener([this] { Collect(); });
    // A deposit change can run Init while a collect request is still out; the button then has to
    // stay off.
    _closeDeposit->SetInteractable(!_collecting);
  }
  if (_goToStore) {
    _goToStore->onClick.RemoveAllListeners();
    _goToStore->onClick.AddListener(GoToStore);
  }
  Update();
}

void BankMainHUD::Collect() {
  if (!_currentDeposit || _collecting) return;
  _collecting = true;
  if (_closeDeposit) _closeDeposit->SetInteractable(false);
  eng::Handle<BankMainHUD> self(this);
  // Shared by success and failure. _collecting must be cleared before Init, which sets the button
  // from it; the other way round the button would stay disabled. The handle check covers a window
  // destroyed before the answer.
  auto answered = [self] {
    if (!self) return;
    self->_collecting = false;
    self->Init();
  };
  BankDepositsController::DepositApply(
      _currentDeposit->_id, [answered](const LoginController::Response&) { answered(); }, answered);
}

void BankMainHUD::Update() {
  if (!_currentDeposit) return;
  const int64_t now = LoginController::GetServerEstimatedTime();
  // The comparison is strict: at now equal to finish the slider is full and the time left is 0,
  // but the button waits for the next second unless the deposit is already marked finished.
  const bool ready = _currentDeposit->finish < now || _currentDeposit->finished;
  SetActive(_progressGroup, !ready);
  SetActive(_closeDeposit.get(), ready);
  if (_progressSlider) _progressSlider->SetValue(Progress(*_currentDeposit, now));
  if (_progressTime) {
    // Held at 0, since finish - now turns negative once the term is over.
    const int64_t left = std::max<int64_t>(0, _currentDeposit->finish - now);
    _progressTime->SetText(Extentions::ToShortForm(eng::TimeSpan::FromSeconds(static_cast<double>(left)), 4, "d ", ":",
                                                   ":", "", false));
  }
}
