#pragma once
// Small builder for UI objects and window templates written in code:
//
//   auto canvas = UiNode::CreateCanvas("Canvas");
//   auto ok = canvas.Child("Ok").Anchors({0.5f, 0}, {0.5f, 0}).Position({0, 80}).Size({300, 90});
//   ok.AddImage("UI/ButtonGreen");
//   ok.Child("Label").Stretch().AddText("OK");
//   Button* button = ok.AddButton();
#include <functional>
#include <string>

#include "engine/core/resources.h"
#include "engine/math/color.h"
#include "engine/ui/rect_transform.h"
#include "engine/math/vector.h"

namespace eng {
class GameObject;
}

namespace eng::ui {

class Button;
class Image;

class Text;

class UiNode {
 public:
  // go must carry a RectTransform.
  explicit UiNode(GameObject& go);
  // A root object with a RectTransform and a Canvas.
  static UiNode CreateCanvas(std::string name, int sortingOrder = 0);

  // A new child with a RectTransform: centred anchors and pivot, 100 x 100, at the anchor.
  UiNode Child(std::string name) const;
  UiNode& Anchors(Vector2 min, Vector2 max);
  // Fills the parent: anchors 0..1, no size delta, no offset.
  UiNode& Stretch();
  UiNode& Pivot(Vector2 pivot);
  UiNode& Position(Vector2 anchored);
  UiNode& Size(Vector2 size);

  Image* AddImage(std::string sprite = {}, Color color = Color::white()) const;
  Text* AddText(std::string text, float fontSize = 36) const;
  // A button whose target graphic is the object's image, if it has one.
  Button* AddButton() const;
  template <class T, class... Args>
  T* Add(Args&&... args) const;

  GameObject* object() const { return _go; }
  RectTransform* rect() const { return _rect; }

 private:
  GameObject* _go;
  RectTransform* _rect;
};

// A template whose root object carries a RectTransform.
Template UiTemplate(std::string name, std::function<void(UiNode root)> build);

}  // namespace eng::ui

#include "engine/core/game_object.h"

template <class T, class... Args>
T* eng::ui::UiNode::Add(Args&&... args) const {
  return _go->AddComponent<T>(std::forward<Args>(args)...);
}
