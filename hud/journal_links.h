#pragma once
// Installs the game's journal and rating-board calls as the main HUD's journal calls.
class JournalLinks {
 public:
  static void Install();
};
