#pragma once
// The fence of a street.
class TestBorderCreator {
 public:
  // Hook run after segment openings and building placements; it changes nothing.
  static void CheckAll() {}
};
