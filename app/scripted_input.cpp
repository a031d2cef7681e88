/*
 * Plays a list of timed entries into the input system and the interface. Awake parses the setting
 * once; Update then counts frames after the network start-up and, for each entry, either runs a
 * named action, holds the mouse button or sets an axis. Actions look their objects up by name at
 * the moment they run, so an entry can refer to a window that an earlier one opened. A name that
 * cannot be found is logged where the lookup fails, and the script goes on.
 */
#include "app/scripted_input.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "core/account/network_controller.h"
#include "core/ui/abstract_window.h"
#include "core/ui/pop_up_layer_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/input/input.h"
#include "engine/ui/input_field.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_driver.h"
#include "engine/text/localization.h"
#include "engine/ui/rect_transform.h"
#include "tutorial/helper_controller.h"
#include "tutorial/tutor_pop_up_gesture.h"
#include "tutorial/tutor_pop_up_mask.h"
#include "world/dynamic_canvas_effect.h"

namespace {
bool IsAction(const std::string& name) {
  // These names take text as their value, which Parse keeps in target; any other name except Hold
  // is read as an axis with a number. A new action needs its name here and a branch in Act, whose
  // last lines handle Type.
  return name == "Click" || name == "Open" || name == "Type" || name == "Effect" || name == "Gesture" || name == "Mask";
}

// The shown object of that name, a window's first.
eng::GameObject* FindShown(const std::string& name) {
  // A match inside a window counts only while it is active in the hierarchy, so a hidden copy does
  // not win over a shown one in another window.
  for (AbstractWindow* window : eng::GameObject::FindObjectsOfType<AbstractWindow>())
    if (eng::GameObject* found = eng::ui::UiDriver::Find(window->gameObject(), name); found && found->activeInHierarchy())
      return found;
  return eng::GameObject::Find(name);
}

eng::Vector3 CentreOf(const eng::GameObject* object) {
  const eng::Vector2 centre = eng::ui::UiDriver::CenterOf(object);
  return {centre.x, centre.y, 0};
}

// The tutorials' gesture hint pointing at the object, or their mask framing it.
void ShowTutorialAid(const std::string& aid, const std::string& target) {
  eng::GameObject* object = FindShown(target);
  // Both aids need an interface rectangle, so an object without one is reported in the same way as
  // a missing one.
  auto* rect = object ? eng::ui::AsRect(object->transform()) : nullptr;
  if (!rect) {
    eng::Log::Warning("input.script: nothing named " + target + " to show the " + aid + " on");
    return;
  }
  const eng::Vector3 centre = CentreOf(object);
  if (aid == "Gesture") {
    PopUpLayerController::ShowWindow(TutorPopUpGesture::kWindowName, WindowAction<AbstractWindow>([centre](AbstractWindow* window) {
      if (auto* gesture = dynamic_cast<TutorPopUpGesture*>(window))
        gesture->Init(eng::Localization::Get("TutorPopUpGesture_ScriptedHint"), TutorPopUpGesture::GestureType::None, centre,
                      centre + eng::Vector3{0, 220, 0});
    }));
    return;
  }
  // The callback keeps a handle rather than a bare pointer and asks it for the rectangle only when
  // the window is there.
  eng::Handle<eng::ui::RectTransform> area(rect);
  PopUpLayerController::ShowWindow(TutorPopUpMask::kWindowName, WindowAction<AbstractWindow>([area](AbstractWindow* window) {
    if (auto* mask = dynamic_cast<TutorPopUpMask*>(window)) mask->Init(area.get(), false);
  }));
}
}  // namespace

