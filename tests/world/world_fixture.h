#pragma once
// The authored city loaded as the scene, with no profile and no streets; a test fails for every error it
// logs without expecting it (_errors.Expect).
#include "core/account/login_controller.h"
#include "engine/core/engine.h"
#include "game/streets_controller.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/error_watch.h"
#include "tests/support/scene_builder.h"
#include "world/build_point.h"
#include "world/city_layout.h"
#include "world/house_cell.h"

namespace test {

class WorldSceneTest : public eng::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LoginController::LoginResponse = {};
    StreetsController::StreetsResponse = {};
    HouseCell::ClearRegistry();
    CityLayout::RegisterTemplates();
  }
  void LoadCity() {
    SceneBuilder().City().Load();
  }
  void TearDown() override {
    BuildPoint::ClearRegistries();
    HouseCell::ClearRegistry();
    EngineTest::TearDown();
    _errors.Check();
  }

  ErrorWatch _errors;
};

}  // namespace test
