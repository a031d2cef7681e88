#pragma once
// Lenient reading of records from JSON text. A missing key or null leaves a field at its default and unknown
// keys are ignored; numbers written as strings and strings given as numbers are accepted. A value of another
// shape leaves its field at the default and marks the read as not clean, with the field's path among the
// read's problems. Nothing throws.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/nullable_string.h"
#include "engine/json/raw_value.h"
#include "engine/json/record.h"

namespace eng::json {

struct ReadResult {
  bool ok = false;     // the text is a JSON object
  bool clean = false;  // every field had the shape its record declares
  std::string error;   // the first problem found, empty when clean
  std::vector<std::string> problems;  // every field that kept its default, as "path: problem"

  explicit operator bool() const { return ok; }
};

// Tracks the field being read and the shape problems met.
class ReadContext {
 public:
  void Enter(const char* key) { _path.push_back({key, 0}); }
  void EnterIndex(size_t index) { _path.push_back({nullptr, index}); }
  void Leave() { _path.pop_back(); }
  void Fail(std::string_view problem);

  bool Clean() const { return _problems.empty(); }
  const std::vector<std::string>& Problems() const { return _problems; }
  std::string Error() const { return _problems.empty() ? std::string() : _problems.front(); }

 private:
  struct Step {
    const char* key;
    size_t index;
  };
  std::vector<Step> _path;
  std::vector<std::string> _problems;
};

// Parses text as one JSON value; nullopt (with the reason in error) for text that is not JSON or that nests
// deeper than the reader accepts.
std::optional<Document> Parse(std::string_view text, std::string* error = nullptr);

// Finds the keys of one object, expecting them roughly in declaration order.
class ObjectCursor {
 public:
  explicit ObjectCursor(const Document& object) : _object(object.get_ref<const Document::object_t&>()) {}
  const Document* Find(std::string_view key);

 private:
  const Document::object_t& _object;
  size_t _next = 0;
};

void ReadValue(const Document& json, bool& out, ReadContext& context);
void ReadValue(const Document& json, int32_t& out, ReadContext& context);
void ReadValue(const Document& json, int64_t& out, ReadContext& context);
void ReadValue(const Document& json, float& out, ReadContext& context);
void ReadValue(const Document& json, double& out, ReadContext& context);
void ReadValue(const Document& json, std::string& out, ReadContext& context);
void ReadValue(const Document& json, NullableString& out, ReadContext& context);
void ReadValue(const Document& json, RawValue& out, ReadContext& context);
template <class T>
void ReadValue(const Document& json, std::vector<T>& out, ReadContext& context);
template <class T>
void ReadValue(const Document& json, std::map<std::string, T>& out, ReadContext& context);
template <class T>
void ReadValue(const Document& json, std::optional<T>& out, ReadContext& context);
template <Record T>
void ReadValue(const Document& json, T& out, ReadContext& context);

template <class T>
void ReadValue(const Document& json, std::vector<T>& out, ReadContext& context) {
  if (json.is_null()) return;
  if (!json.is_array()) return context.Fail("expected an array");
  out.reserve(json.size());
  for (size_t i = 0; i < json.size(); ++i) {
    context.EnterIndex(i);
    ReadValue(json[i], out.emplace_back(), context);
    context.Leave();
  }
}

template <class T>
void ReadValue(const Document& json, std::map<std::string, T>& out, ReadContext& context) {
  if (json.is_null()) return;
  if (!json.is_object()) return context.Fail("expected an object");
  for (const auto& [key, value] : json.items()) {
    context.Enter(key.c_str());
    ReadValue(value, out[key], context);
    context.Leave();
  }
}

template <class T>
void ReadValue(const Document& json, std::optional<T>& out, ReadContext& context) {
  if (json.is_null()) return;
  ReadValue(json, out.emplace(), context);
}

template <Record T>
void ReadValue(const Document& json, T& out, ReadContext& context) {
  if (json.is_null()) return;
  if (!json.is_object()) return context.Fail("expected an object");
  ObjectCursor cursor(json);
  out.VisitFields([&](const char* key, auto& field) {
    if (const Document* value = cursor.Find(key)) {
      context.Enter(key);
      ReadValue(*value, field, context);
      context.Leave();
    }
  });
}

// Reads a parsed value as a record; out is reset first. Fails for anything but an object.
template <Record T>
ReadResult ReadDocument(const Document& json, T& out) {
  out = T{};
  if (!json.is_object()) return {false, false, "not a JSON object", {}};
  ReadContext context;
  ReadValue(json, out, context);
  return {true, context.Clean(), context.Error(), context.Problems()};
}

// Reads a reply body as a record; out is reset first. Fails for text that is not JSON or not an object.
template <Record T>
ReadResult Read(std::string_view text, T& out) {
  std::string error;
  auto json = Parse(text, &error);
  if (!json) {
    out = T{};
    return {false, false, error, {}};
  }
  return ReadDocument(*json, out);
}

}  // namespace eng::json
