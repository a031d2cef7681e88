#pragma once
// Test fixture that starts every test from an empty scene at frame 0 and drives frames by hand.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace eng::testing {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::ResetForTests(); }
  void TearDown() override { Engine::ResetForTests(); }

  static void Frames(int n, double delta = 1.0 / 60) {
    for (int i = 0; i < n; ++i) Engine::Frame(delta);
  }
};

}  // namespace eng::testing
