/*
 * Default answers while no other rules are installed: the yes-or-no rules log a skip and say no,
 * the messages log and drop their arguments, onClick included, and the deposit sum is a silent 0.
 */
#include "world/racket_and_bank_rules.h"

#include "world/reaction_skips.h"

bool RacketAndBankRules::IsPlayerRacketable() {
  SkipReactionPart("the racket warning");
  return false;
}

bool RacketAndBankRules::HaveReadyDeposits() {
  SkipReactionPart("the finished deposits");
  return false;
}

int64_t RacketAndBankRules::GetFinishedDepositSum() { return 0; }

void RacketAndBankRules::ShowBankMessage(const std::string&, int64_t, Callback, bool) {
  SkipReactionPart("the character message");
}

void RacketAndBankRules::ShowRacketMessage(const std::string&, int64_t) { SkipReactionPart("the racket message"); }
