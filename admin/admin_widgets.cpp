#include "admin/admin_widgets.h"

#include "engine/ui/image.h"

namespace admin_widgets {
using eng::Color;
using eng::ui::TextAnchor;
using eng::ui::UiNode;

UiNode Place(const UiNode& parent, const std::string& name, float x, float y, float width, float height) {
  return parent.Child(name).Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Position({x, -y}).Size({width, height});
}

eng::ui::Text* Label(const UiNode& parent, const std::string& text, float x, float y, float width, float height,
                     float fontSize, Color color) {
  eng::ui::Text* label = Place(parent, "Label", x, y, width, height).AddText(text, fontSize);
  label->SetAlignment(TextAnchor::MiddleLeft);
  label->SetRichText(false);
  label->SetColor(color);
  return label;
}

eng::ui::InputField* Field(const UiNode& parent, const std::string& caption, float x, float y, float width) {
  UiNode group = Place(parent, caption, x, y, width, kCaptionHeight + kFieldHeight);
  Label(group, caption, 0, 0, width, kCaptionHeight, 20, Color(0.6f, 0.62f, 0.7f, 1));
  UiNode box = Place(group, "Field", 0, kCaptionHeight, width, kFieldHeight);
  box.AddImage("", Color(0.05f, 0.05f, 0.07f, 1));
  auto* field = box.Add<eng::ui::InputField>();
  eng::ui::Text* text = box.Child("Text").Stretch().Size({-16, 0}).AddText("", 24);
  text->SetAlignment(TextAnchor::MiddleLeft);
  text->SetRichText(false);
  field->SetTextComponent(text);
  return field;
}

eng::ui::Button* Button(const UiNode& parent, const std::string& label, float x, float y, float width, float height,
                        Color color, eng::ui::Text** labelOut) {
  UiNode node = Place(parent, label, x, y, width, height);
  node.AddImage("", color);
  eng::ui::Button* button = node.AddButton();
  eng::ui::Text* text = node.Child("Label").Stretch().AddText(label, 24);
  text->SetAlignment(TextAnchor::MiddleCenter);
  text->SetRichText(false);
  if (labelOut) *labelOut = text;
  return button;
}

eng::ui::Toggle* Toggle(const UiNode& parent, const std::string& label, float x, float y) {
  UiNode node = Place(parent, label, x, y, 170, kFieldHeight);
  UiNode box = Place(node, "Box", 0, 6, 32, 32);
  box.AddImage("", Color(0.05f, 0.05f, 0.07f, 1));
  eng::ui::Image* check = box.Child("Check").Stretch().Size({-10, -10}).AddImage("", Color(0.95f, 0.6f, 0.2f, 1));
  auto* toggle = node.Add<eng::ui::Toggle>();
  toggle->SetGraphic(check);
  Label(node, label, 42, 0, 128, kFieldHeight, 22);
  return toggle;
}

}  // namespace admin_widgets
