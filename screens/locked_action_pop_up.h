#pragma once
// The notice that a feature opens only at a higher player level: a character message template of its own,
// whose amount is the level.
#include "screens/bank_dialog.h"

class LockedActionPopUp : public BankDialog {
 public:
  static constexpr const char* kClassName = "LockedActionPopUp";
};
