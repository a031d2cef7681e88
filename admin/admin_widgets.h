#pragma once
// The look of the admin screens at the 1920 x 1080 reference size: captioned text fields, buttons,
// toggles and labels placed from the top-left corner of their parent, the title bar and the row lists.
#include <string>

#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_node.h"

namespace admin_widgets {

inline constexpr float kScreenWidth = 1920;
inline constexpr float kBarHeight = 80;
inline constexpr float kFieldHeight = 44;
inline constexpr float kCaptionHeight = 24;

// A child placed at (x, y) from the parent's top-left corner.
eng::ui::UiNode Place(const eng::ui::UiNode& parent, const std::string& name, float x, float y, float width,
                      float height);
eng::ui::Text* Label(const eng::ui::UiNode& parent, const std::string& text, float x, float y, float width,
                     float height, float fontSize = 24, eng::Color color = eng::Color(0.85f, 0.85f, 0.9f, 1));
// A text field without a caption, named name.
eng::ui::InputField* BareField(const eng::ui::UiNode& parent, const std::string& name, float x, float y, float width,
                               float fontSize = 24);
// A text field with its caption above it, both under one object (the field's parent) named by the caption;
// the field's top is kCaptionHeight below y.
eng::ui::InputField* Field(const eng::ui::UiNode& parent, const std::string& caption, float x, float y,
                           float width);
eng::ui::Button* Button(const eng::ui::UiNode& parent, const std::string& label, float x, float y, float width,
                        float height, eng::Color color = eng::Color(0.25f, 0.5f, 0.8f, 1),
                        eng::ui::Text** labelOut = nullptr);
eng::ui::Toggle* Toggle(const eng::ui::UiNode& parent, const std::string& label, float x, float y);

// A screen's background and title bar; the bar's menu button goes back to the menu.
eng::ui::UiNode TitleBar(eng::ui::UiNode root, const std::string& title);
// A vertical list of rows between top and top + height, with its caption above; the rows' parent.
eng::Transform* RowList(eng::ui::UiNode root, const std::string& caption, float top, float height, float x = 20,
                        float width = kScreenWidth - 40);

}  // namespace admin_widgets
