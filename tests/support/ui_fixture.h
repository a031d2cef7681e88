#pragma once
// Engine test fixture for UI tests: a 1080 x 1920 screen, no pointer held, no press in progress.
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/screen.h"
#include "tests/support/engine_fixture.h"

namespace eng::testing {

class UiTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ui::Screen::SetSize(1080, 1920);
    ui::PointerInput::Reset();
    ui::EventSystem::Reset();
    ui::EventSystem::SetDragThreshold(10);
  }
};

}  // namespace eng::testing
