/*
 * Turns scalar values into JSON documents, the leaves that the header's container and record
 * templates recurse down to, and turns finished documents into text.
 */
#include "engine/json/json_write.h"

#include <charconv>
#include <cstdlib>

namespace eng::json {

Document ToJson(bool value) { return value; }
Document ToJson(int32_t value) { return value; }
Document ToJson(int64_t value) { return value; }
Document ToJson(double value) { return value; }
Document ToJson(const std::string& value) { return value; }
Document ToJson(const NullableString& value) { return value.IsSet() ? Document(std::string(value.Text())) : Document(nullptr); }
Document ToJson(const RawValue& value) { return value.value; }

// Through its shortest decimal text, so that 0.1f is written as 0.1 and not as its double expansion.
Document ToJson(float value) {
  char text[32];
  // One byte is held back for the terminator that strtod needs, because to_chars writes none.
  auto end = std::to_chars(text, text + sizeof(text) - 1, value).ptr;
  *end = '\0';
  return std::strtod(text, nullptr);
}

// An indent of -1 puts the whole document on one line.
std::string Dump(const Document& json) { return json.dump(-1, ' ', false, Document::error_handler_t::replace); }

std::string DumpIndented(const Document& json) {
  return json.dump(2, ' ', false, Document::error_handler_t::replace);
}

}  // namespace eng::json
