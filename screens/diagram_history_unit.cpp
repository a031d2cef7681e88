/*
 * Fills one diagram legend entry with label, colour and value, wrapping the value in its
 * configured prefix and suffix.
 */
#include "screens/diagram_history_unit.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"

void DiagramHistoryUnit::Init(const std::string& label, const std::string& value, eng::Color imageColor,
                              const std::string&) {
  if (_labelTextArea) _labelTextArea->SetText(label);
  if (_image) _image->SetColor(imageColor);
  if (_valueTextArea) _valueTextArea->SetText(_startAddForValue + value + _endAddForValue);
}
