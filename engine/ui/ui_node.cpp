/*
 * Builds UI object trees in code on top of GameObject and RectTransform. CreateCanvas, Child and
 * UiTemplate get their objects from CreateRectObject, so each starts with a RectTransform. A
 * UiNode is just a pair of pointers to the object and its rect: copying it copies no object. The
 * layout setters return the node for chaining, while the Add methods end a chain by returning the
 * new component.
 */
#include "engine/ui/ui_node.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace eng::ui {
namespace {
GameObject* CreateRectObject(std::string name, Transform* parent) {
  // The static_cast below relies on this Create<RectTransform>; the UiNode constructor, which may
  // be handed any object, checks with dynamic_cast instead.
  GameObject* go = GameObject::Create<RectTransform>(std::move(name), parent);
  static_cast<RectTransform*>(go->transform())->Apply();
  return go;
}
}  // namespace

UiNode::UiNode(GameObject& go) : _go(&go), _rect(dynamic_cast<RectTransform*>(go.transform())) {
  // Without a RectTransform the node still works for adding components, but the layout setters
  // become no-ops because _rect stays null.
  if (!_rect) Log::Error("UI object '" + go.name() + "' has no RectTransform.");
}

UiNode UiNode::CreateCanvas(std::string name, int sortingOrder) {
  GameObject* go = CreateRectObject(std::move(name), nullptr);
  go->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
  return UiNode(*go);
}

UiNode UiNode::Child(std::string name) const { return UiNode(*CreateRectObject(std::move(name), _go->transform())); }

UiNode& UiNode::Anchors(Vector2 min, Vector2 max) {
  if (_rect) _rect->SetAnchors(min, max);
  return *this;
}

UiNode& UiNode::Stretch() {
  if (_rect) {
    // Anchors on opposite corners make the size delta relative to the parent's size, so a zero
    // delta in a 300 x 90 parent gives 300 x 90.
    _rect->SetAnchors({0, 0}, {1, 1});
    _rect->SetSizeDelta({0, 0});
    _rect->SetAnchoredPosition({0, 0});
  }
  return *this;
}

UiNode& UiNode::Pivot(Vector2 pivot) {
  if (_rect) _rect->SetPivot(pivot);
  return *this;
}

UiNode& UiNode::Position(Vector2 anchored) {
  if (_rect) _rect->SetAnchoredPosition(anchored);
  return *this;
}

UiNode& UiNode::Size(Vector2 size) {
  if (_rect) _rect->SetSizeDelta(size);
  return *this;
}

Image* UiNode::AddImage(std::string sprite, Color color) const {
  auto* image = _go->AddComponent<Image>();
  image->SetSprite(std::move(sprite));
  image->SetColor(color);
  return image;
}

Text* UiNode::AddText(std::string text, float fontSize) const {
  auto* label = _go->AddComponent<Text>();
  label->SetText(std::move(text));
  label->SetFontSize(fontSize);
  return label;
}

Button* UiNode::AddButton() const {
  auto* button = _go->AddComponent<Button>();
  // The image is looked up once, now: call AddImage before AddButton, or the new image is not made
  // the target.
  button->SetTargetGraphic(_go->GetComponent<Image>());
  return button;
}

Template UiTemplate(std::string name, std::function<void(UiNode root)> build) {
  Template tpl;
  tpl.name = std::move(name);
  // The builder is moved into the closure, so the template can outlive this call; it sees a UiNode
  // instead of the bare root.
  tpl.build = [build = std::move(build)](GameObject& root) { build(UiNode(root)); };
  tpl.createRoot = CreateRectObject;
  return tpl;
}

}  // namespace eng::ui
