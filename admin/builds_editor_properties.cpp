/*
 * Edits a list of name and number pairs through one pair of input fields. Show copies the current
 * property into the fields and Step copies the fields back, so a change of _current must be
 * followed by Show before the next Step; otherwise the old text would overwrite the newly chosen
 * property. As a list, unlike a map, it can hold equal names while they are being edited, and
 * GetProperties refuses them at the end.
 */
#include "admin/builds_editor_properties.h"

#include <algorithm>

#include "admin/admin_numbers.h"
#include "engine/core/log.h"

void BuildsEditorProperties::Init(const BuildEditor::BuildType& buildType) {
  // Stored before the check for missing controls, since GetProperties returns this copy's map
  // while the pager is off.
  _buildType = buildType;
  if (!_prevButton || !_nextButton || !_removeButton || !_addButton || !_propertyName || !_propertyCount) return;
  _current = 0;
  _properties.clear();
  for (const auto& [name, value] : buildType.properties) _properties.push_back({name, value});
  _prevButton->onClick.RemoveAllListeners();
  _prevButton->onClick.AddListener([this] { ChangeIndex(-1); });
  _nextButton->onClick.RemoveAllListeners();
  _nextButton->onClick.AddListener([this] { ChangeIndex(1); });
  _removeButton->onClick.RemoveAllListeners();
  _removeButton->onClick.AddListener([this] {
    // The next property moves into the freed place. Removing index 2 of 3 leaves the index past
    // the end, and ChangeIndex(0) clamps it to 1.
    if (_current < static_cast<int>(_properties.size())) _properties.erase(_properties.begin() + _current);
    ChangeIndex(0);
  });
  _addButton->onClick.RemoveAllListeners();
  _addButton->onClick.AddListener([this] {
    _properties.push_back({"new", 0});
    // The clamp cuts this large step down to the last index, where the new property is.
    ChangeIndex(9999);
  });
  _init = true;
  Show();
}

void BuildsEditorProperties::ChangeIndex(int delta) {
  const int last = static_cast<int>(_properties.size()) - 1;
  _current = std::clamp(_current + delta, 0, std::max(last, 0));
  Show();
}

void BuildsEditorProperties::Show() {
  const bool any = _current < static_cast<int>(_properties.size());
  _propertyName->SetTextWithoutNotify(any ? _properties[_current].name : "");
  _propertyCount->SetTextWithoutNotify(any ? AdminNumbers::FormatDecimal(_properties[_current].value) : "");
  _propertyName->SetInteractable(any);
  _propertyCount->SetInteractable(any);
  _removeButton->SetInteractable(any);
}

void BuildsEditorProperties::Step() {
  if (!_init) return;
  const int count = static_cast<int>(_properties.size());
  if (_propertieslabel)
    _propertieslabel->SetText("Properties " + std::to_string(_current) + "/" + std::to_string(count));
  _prevButton->SetInteractable(_current > 0);
  _nextButton->SetInteractable(_current < count - 1);
  if (_current >= count) return;
  Property& shown = _properties[_current];
  shown.name = _propertyName->text();
  AdminNumbers::ReadDecimal(_propertyCount->text(), shown.value);
}

bool BuildsEditorProperties::GetProperties(std::map<std::string, double>& out) const {
  if (!_init) {
    out = _buildType.properties;
    return true;
  }
  out.clear();
  for (const Property& property : _properties) {
    // emplace does not replace an existing name, so a repeat is detected here. After false, out is
    // only partly filled and must be discarded.
    if (!out.emplace(property.name, property.value).second) {
      eng::Log::Error("Two properties are named \"" + property.name + "\"; nothing is sent");
      return false;
    }
  }
  return true;
}
