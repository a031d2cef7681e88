#pragma once
// Fills the main HUD's journal and rating-board slots with the game's calls.
class JournalLinks {
 public:
  static void Install();
};
