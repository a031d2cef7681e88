#pragma once
// Lenient reading of records from JSON text. A missing key or null leaves a field at its default and unknown
// keys are ignored; numbers written as strings and strings given as numbers are accepted. A value of another
// shape leaves its field at the default and marks the read as not clean, with the field's path among the
// read's problems. A lone UTF-16 surrogate escape reads as U+FFFD. Nothing throws.
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/flat_map.h"
#include "engine/json/nullable_string.h"
#include "engine/json/raw_value.h"
#include "engine/json/record.h"

namespace simdjson::dom {
enum class element_type;
}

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
  void Enter(const char* key) { Push({key, 0}); }
  void EnterIndex(size_t index) { Push({nullptr, index}); }
  void Leave() { --_depth; }
  void Fail(std::string_view problem);
  size_t ProblemCount() const { return _problems.size(); }
  // Forgets the problems met since count (a record read again).
  void DropProblems(size_t count) {
    if (_problems.size() > count) _problems.resize(count);
  }

  bool Clean() const { return _problems.empty(); }
  const std::vector<std::string>& Problems() const { return _problems; }
  std::string Error() const { return _problems.empty() ? std::string() : _problems.front(); }

 private:
  struct Step {
    const char* key;
    size_t index;
  };
  // The reader nests no deeper than the parser accepts; deeper steps are counted, not kept.
  static constexpr size_t kSteps = 260;
  void Push(Step step) {
    if (_depth < kSteps) _path[_depth] = step;
    ++_depth;
  }
  Step _path[kSteps];
  size_t _depth = 0;
  std::vector<std::string> _problems;
};

// Parses text as one JSON value; nullopt (with the reason in error) for text that is not JSON or that nests
// deeper than the reader accepts.
std::optional<Document> Parse(std::string_view text, std::string* error = nullptr);

// A view of one value of a ParsedText; valid while the ParsedText lives.
class Value {
 public:
  enum class Kind : uint8_t { Null, Bool, Integer, Unsigned, Real, String, Array, Object };

  Kind kind() const { return _kind; }
  bool IsNull() const { return _kind == Kind::Null; }
  // The getters expect a value of their kind.
  bool GetBool() const;
  int64_t GetInteger() const;
  uint64_t GetUnsigned() const;
  double GetReal() const;
  std::string_view GetString() const;
  // Elements of an array.
  size_t Size() const;
  // Members of an object (a bound: the count saturates for huge objects).
  size_t MemberCount() const;
  // The value as a document (object keys in their received order).
  Document ToDocument() const;

 private:
  friend class ParsedText;
  friend class ArrayCursor;
  friend class ObjectCursor;
  friend class RecordCursor;
  void Set(const void* element);  // a simdjson::dom::element
  static Kind KindOf(simdjson::dom::element_type type);
  alignas(8) unsigned char _raw[16];
  Kind _kind = Kind::Null;
};

// Walks the elements of an array in order.
class ArrayCursor {
 public:
  explicit ArrayCursor(const Value& array);
  bool Next(Value& element);

 private:
  alignas(8) unsigned char _at[16];
  alignas(8) unsigned char _end[16];
};

// Walks the members of an object in order.
class ObjectCursor {
 public:
  explicit ObjectCursor(const Value& object);
  bool Next(std::string_view& key, Value& value);

 private:
  alignas(8) unsigned char _at[16];
  alignas(8) unsigned char _end[16];
};

// The members of one object in a table, for a record's fields to find their keys in, expecting them
// roughly in declaration order. A key given twice counts with its last value: FindLast finds that one,
// and the cursor tells whether a member that no Find took has a given key.
class RecordCursor {
 public:
  explicit RecordCursor(const Value& object);
  RecordCursor(const RecordCursor&) = delete;
  RecordCursor& operator=(const RecordCursor&) = delete;

