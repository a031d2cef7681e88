#pragma once
// The property pager of a building-type row: one named coefficient at a time, with previous and next, a
// remove and an add button. Without all six controls it stays off and passes the type's own map through.
// The index stays within the properties.
#include <map>
#include <string>
#include <vector>

#include "admin/build_editor.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

class BuildsEditorProperties {
 public:
  struct Property {
    std::string name;
    double value = 0;
  };

  void Init(const BuildEditor::BuildType& buildType);
  void ChangeIndex(int delta);
  // Once a frame, from the row: the label, and the shown property takes the fields' name and number.
  void Step();
  // The properties in order, or the type's own map while off; none when two share a name.
  bool GetProperties(std::map<std::string, double>& out) const;

  eng::Handle<eng::ui::Text> _propertieslabel;
  eng::Handle<eng::ui::Button> _prevButton, _nextButton, _removeButton, _addButton;
  eng::Handle<eng::ui::InputField> _propertyName, _propertyCount;

 private:
  void Show();

  std::vector<Property> _properties;
  int _current = 0;
  bool _init = false;
  BuildEditor::BuildType _buildType;
};
