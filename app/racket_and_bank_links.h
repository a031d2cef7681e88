#pragma once
// Installs the game's racket and bank rules with the bank dialog's character messages as the rules the
// city's reactions ask for.
class RacketAndBankLinks {
 public:
  static void Install();
};
