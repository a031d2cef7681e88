#pragma once
// The onboarding against the local game server played with the mouse and wheel: drags and notches where no
// window covers the map.
#include <chrono>
#include <functional>
#include <string>

#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/screen.h"
#include "tests/onboarding_e2e/onboarding_e2e_fixture.h"
#include "tests/support/pointer_feed.h"
#include "tutorial/tutor_pop_up_gesture.h"

namespace test {

class TouchOnboardingE2E : public OnboardingE2E {
 protected:
  void SetUp() override {
    OnboardingE2E::SetUp();
    eng::Input::Install();
    _pointer.FitScreen();
  }

  void Mouse(Uint32 type, eng::Vector2 at) { _pointer.Mouse(type, at); }
  // The first point of the city, from that share of the screen's height upwards, that no window covers.
  static eng::Vector2 OpenCity(float heightShare = 0.3f) {
    eng::Vector2 city{eng::ui::Screen::width() * 0.5f, eng::ui::Screen::height() * heightShare};
    while (city.y < eng::ui::Screen::height() && eng::ui::EventSystem::Raycast(city)) city.y += 10;
    return city;
  }
  // A press at from, moves sideways by way in that many steps, and the release.
  void Drag(eng::Vector2 from, float way, int moves) { _pointer.Drag(from, {way, 0}, moves); }
  // Drags the open city back and forth, a third of the screen each way, until done (at most 20 drags),
  // waiting pause after each.
  void DragUntil(const std::function<bool()>& done, std::chrono::milliseconds pause = 0ms) {
    for (int drag = 0; drag < 20 && !done(); ++drag) {
      Drag(OpenCity(), (drag % 2 ? -1.0f : 1.0f) * eng::ui::Screen::width() * 0.3f, 12);
      if (pause > 0ms) Wait(pause);
    }
  }
  // Turns the wheel a notch a frame, 30 in and 30 out, until done (at most 600 notches), waiting pause after
  // each 30.
  void WheelUntil(const std::function<bool()>& done, std::chrono::milliseconds pause = 0ms) {
    for (int notch = 0; notch < 600 && !done(); ++notch) {
      _pointer.Wheel(notch % 60 < 30 ? 1 : -1);
      if (pause > 0ms && notch % 30 == 29) Wait(pause);
    }
  }
  static bool HintShown(const std::string& text) {
    return RunUntil([&text] { return TutorPopUpGesture::Instance && TutorPopUpGesture::Instance->_messageTextArea->text() == text; }, 15s);
  }

  PointerFeed _pointer;
};

}  // namespace test
