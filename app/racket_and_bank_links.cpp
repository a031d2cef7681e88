/*
 * Connects the city's racket and bank questions to the game controllers and its messages to the
 * character dialogs. The calls are forwarded without keeping any state, and Install passes a
 * pointer to a static object, which therefore stays valid for the rest of the run.
 */
#include "app/racket_and_bank_links.h"

#include "game/bank_deposits_controller.h"
#include "game/racket_controller.h"
#include "screens/bank_dialog.h"
#include "screens/mafia_dialog.h"
#include "world/racket_and_bank_rules.h"

namespace {
class GameRacketAndBankRules : public RacketAndBankRules {
 public:
  bool IsPlayerRacketable() override { return RacketController::IsPalyerRacketable(); }
  bool HaveReadyDeposits() override { return BankDepositsController::HaveReadyDeposits(); }
  int64_t GetFinishedDepositSum() override { return BankDepositsController::GetFinnisedDepositSum(); }
  void ShowBankMessage(const std::string& caseName, int64_t amount, Callback onClick, bool addToOk) override {
    BankDialog::ShowBankCase(caseName, amount, std::move(onClick), addToOk);
  }
  void ShowRacketMessage(const std::string& caseName, int64_t amount) override {
    // Goes through BankDialog's case display with MafiaDialog as the window type, with an empty
    // click callback.
    BankDialog::ShowCase<MafiaDialog>(caseName, amount, {}, false);
  }
};
}  // namespace

void RacketAndBankLinks::Install() {
  static GameRacketAndBankRules rules;
  RacketAndBankRules::Install(&rules);
}
