#pragma once
// The onboarding against the local game server played with the mouse and wheel, fed through the platform's
// input as a player's device feeds it: presses, drags and notches where no window covers the map.
#include <chrono>
#include <functional>
#include <string>

#include "app/input_axes.h"
#include "engine/input/input.h"
#include "engine/platform/input_feed.h"
#include "engine/ui/event_system.h"
#include "engine/ui/screen.h"
#include "tests/onboarding_e2e/onboarding_e2e_fixture.h"
#include "tutorial/tutor_pop_up_gesture.h"

namespace test {

class TouchOnboardingE2E : public OnboardingE2E {
 protected:
  void SetUp() override {
    OnboardingE2E::SetUp();
    eng::Input::Install();
    _feed.SetSizes(eng::ui::Screen::width(), eng::ui::Screen::height(), eng::ui::Screen::width(), eng::ui::Screen::height());
  }

  // Hands one event to the client and runs a frame.
  void Feed(const SDL_Event& e) {
    _feed.Handle(e);
    _feed.Flush();
    Frames(1);
  }
  void Mouse(Uint32 type, eng::Vector2 at) {
    SDL_Event e{};
    e.type = type;
    const int x = static_cast<int>(at.x), y = static_cast<int>(eng::ui::Screen::height() - at.y);  // rows count down
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    Feed(e);
  }
  // The first point of the city, from that share of the screen's height upwards, that no window covers.
  static eng::Vector2 OpenCity(float heightShare = 0.3f) {
    eng::Vector2 city{eng::ui::Screen::width() * 0.5f, eng::ui::Screen::height() * heightShare};
    while (city.y < eng::ui::Screen::height() && eng::ui::EventSystem::Raycast(city)) city.y += 10;
    return city;
  }
  // A press at from, moves sideways by way in that many steps, and the release.
  void Drag(eng::Vector2 from, float way, int moves) {
    Mouse(SDL_MOUSEBUTTONDOWN, from);
    for (int i = 1; i <= moves; ++i) Mouse(SDL_MOUSEMOTION, from + eng::Vector2{way * static_cast<float>(i) / static_cast<float>(moves), 0});
    Mouse(SDL_MOUSEBUTTONUP, from + eng::Vector2{way, 0});
  }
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
      SDL_Event e{};
      e.type = SDL_MOUSEWHEEL;
      e.wheel.preciseY = e.wheel.y = notch % 60 < 30 ? 1 : -1;
      Feed(e);
      if (pause > 0ms && notch % 30 == 29) Wait(pause);
    }
  }
  static bool HintShown(const std::string& text) {
    return RunUntil([&text] { return TutorPopUpGesture::Instance && TutorPopUpGesture::Instance->_messageTextArea->text() == text; }, 15s);
  }

  eng::platform::InputFeed _feed{GameInputAxes()};
};

}  // namespace test
