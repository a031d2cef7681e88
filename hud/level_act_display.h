#pragma once
// One row of the next-level unlocks: a feature's picture and name.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

class LevelActDisplay : public eng::Component {
 public:
  void SetInfo(const std::string& sprite, const std::string& name);

  eng::Handle<eng::ui::Image> _image;
  eng::Handle<eng::ui::Text> _label;
};