  // Takes the first member with the key at or after the last one taken, else the first before it.
  bool Find(std::string_view key, Value& value) {
    if (_at < _size && _members[_at].Is(key)) return Take(_at, value);
    return FindElsewhere(key, value);
  }
  bool FindLast(std::string_view key, Value& value) const {
    for (size_t i = _size; i-- > 0;)
      if (_members[i].Is(key)) {
        _members[i].Get(value);
        return true;
      }
    return false;
  }
  // Every member was taken by a Find.
  bool AllTaken() const { return _taken == _size; }
  // Walks the members that no Find took.
  bool NextUntaken(std::string_view& key) {
    while (_walk < _size) {
      const Member& member = _members[_walk++];
      if (!member.taken) {
        key = std::string_view(member.key, member.length);
        return true;
      }
    }
    return false;
  }

 private:
  struct Member {
    const char* key;
    uint32_t length;
    Value::Kind kind;
    bool taken;
    alignas(8) unsigned char value[16];

    bool Is(std::string_view name) const {
      return length == name.size() && std::memcmp(key, name.data(), length) == 0;
    }
    void Get(Value& out) const {
      std::memcpy(out._raw, value, sizeof(value));
      out._kind = kind;
    }
  };
  bool FindElsewhere(std::string_view key, Value& value);
  bool Take(size_t index, Value& value) {
    Member& member = _members[index];
    member.Get(value);
    if (!member.taken) {
      member.taken = true;
      ++_taken;
    }
    _at = index + 1;
    return true;
  }

  // Objects of up to kInline members (every record's) keep their table here.
  static constexpr size_t kInline = 32;
  Member _inline[kInline];
  std::unique_ptr<Member[]> _heap;
  Member* _members = _inline;
  size_t _size = 0;
  size_t _at = 0;
  size_t _taken = 0;
  size_t _walk = 0;
};

void ReadValue(const Value& json, bool& out, ReadContext& context);
void ReadValue(const Value& json, int32_t& out, ReadContext& context);
void ReadValue(const Value& json, int64_t& out, ReadContext& context);
void ReadValue(const Value& json, float& out, ReadContext& context);
void ReadValue(const Value& json, double& out, ReadContext& context);
void ReadValue(const Value& json, std::string& out, ReadContext& context);
void ReadValue(const Value& json, NullableString& out, ReadContext& context);
void ReadValue(const Value& json, RawValue& out, ReadContext& context);
template <class T>
void ReadValue(const Value& json, std::vector<T>& out, ReadContext& context);
template <class T>
void ReadValue(const Value& json, std::map<std::string, T>& out, ReadContext& context);
template <class T>
void ReadValue(const Value& json, FlatMap<T>& out, ReadContext& context);
template <class T>
void ReadValue(const Value& json, std::optional<T>& out, ReadContext& context);
template <Record T>
void ReadValue(const Value& json, T& out, ReadContext& context);

template <class T>
void ReadValue(const Value& json, std::vector<T>& out, ReadContext& context) {
  const Value::Kind kind = json.kind();
  if (kind == Value::Kind::Null) return;
  if (kind != Value::Kind::Array) return context.Fail("expected an array");
  out.reserve(json.Size());
  ArrayCursor cursor(json);
  Value element;
  for (size_t i = 0; cursor.Next(element); ++i) {
    context.EnterIndex(i);
    ReadValue(element, out.emplace_back(), context);
    context.Leave();
  }
}

template <class T>
void ReadValue(const Value& json, std::map<std::string, T>& out, ReadContext& context) {
  const Value::Kind kind = json.kind();
  if (kind == Value::Kind::Null) return;
  if (kind != Value::Kind::Object) return context.Fail("expected an object");
  ObjectCursor cursor(json);
  std::string_view key;
  Value value;
  while (cursor.Next(key, value)) {
    // A repeated key keeps its last value.
    const std::string name(key);
    auto& field = out[name];
    field = T{};
    context.Enter(name.c_str());
    ReadValue(value, field, context);
    context.Leave();
  }
}

template <class T>
void ReadValue(const Value& json, FlatMap<T>& out, ReadContext& context) {
  const Value::Kind kind = json.kind();
  if (kind == Value::Kind::Null) return;
  if (kind != Value::Kind::Object) return context.Fail("expected an object");
  std::vector<typename FlatMap<T>::value_type> items;
  items.reserve(json.MemberCount());
  ObjectCursor cursor(json);
  std::string_view key;
  Value value;
  while (cursor.Next(key, value)) {
    auto& item = items.emplace_back(std::string(key), T{});
    context.Enter(item.first.c_str());
    ReadValue(value, item.second, context);
    context.Leave();
  }
  out.Assign(std::move(items));
}

