/*
 * Places nodes and texts by their top left corner: Label goes through At, which negates top, so
 * callers count downwards from the parent's upper edge and a top of 160 becomes y = -160.
 */
#include "app/templates/sheet_layout.h"

namespace sheet_layout {

eng::ui::UiNode At(eng::ui::UiNode parent, const char* name, float x, float top, eng::Vector2 size) {
  return parent.Child(name).Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Position({x, -top}).Size(size);
}

eng::ui::Text* Label(eng::ui::UiNode parent, const char* name, float x, float top, float width, const std::string& text,
                     float size, eng::ui::TextAnchor align, eng::Color color, float height) {
  eng::ui::Text* label = At(parent, name, x, top, {width, height}).AddText(text, size);
  label->SetAlignment(align);
  label->SetColor(color);
  return label;
}

}  // namespace sheet_layout
