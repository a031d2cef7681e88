#pragma once
// The character message of the mafia: the message dialog that also shows the mafia's share of the amount.
#include <cstdint>
#include <functional>

#include "screens/bank_dialog.h"

class MafiaDialog : public BankDialog {
 public:
  static constexpr const char* kClassName = "MafiaDialog";

  // The mafia's share of an amount; the racket rules set it, until then the share reads 0 and is logged once.
  static std::function<int64_t(int64_t sum)> GetMafiaPart;
  static void UseStandInShare();

  void Init(const Case& customCase, Callback onClick, int64_t amount) override;
  using BankDialog::Init;

  eng::Handle<eng::ui::Text> _mafiaTax;  // set by the template
};
