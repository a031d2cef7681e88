/*
 * Builds the shared controls of the admin screens from a few nested helpers. Place does the
 * positioning for them, and the larger widgets are put together from the smaller ones. Objects are
 * named after their caption or label, and scripted clicks find them by those names, so changing a
 * caption also changes the path to its control.
 */
#include "admin/admin_widgets.h"

#include "admin/admin_menu.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/vertical_layout_group.h"

namespace admin_widgets {
using eng::Color;
using eng::ui::TextAnchor;
using eng::ui::UiNode;

// Anchors and pivot are all at the top-left corner, so the size extends right and down. The UI's y
// axis points up, hence the minus: y = 80 becomes -80.
UiNode Place(const UiNode& parent, const std::string& name, float x, float y, float width, float height) {
  return parent.Child(name).Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Position({x, -y}).Size({width, height});
}

eng::ui::Text* Label(const UiNode& parent, const std::string& text, float x, float y, float width, float height,
                     float fontSize, Color color) {
  eng::ui::Text* label = Place(parent, "Label", x, y, width, height).AddText(text, fontSize);
  label->SetAlignment(TextAnchor::MiddleLeft);
  // Markup in the text is shown as typed instead of being interpreted.
  label->SetRichText(false);
  label->SetColor(color);
  return label;
}

eng::ui::InputField* Field(const UiNode& parent, const std::string& caption, float x, float y, float width) {
  // The group is named by the caption and the box inside it "Field", which gives paths such as
  // "Cost/Field". It is 24 + 44 = 68 high.
  UiNode group = Place(parent, caption, x, y, width, kCaptionHeight + kFieldHeight);
  Label(group, caption, 0, 0, width, kCaptionHeight, 20, Color(0.6f, 0.62f, 0.7f, 1));
  return BareField(group, "Field", 0, kCaptionHeight, width);
}

eng::ui::InputField* BareField(const UiNode& parent, const std::string& name, float x, float y, float width,
                               float fontSize) {
  UiNode box = Place(parent, name, x, y, width, kFieldHeight);
  box.AddImage("", Color(0.05f, 0.05f, 0.07f, 1));
  auto* field = box.Add<eng::ui::InputField>();
  // On a stretched child the size is relative to the parent, so the text is 16 narrower than its
  // box.
  eng::ui::Text* text = box.Child("Text").Stretch().Size({-16, 0}).AddText("", fontSize);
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
  // An offset of 6 centers the 32 high box in the 44 high toggle.
  UiNode box = Place(node, "Box", 0, 6, 32, 32);
  box.AddImage("", Color(0.05f, 0.05f, 0.07f, 1));
  eng::ui::Image* check = box.Child("Check").Stretch().Size({-10, -10}).AddImage("", Color(0.95f, 0.6f, 0.2f, 1));
  auto* toggle = node.Add<eng::ui::Toggle>();
  toggle->SetGraphic(check);
  Label(node, label, 42, 0, 128, kFieldHeight, 22);
  return toggle;
}

UiNode TitleBar(UiNode root, const std::string& title) {
  root.AddImage("", Color(0.08f, 0.08f, 0.1f, 1));
  UiNode bar = Place(root, "TitleBar", 0, 0, kScreenWidth, kBarHeight);
  bar.AddImage("", Color(0.18f, 0.18f, 0.22f, 1));
  eng::ui::Button* menu = Button(bar, "Menu", 20, 16, 140, 48, Color(0.35f, 0.35f, 0.42f, 1));
  // The menu is looked up at click time, so the bar can be built before the menu exists.
  menu->onClick.AddPersistentListener([] {
    if (AdminMenu::Instance) AdminMenu::Instance->Back();
  });
  Label(bar, title, 190, 10, 600, 60, 36, Color(1, 0.82f, 0.35f, 1));
  return bar;
}

eng::Transform* RowList(UiNode root, const std::string& caption, float top, float height, float x, float width) {
  Label(root, caption, x, top, 600, 30, 24, Color(0.7f, 0.75f, 0.85f, 1));
  // The caption takes the first 32 of the given height: 560 leaves a view of 528.
  UiNode view = Place(root, caption + "List", x, top + 32, width, height - 32);
  view.AddImage("", Color(0, 0, 0, 0.25f));
  auto* scroll = view.Add<eng::ui::ScrollRect>();
  scroll->SetHorizontal(false);
  // Spans the view's width and hangs from its top edge, so added rows extend the content downward.
  UiNode rows = view.Child("Rows").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, 0});
  auto* layout = rows.Add<eng::ui::VerticalLayoutGroup>();
  layout->SetSpacing(8);
  layout->SetChildAlignment(TextAnchor::UpperLeft);
  layout->SetChildControlWidth(false);
  layout->SetChildControlHeight(false);
  // The content's height follows its rows: three rows of 84 with gaps of 8 need 268.
  rows.Add<eng::ui::ContentSizeFitter>()->SetVerticalFit(eng::ui::ContentSizeFitter::FitMode::PreferredSize);
  scroll->SetContent(rows.rect());
  scroll->SetViewport(view.rect());
  // Returns the scrolled content and not the view, since rows must be parented under the layout
  // group.
  return rows.object()->transform();
}

}  // namespace admin_widgets