template <class T>
void ReadValue(const Value& json, std::optional<T>& out, ReadContext& context) {
  if (json.IsNull()) return;
  ReadValue(json, out.emplace(), context);
}

template <Record T>
void ReadValue(const Value& json, T& out, ReadContext& context) {
  const Value::Kind kind = json.kind();
  if (kind == Value::Kind::Null) return;
  if (kind != Value::Kind::Object) return context.Fail("expected an object");
  RecordCursor cursor(json);
  Value value;
  const size_t problemsBefore = context.ProblemCount();
  out.VisitFields([&](const char* key, auto& field) {
    if (cursor.Find(key, value)) {
      context.Enter(key);
      ReadValue(value, field, context);
      context.Leave();
    }
  });
  if (cursor.AllTaken()) return;
  // Members no field took are unknown keys, or a field's key given again: then read it all again, each
  // field from its key's last occurrence.
  bool repeated = false;
  std::string_view key;
  while (!repeated && cursor.NextUntaken(key))
    out.VisitFields([&](const char* name, auto&) { repeated = repeated || key == name; });
  if (!repeated) return;
  out = T{};
  context.DropProblems(problemsBefore);
  out.VisitFields([&](const char* name, auto& field) {
    if (cursor.FindLast(name, value)) {
      context.Enter(name);
      ReadValue(value, field, context);
      context.Leave();
    }
  });
}

// One text parsed once and read as any number of records (a reply's status, then its data).
class ParsedText {
 public:
  explicit ParsedText(std::string_view text) : ParsedText(text, 0) {}
  // A string's spare capacity, when large enough, saves copying the text into the parser's own buffer.
  explicit ParsedText(const std::string& text) : ParsedText(text, text.capacity() - text.size()) {}
  explicit ParsedText(const char* text) : ParsedText(std::string_view(text), 0) {}
  ~ParsedText();
  ParsedText(const ParsedText&) = delete;
  ParsedText& operator=(const ParsedText&) = delete;

  // The text is JSON (of any shape).
  bool ok() const { return _error.empty(); }
  const std::string& error() const { return _error; }

  // Reads the text as a record; out is reset first. Fails for text that is not JSON or not an object.
  template <Record T>
  ReadResult Read(T& out) const {
    out = T{};
    if (!ok()) return {false, false, _error, {}};
    if (_root.kind() != Value::Kind::Object) return {false, false, "not a JSON object", {}};
    ReadContext context;
    ReadValue(_root, out, context);
    return {true, context.Clean(), context.Error(), context.Problems()};
  }

 private:
  struct Parser;
  static std::vector<std::unique_ptr<Parser>>& Pool();
  // spare: readable bytes after the text.
  ParsedText(std::string_view text, size_t spare);
  void ParseWith(std::string_view text, bool padded);

  std::unique_ptr<Parser> _parser;
  std::string _fallback;  // the text rewritten when it holds lone surrogates or integers wider than 64 bits
  Value _root{};
  std::string _error;
};

// Reads a reply body as a record; out is reset first. Fails for text that is not JSON or not an object.
template <Record T>
ReadResult Read(std::string_view text, T& out) {
  return ParsedText(text).Read(out);
}
template <Record T>
ReadResult Read(const std::string& text, T& out) {
  return ParsedText(text).Read(out);
}
template <Record T>
ReadResult Read(const char* text, T& out) {
  return ParsedText(text).Read(out);
}

// Reads a parsed value as a record; out is reset first. Fails for anything but an object.
template <Record T>
ReadResult ReadDocument(const Document& json, T& out) {
  out = T{};
  if (!json.is_object()) return {false, false, "not a JSON object", {}};
  return Read(json.dump(-1, ' ', false, Document::error_handler_t::replace), out);
}

}  // namespace eng::json