std::vector<ScriptedInput::Entry> ScriptedInput::Parse(const std::string& script) {
  std::vector<Entry> entries;
  std::istringstream in(script);
  std::string item;
  while (std::getline(in, item, ';')) {
    if (item.empty()) continue;
    // The first dash and colon but the last equals sign are taken, so "30-40:Mouse
    // ScrollWheel=-40" splits into 30, 40, "Mouse ScrollWheel" and -40, the minus staying with the
    // value. A value can therefore contain dashes and colons, but neither "=" nor ";".
    const size_t dash = item.find('-'), colon = item.find(':'), equals = item.rfind('=');
    Entry e;
    char* end = nullptr;
    bool ok = dash != std::string::npos && colon != std::string::npos && equals != std::string::npos && dash < colon &&
              colon < equals;
    if (ok) {
      // atoi gives 0 for text that is no number, so only the order of the two frames is checked
      // further down.
      e.first = std::atoi(item.substr(0, dash).c_str());
      e.last = std::atoi(item.substr(dash + 1, colon - dash - 1).c_str());
      e.axis = item.substr(colon + 1, equals - colon - 1);
      const std::string value = item.substr(equals + 1);
      if (IsAction(e.axis)) {
        e.target = value;
        ok = !value.empty() && e.first <= e.last;
      } else if (e.axis == "Hold") {
        e.hold = true;
        ok = std::sscanf(value.c_str(), "%f,%f", &e.x, &e.y) == 2 && e.first <= e.last;
      } else {
        e.value = std::strtof(value.c_str(), &end);
        // The number has to fill the whole value: end must have moved from the start and reached
        // the terminator, so "8x" and an empty value are both refused.
        ok = !e.axis.empty() && end != value.c_str() && *end == '\0' && e.first <= e.last;
      }
    }
    if (!ok) {
      eng::Log::Error("input.script: cannot read \"" + item + "\" (expected FIRST-LAST:Axis=value)");
      continue;
    }
    entries.push_back(e);
  }
  return entries;
}

void ScriptedInput::Awake() { _entries = Parse(eng::Settings::Get("input.script", "")); }

void ScriptedInput::Update() {
  // Frames are not counted until the start-up is done, which keeps scripts independent of how long
  // it takes. The first counted frame is 1.
  if (!NetworkController::IsAlreadyInit()) return;
  ++_frame;
  for (const Entry& e : _entries) {
    if (!e.target.empty()) {
      // An action fires once, in its first frame; its last frame matters only to Gesture, whose
      // hand is placed again each frame below.
      if (_frame == e.first) Act(e.axis, e.target);
      // The hand of a gesture hint stays over its object while placed each frame.
      if (e.axis == "Gesture" && _frame >= e.first && _frame <= e.last)
        if (eng::GameObject* object = FindShown(e.target)) HelperController::SetHandPosition(CentreOf(object), false, false);
    } else if (e.hold) {
      // One extra frame sends the release: with 10-12 the button is down in frames 10, 11 and 12
      // and let go in 13, at the same point.
      if (_frame >= e.first && _frame <= e.last + 1) {
        eng::Input::SetMousePosition({e.x, e.y});
        eng::Input::SetMouseButton(0, _frame <= e.last);
      }
    } else if (_frame >= e.first && _frame <= e.last) {
      // Set anew in each frame of the range. Entries run in script order, so for overlapping
      // ranges on one axis the later entry is set last.
      eng::Input::SetAxis(e.axis, e.value);
    }
  }
}

void ScriptedInput::Act(const std::string& action, const std::string& target) {
  if (action == "Click") return Click(target);
  if (action == "Open") return PopUpLayerController::ShowWindow(target);
  if (action == "Gesture" || action == "Mask") return ShowTutorialAid(action, target);
  if (action == "Effect") {
    const eng::Vector3 centre{eng::ui::Screen::width() / 2.0f, eng::ui::Screen::height() / 2.0f, 0};
    return DynamicCanvasEffect::PlayInScreenSpace(target, centre, false);
  }
  // Only Type gets this far. It needs a field that already has the focus, usually from an earlier
  // Click entry.
  if (eng::ui::InputField* field = eng::ui::InputField::Focused()) return field->TypeText(target);
  eng::Log::Warning("input.script: no text field to type " + target + " into");
}

// A window whose button does not take the click is passed over and the next one is tried, so a
// covered or disabled button of the same name does not end the search. The warning comes only when
// the lookup outside the windows fails too.
void ScriptedInput::Click(const std::string& target) {
  for (AbstractWindow* window : eng::GameObject::FindObjectsOfType<AbstractWindow>())
    if (eng::GameObject* button = eng::ui::UiDriver::Find(window->gameObject(), target))
      if (eng::ui::UiDriver::Click(button)) return;
  // The city view's own controls (photo mode) belong to no window.
  if (eng::GameObject* control = eng::GameObject::Find(target); control && eng::ui::UiDriver::Click(control)) return;
  eng::Log::Warning("input.script: no button " + target + " to click");
}
