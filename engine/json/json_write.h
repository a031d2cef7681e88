#pragma once
// Writing records as JSON: fields in declaration order, unset nullable strings and empty optionals as null.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/flat_map.h"
#include "engine/json/nullable_string.h"
#include "engine/json/raw_value.h"
#include "engine/json/record.h"

namespace eng::json {

Document ToJson(bool value);
Document ToJson(int32_t value);
Document ToJson(int64_t value);
Document ToJson(float value);
Document ToJson(double value);
Document ToJson(const std::string& value);
Document ToJson(const NullableString& value);
Document ToJson(const RawValue& value);
template <class T>
Document ToJson(const std::vector<T>& values);
template <class T>
Document ToJson(const std::map<std::string, T>& values);
template <class T>
Document ToJson(const FlatMap<T>& values);
template <class T>
Document ToJson(const std::optional<T>& value);
template <Record T>
Document ToJson(const T& record);

template <class T>
Document ToJson(const std::vector<T>& values) {
  Document array = Document::array();
  for (const auto& value : values) array.push_back(ToJson(value));
  return array;
}

// An object of (key, value) pairs in their order.
template <class Pairs>
Document MembersToJson(const Pairs& values) {
  Document object = Document::object();
  for (const auto& [key, value] : values) object[key] = ToJson(value);
  return object;
}

template <class T>
Document ToJson(const std::map<std::string, T>& values) {
  return MembersToJson(values);
}

template <class T>
Document ToJson(const FlatMap<T>& values) {
  return MembersToJson(values);
}

template <class T>
Document ToJson(const std::optional<T>& value) {
  return value ? ToJson(*value) : Document(nullptr);
}

template <Record T>
Document ToJson(const T& record) {
  Document object = Document::object();
  record.VisitFields([&](const char* key, const auto& field) { object[key] = ToJson(field); });
  return object;
}

// Compact JSON text; invalid UTF-8 in strings is replaced, never thrown.
std::string Dump(const Document& json);
// Indented JSON text for log lines.
std::string DumpIndented(const Document& json);

// The JSON text of a record, compact (request bodies) or indented (logs).
template <Record T>
std::string Write(const T& record) {
  return Dump(ToJson(record));
}

template <Record T>
std::string WriteIndented(const T& record) {
  return DumpIndented(ToJson(record));
}

}  // namespace eng::json
