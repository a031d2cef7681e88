/*
 * Checks sliders, toggles, toggle groups and input fields through both of their entrances: setters
 * called from code and pointer input sent by UiDriver. Listeners collect the notifications, so the
 * tests see not just the final value but also how often, in what order and with what it was
 * reported. Setters ending in WithoutNotify change the state and leave those lists as they are.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_node.h"
#include "tests/support/ui_fixture.h"

namespace eng::testing {
namespace {
using namespace eng::ui;

class WidgetTest : public UiTest {};

TEST_F(WidgetTest, SliderClampsRoundsAndNotifies) {
  const float nan = std::nanf("");
  struct Step {
    const char* what;
    std::function<void(Slider&)> act;
    float value;
    std::vector<float> notified;
  };
  // The steps share one slider, so each starts from the value and range the one before it left,
  // and their order matters. By the whole-number steps the range is 6 to 10: 6.5 rounds to the
  // even 6, which is already the value, so nothing is notified. The last step gives 6 + 0.5 * 4 =
  // 8.
  const Step steps[] = {
      {"set inside the range", [](Slider& s) { s.SetValue(5.5f); }, 5.5f, {5.5f}},
      {"same value again", [](Slider& s) { s.SetValue(5.5f); }, 5.5f, {}},
      {"above max", [](Slider& s) { s.SetValue(12); }, 10, {10}},
      {"below min", [](Slider& s) { s.SetValue(-3); }, 0, {0}},
      {"NaN is ignored", [=](Slider& s) { s.SetValue(nan); }, 0, {}},
      {"without notify", [](Slider& s) { s.SetValueWithoutNotify(8); }, 8, {}},
      {"max shrinks below the value", [](Slider& s) { s.SetMaxValue(4); }, 4, {4}},
      {"max grows again", [](Slider& s) { s.SetMaxValue(10); }, 4, {}},
      {"min rises above the value", [](Slider& s) { s.SetMinValue(6); }, 6, {6}},
      {"NaN min is ignored", [=](Slider& s) { s.SetMinValue(nan); }, 6, {}},
      {"whole numbers round half to even", [](Slider& s) { s.SetWholeNumbers(true); s.SetValue(6.5f); }, 6, {}},
      {"whole numbers round", [](Slider& s) { s.SetValue(7.6f); }, 8, {8}},
      {"turning whole numbers on rounds the value",
       [](Slider& s) { s.SetWholeNumbers(false); s.SetValueWithoutNotify(8.7f); s.SetWholeNumbers(true); }, 9, {9}},
      {"normalized value", [](Slider& s) { s.SetNormalizedValue(0.5f); }, 8, {8}},
  };
  auto canvas = UiNode::CreateCanvas("Canvas");
  Slider* slider = canvas.Child("Slider").Add<Slider>();
  // Set before the listener is added, so that the setup can't appear among the notifications.
  slider->SetMaxValue(10);
  std::vector<float> notified;
  slider->onValueChanged.AddListener([&](float v) { notified.push_back(v); });
  for (const auto& s : steps) {
    // Each step is judged by its own notifications alone.
    notified.clear();
    s.act(*slider);
    EXPECT_EQ(slider->value(), s.value) << s.what;
    EXPECT_EQ(notified, s.notified) << s.what;
  }
}

TEST_F(WidgetTest, SliderFollowsThePointerAndDrivesItsFill) {
  auto canvas = UiNode::CreateCanvas("Canvas");
  auto node = canvas.Child("Slider").Anchors({0, 0}, {0, 0}).Pivot({0, 0}).Position({100, 100}).Size({400, 40});
  node.AddImage();
  auto fill = node.Child("Fill");
  auto* slider = node.Add<Slider>();
  slider->SetFillRect(fill.rect());
  UiDriver::ClickAt({200, 120});
  // The slider spans 100 to 500 across, so a click at 200 gives (200 - 100) / 400 = 0.25 in the
  // default range of 0 to 1. The fill shows the value through its right anchor.
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  EXPECT_FLOAT_EQ(fill.rect()->anchorMax().x, 0.25f);
  UiDriver::DragAt({200, 120}, {300, 0});
  EXPECT_FLOAT_EQ(slider->value(), 1);
  slider->SetInteractable(false);
  // This click gave 0.25 before; now that the slider is not interactable the value stays at 1.
  UiDriver::ClickAt({200, 120});
  EXPECT_FLOAT_EQ(slider->value(), 1);
}

TEST_F(WidgetTest, ToggleNotifiesUnlessToldNotTo) {
  auto canvas = UiNode::CreateCanvas("Canvas");
  auto node = canvas.Child("Toggle");
  node.AddImage();
  auto* check = node.Child("Check").AddImage();
  auto* toggle = node.Add<Toggle>();
  toggle->SetGraphic(check);
  std::vector<bool> notified;
  toggle->onValueChanged.AddListener([&](bool v) { notified.push_back(v); });
  toggle->SetIsOn(true);
  toggle->SetIsOn(true);
  toggle->SetIsOnWithoutNotify(false);
  // The graphic follows the state even when listeners are not told.
  EXPECT_FALSE(check->enabled());
  UiDriver::Click(node.object());
  // One entry from the first SetIsOn and one from the click. Setting the same state again and the
  // silent change add none.
  EXPECT_EQ(notified, (std::vector<bool>{true, true}));
  EXPECT_TRUE(check->enabled());
}

TEST_F(WidgetTest, ToggleGroupKeepsOneOn) {
  auto canvas = UiNode::CreateCanvas("Canvas");
  auto* group = canvas.Add<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::string log;
  for (int i = 0; i < 3; ++i) {
    // Spread 200 apart, so that a click on one toggle doesn't land on another.
    auto node = canvas.Child("T" + std::to_string(i)).Position({0, 200.0f * i});
    node.AddImage();
    auto* t = node.Add<Toggle>();
    t->SetGroup(group);
    t->onValueChanged.AddListener([&log, i](bool on) { log += std::to_string(i) + (on ? "+" : "-") + " "; });
    toggles.push_back(t);
  }
  toggles[0]->SetIsOn(true);
  toggles[2]->SetIsOn(true);
  // The group turns the old toggle off, and reports it, before the new one reports that it is on.
  EXPECT_EQ(log, "0+ 0- 2+ ");
  EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[2]});

  log.clear();
  // Neither a setter nor a click may leave the group with none on, and a refused change notifies
  // nobody.
  toggles[2]->SetIsOn(false);  // the last one on stays on
  UiDriver::Click(toggles[2]->gameObject());
  EXPECT_TRUE(toggles[2]->isOn());
  EXPECT_EQ(log, "");

  // From here on the last toggle may be turned off, and the same click that was refused works.
  group->SetAllowSwitchOff(true);
  UiDriver::Click(toggles[2]->gameObject());
  EXPECT_FALSE(group->AnyTogglesOn());
  EXPECT_EQ(log, "2- ");

  toggles[1]->SetIsOn(true);
  // A destroyed toggle that was on must no longer count for its group.
  Destroy(toggles[1]->gameObject());
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetTest, InputFieldEditsAndEnds) {
  auto canvas = UiNode::CreateCanvas("Canvas");
  auto node = canvas.Child("Name").Size({400, 80});
  node.AddImage();
  auto* label = node.Child("Text").Stretch().AddText("");
  auto* field = node.Add<InputField>();
  field->SetTextComponent(label);
  std::vector<std::string> changed, ended;
  field->onValueChanged.AddListener([&](const std::string& t) { changed.push_back(t); });
  field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });

  // The field has no focus yet, so this text is dropped and reaches neither the value nor the
  // listeners.
  field->TypeText("ignored");
  EXPECT_TRUE(UiDriver::Click(node.object()));
  EXPECT_TRUE(field->isFocused());
  field->TypeText("Al");
  field->TypeText("i");
  field->DeactivateInputField();
  // The second call finds the editing already over, so the end is reported once.
  field->DeactivateInputField();
  field->SetTextWithoutNotify("Bob");
  // Each notification carries the whole text so far, not just the part typed.
  EXPECT_EQ(changed, (std::vector<std::string>{"Al", "Ali"}));
  EXPECT_EQ(ended, (std::vector<std::string>{"Ali"}));
  // Read from what the node shows, so the label must follow a silent change too.
  EXPECT_EQ(UiDriver::ReadText(node.object()), "Bob");
}

}  // namespace
}  // namespace eng::testing
