#pragma once
// The racket and bank rules and the bank's and the racket's character messages that the city's reactions to
// server events and the markers ask for, provided above the city. Each rule not overridden is skipped with an info line; the finished deposits
// then sum to 0.
#include <cstdint>
#include <string>

#include "core/ui/window_action.h"
#include "engine/core/installable.h"

class RacketAndBankRules : public eng::Installable<RacketAndBankRules> {
 public:
  virtual ~RacketAndBankRules() = default;

  virtual bool IsPlayerRacketable();
  virtual bool HaveReadyDeposits();
  virtual int64_t GetFinishedDepositSum();
  // The character message of a case on the pop-up layer; onClick joins its OK button (after the closing),
  // addToOk true adds it after the case is written, false passes it to the case's Init.
  virtual void ShowBankMessage(const std::string& caseName, int64_t amount, Callback onClick, bool addToOk);
  // The racket's character message of a case on the pop-up layer, without a click action.
  virtual void ShowRacketMessage(const std::string& caseName, int64_t amount);
};
