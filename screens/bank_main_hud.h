#pragma once
// The bank window ("BankMainHUD", main layer): the open-account button, the account's name and, for the first
// deposit of the profile, its type, growth, amount, payout and progress, or the collect button once its term
// is over. It fills itself when shown and whenever the profile's deposits change.
#include <optional>
#include <string>

#include "core/account/login_controller.h"
#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"

namespace eng {
class GameObject;
}  // namespace eng
namespace eng::ui {
class Button;
class Slider;
class Text;
}  // namespace eng::ui
class SwipeHider;

class BankMainHUD : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "BankMainHUD";
  static constexpr const char* _prefsKey = "BankAccount";
  static constexpr const char* _lawAndOrderPerkId = "0b6a9131-0252-4375-a455-c0e35136d618";
  using Deposit = LoginController::Response::Data::Deposit;

  static inline eng::Handle<BankMainHUD> Instance;

  BankMainHUD() { _ticks = true; }

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // One of three looks: no account, an account without deposit, the first deposit.
  void Init();
  static bool HaveAccount();
  static int DepositsCount();
  // Shows the building store filtered on the law-and-order perk.
  static void GoToStore();

  // "BankMainHUD_Growth", a blank, the interest ("#.#") and "%".
  static std::string GrowthText(int interest);
  // The term's first part: whole days with dayWord, else the first non-zero of hours, minutes, seconds.
  static std::string TermText(int64_t term, const std::string& dayWord);
  // The elapsed part of the term at server time now; a term of 0 is over at once.
  static float Progress(const Deposit& deposit, int64_t now);

  // Set by the template.
  eng::Handle<SwipeHider> _hider;
  eng::Handle<eng::ui::Button> _hideButton;
  eng::Handle<eng::ui::Button> _createAccount;
  eng::Handle<eng::ui::Text> _playerName;
  eng::Handle<eng::GameObject> _createDepositGroup;
  eng::Handle<eng::ui::Button> _createDeposit;
  eng::Handle<eng::GameObject> _depositGroup;
  eng::Handle<eng::ui::Text> _growth;
  eng::Handle<eng::ui::Text> __depositType;
  eng::Handle<eng::ui::Text> _depositedValue;
  eng::Handle<eng::ui::Text> _expectedReturnValue;
  eng::Handle<eng::GameObject> _progressGroup;
  eng::Handle<eng::ui::Slider> _progressSlider;
  eng::Handle<eng::ui::Text> _progressTime;
  eng::Handle<eng::ui::Button> _closeDeposit;
  eng::Handle<eng::ui::Button> _goToStore;

 private:
  void Collect();

  std::optional<Deposit> _currentDeposit;
  bool _collecting = false;
};
