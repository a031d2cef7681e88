#pragma once
// Installs the game's racket and bank rules with the bank and mafia dialogs' character messages as the rules
// the city's reactions and markers ask for.
class RacketAndBankLinks {
 public:
  static void Install();
};
