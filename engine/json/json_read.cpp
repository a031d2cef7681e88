/*
 * Parses JSON text with simdjson and gives the header's record readers values and cursors to walk
 * it. ParsedText borrows a parser from a pool and, when simdjson refuses the text over a lone
 * surrogate or a number, rewrites it and parses again. Value and the cursors keep simdjson's
 * elements and iterators as raw bytes that refer to the parser's buffers, so they end with their
 * ParsedText. The ReadValue functions turn single values into fields; on a mismatch they report
 * through ReadContext::Fail and leave the field as it was.
 */
#include "engine/json/json_read.h"

#include <simdjson.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace eng::json {
namespace {

// Limits both the scan in Parse and the simdjson parser. ReadContext keeps 260 path steps,
// slightly more than this.
constexpr size_t kMaxDepth = 256;
constexpr size_t kMaxProblems = 32;

// Nesting depth of arrays and objects, counted outside strings; stops once past the limit.
size_t NestingDepth(std::string_view text) {
  // Exact up to kMaxDepth, and 257 for anything deeper. The text [{"a":"]"}] gives 2, as the
  // bracket inside the string does not count. Unmatched closing brackets are left for the parser
  // to refuse.
  size_t depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size() && deepest <= kMaxDepth; ++i) {
    char c = text[i];
    if (inString) {
      // Skips the escaped character, so that \" does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

// The text with every lone UTF-16 surrogate escape written as "\ufffd": valid JSON that both parsers
// refuse. None when the text holds none.
std::optional<std::string> WithoutLoneSurrogates(std::string_view text) {
  // The code unit of the escape "\uXXXX" at at, or -1.
  auto unit = [text](size_t at) {
    unsigned value = 0;
    // The length test comes first because the caller also asks for i + 6, which may lie past the
    // end.
    if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') return -1;
    const char* end = text.data() + at + 6;
    auto [stop, ec] = std::from_chars(text.data() + at + 2, end, value, 16);
    return ec == std::errc() && stop == end ? static_cast<int>(value) : -1;
  };
  std::optional<std::string> mended;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') continue;
    const int first = unit(i);
    if (first < 0xD800 || first > 0xDFFF) {
      i += first < 0 ? 1 : 5;  // another escape, or a character that is no surrogate
      continue;
    }
    if (first <= 0xDBFF) {
      const int second = unit(i + 6);
      if (second >= 0xDC00 && second <= 0xDFFF) {
        i += 11;
        continue;
      }
    }
    if (!mended) mended.emplace(text);
    // The replacement is six characters long like the escape, so positions in text and mended stay
    // the same.
    mended->replace(i, 6, "\\ufffd");
    i += 5;
  }
  return mended;
}

using Element = simdjson::dom::element;
using ArrayIterator = simdjson::dom::array::iterator;
using ObjectIterator = simdjson::dom::object::iterator;
// The header reserves 16 bytes for each of these and copies them with memcpy; a simdjson whose
// types differ must stop the build here.
static_assert(sizeof(Element) == 16 && std::is_trivially_copyable_v<Element>);
static_assert(sizeof(ArrayIterator) == 16 && std::is_trivially_copyable_v<ArrayIterator>);
static_assert(sizeof(ObjectIterator) == 16 && std::is_trivially_copyable_v<ObjectIterator>);

template <class T>
T Load(const unsigned char* raw) {
  // Copies into a real object, because the byte buffer may not be accessed as a T directly.
  T value;
  std::memcpy(static_cast<void*>(&value), raw, sizeof(T));
  return value;
}

template <class T>
void Store(unsigned char* raw, const T& value) {
  std::memcpy(raw, static_cast<const void*>(&value), sizeof(T));
}

// The number as a document (non-negative integers unsigned, as the document parser reads them).
Document NumberDocument(const Value& json) {
  switch (json.kind()) {
    case Value::Kind::Integer: {
      const int64_t value = json.GetInteger();
      return value >= 0 ? Document(static_cast<uint64_t>(value)) : Document(value);
    }
    case Value::Kind::Unsigned: return Document(json.GetUnsigned());
    default: return Document(json.GetReal());
  }
}

bool IsNumber(Value::Kind kind) {
  return kind == Value::Kind::Integer || kind == Value::Kind::Unsigned || kind == Value::Kind::Real;
}

template <class Int>
void ReadInteger(const Value& json, Int& out, ReadContext& context) {
  using Limits = std::numeric_limits<Int>;
  switch (json.kind()) {
    case Value::Kind::Null: return;
    case Value::Kind::Unsigned: {
      const uint64_t value = json.GetUnsigned();
      if (value > static_cast<uint64_t>(Limits::max())) return context.Fail("integer out of range");
      out = static_cast<Int>(value);
      return;
    }
    case Value::Kind::Integer: {
      const int64_t value = json.GetInteger();
      if (value < Limits::min() || value > Limits::max()) return context.Fail("integer out of range");
      out = static_cast<Int>(value);
      return;
    }
    case Value::Kind::Real: {
      // The bounds -2^(n-1) and 2^(n-1) are exact as doubles.
      const double low = static_cast<double>(Limits::min()), high = -low;
      const double value = json.GetReal();
      // The upper bound is exclusive, since 2^(n-1) itself does not fit. For int32_t, 3.0 reads as
      // 3, while 3.5 and 2147483648.0 fail. NaN fails too, as it compares unequal to itself.
      if (value != std::floor(value) || !(value >= low && value < high)) return context.Fail("expected an integer");
      out = static_cast<Int>(value);
      return;
    }
    case Value::Kind::String: {
      const std::string_view text = json.GetString();
      Int value{};
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
      // The whole text must be the number: "12" is read, but "12 ", "12.0" and "+12" fail. A
      // number too large for Int also ends here, through ec.
      if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return context.Fail("expected an integer");
      out = value;
      return;
    }
    default: context.Fail("expected an integer");
  }
}

template <class Real>
void ReadReal(const Value& json, Real& out, ReadContext& context) {
  switch (json.kind()) {
    case Value::Kind::Null: return;
    // Large integers round to the nearest value Real can hold: 16777217 becomes 16777216 in a
    // float.
    case Value::Kind::Integer: out = static_cast<Real>(json.GetInteger()); return;
    case Value::Kind::Unsigned: out = static_cast<Real>(json.GetUnsigned()); return;
    case Value::Kind::Real: out = static_cast<Real>(json.GetReal()); return;
    case Value::Kind::String: {
      const std::string_view text = json.GetString();
      Real value{};
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
      if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return context.Fail("expected a number");
      out = value;
      return;
    }
    default: context.Fail("expected a number");
  }
}

// A string field accepts a number as its text.
bool ReadText(const Value& json, std::string& out, ReadContext& context) {
  const Value::Kind kind = json.kind();
  if (kind == Value::Kind::String) {
    out = std::string(json.GetString());
    return true;
  }
  if (IsNumber(kind)) {
    // The text is written anew from the parsed number, so its spelling can change: 1.50 becomes
    // "1.5".
    out = NumberDocument(json).dump();
    return true;
  }
  context.Fail("expected a string");
  return false;
}

// Parsers keep their buffers between texts; a few stay ready for the next reply (one that grew past a
// region's worth of records is let go).
constexpr size_t kPooledParsers = 4;
// 64 MiB, compared with the text length a parser can take without growing.
constexpr size_t kPooledCapacity = 64 << 20;

}  // namespace

void ReadContext::Fail(std::string_view problem) {
  // The list ends at 33 entries: 32 problems and the note that there are more.
  if (_problems.size() > kMaxProblems) return;
  if (_problems.size() == kMaxProblems) {
    _problems.emplace_back("further problems not listed");
    return;
  }
  std::string path;
  // _depth also counts steps that were too deep to be stored, so only the first kSteps can be
  // read.
  for (size_t i = 0; i < std::min(_depth, kSteps); ++i) {
    const Step& step = _path[i];
    // A null key marks an array index. Entering "items", index 2 and "cost" gives items[2].cost,
    // and a problem at the root is filed under "value".
    if (step.key) {
      if (!path.empty()) path += '.';
      path += step.key;
    } else {
      path += '[' + std::to_string(step.index) + ']';
    }
  }
  _problems.push_back((path.empty() ? std::string("value") : path) + ": " + std::string(problem));
}

std::optional<Document> Parse(std::string_view text, std::string* error) {
  // Comes before parsing because the document parser sets no depth limit of its own.
  if (NestingDepth(text) > kMaxDepth) {
    if (error) *error = "JSON nested too deep";
    return std::nullopt;
  }
  try {
    return Document::parse(text.begin(), text.end());
  } catch (const Document::exception& e) {
    // Recurses at most once: the mended text has no lone surrogate left, so a second failure
    // reports its error.
    if (auto mended = WithoutLoneSurrogates(text)) return Parse(*mended, error);
    if (error) *error = e.what();
    return std::nullopt;
  }
}

struct ParsedText::Parser {
  simdjson::dom::parser parser;
};

std::vector<std::unique_ptr<ParsedText::Parser>>& ParsedText::Pool() {
  // One pool per thread needs no lock. A parser goes to the pool of the thread that destroys its
  // ParsedText.
  thread_local std::vector<std::unique_ptr<Parser>> pool;
  return pool;
}

ParsedText::ParsedText(std::string_view text, size_t spare) {
  auto& pool = Pool();
  if (pool.empty()) {
    _parser = std::make_unique<Parser>();
    // Capacity 0 leaves the buffers to grow with the first text; the call is here to set the depth
    // limit.
    if (_parser->parser.allocate(0, kMaxDepth)) {
      _error = "no memory for the JSON parser";
      return;
    }
  } else {
    _parser = std::move(pool.back());
    pool.pop_back();
  }
  // Drops a UTF-8 byte order mark. Only the start of the view moves, so the spare bytes after its
  // end still count.
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.remove_prefix(3);
  ParseWith(text, spare >= simdjson::SIMDJSON_PADDING);
}

ParsedText::~ParsedText() {
  auto& pool = Pool();
  // Once pooled, the parser's buffers are reused by the next text, which is why no Value may
  // outlive this object.
  if (_parser && pool.size() < kPooledParsers && _parser->parser.capacity() <= kPooledCapacity)
    pool.push_back(std::move(_parser));
}

void ParsedText::ParseWith(std::string_view text, bool padded) {
  Element root;
  // simdjson reads beyond the end of the text, so without enough padding it is told to copy the
  // text first.
  simdjson::error_code code = _parser->parser.parse(text.data(), text.size(), !padded).get(root);
  if (code == simdjson::STRING_ERROR) {
    if (auto mended = WithoutLoneSurrogates(text)) {
      _fallback = std::move(*mended);
      // The number step below must work on the mended text, as one text can need both repairs.
      text = _fallback;
      code = _parser->parser.parse(_fallback.data(), _fallback.size()).get(root);
    }
  }
  if (code == simdjson::NUMBER_ERROR) {
    // Integers wider than 64 bits read as reals, as the document parser reads them.
    std::string error;
    auto document = Parse(text, &error);
    if (!document) {
      _error = error;
      return;
    }
    // text may be a view of _fallback, so it must not be used after this assignment. The dump
    // writes 18446744073709551616 as 1.8446744073709552e+19, which simdjson accepts as a real.
    _fallback = document->dump(-1, ' ', false, Document::error_handler_t::replace);
    code = _parser->parser.parse(_fallback.data(), _fallback.size()).get(root);
  }
  if (code == simdjson::DEPTH_ERROR) {
    _error = "JSON nested too deep";
  } else if (code) {
    _error = simdjson::error_message(code);
  } else {
    _root.Set(&root);
  }
}

void Value::Set(const void* element) {
  std::memcpy(_raw, element, sizeof(_raw));
  // The kind is stored beside the bytes, so that the header can test it without simdjson.
  _kind = KindOf(static_cast<const Element*>(element)->type());
}

Value::Kind Value::KindOf(simdjson::dom::element_type type) {
  switch (type) {
    case simdjson::dom::element_type::ARRAY: return Kind::Array;
    case simdjson::dom::element_type::OBJECT: return Kind::Object;
    case simdjson::dom::element_type::INT64: return Kind::Integer;
    case simdjson::dom::element_type::UINT64: return Kind::Unsigned;
    case simdjson::dom::element_type::DOUBLE: return Kind::Real;
    case simdjson::dom::element_type::STRING: return Kind::String;
    case simdjson::dom::element_type::BOOL: return Kind::Bool;
    case simdjson::dom::element_type::NULL_VALUE: return Kind::Null;
  }
  return Kind::Null;
}

// value_unsafe skips the error code, so none of these getters reports a value of the wrong kind;
// callers test kind() first.
bool Value::GetBool() const { return Load<Element>(_raw).get_bool().value_unsafe(); }
int64_t Value::GetInteger() const { return Load<Element>(_raw).get_int64().value_unsafe(); }
uint64_t Value::GetUnsigned() const { return Load<Element>(_raw).get_uint64().value_unsafe(); }
double Value::GetReal() const { return Load<Element>(_raw).get_double().value_unsafe(); }
std::string_view Value::GetString() const { return Load<Element>(_raw).get_string().value_unsafe(); }
size_t Value::Size() const { return Load<Element>(_raw).get_array().value_unsafe().size(); }
size_t Value::MemberCount() const { return Load<Element>(_raw).get_object().value_unsafe().size(); }

Document Value::ToDocument() const {
  switch (kind()) {
    case Kind::Null: return nullptr;
    case Kind::Bool: return GetBool();
    case Kind::Integer:
    case Kind::Unsigned:
    case Kind::Real: return NumberDocument(*this);
    case Kind::String: return std::string(GetString());
    case Kind::Array: {
      // Starting from an explicit array keeps an empty one as [] instead of null; the object case
      // does the same. The recursion goes no deeper than the parser allowed.
      Document array = Document::array();
      ArrayCursor cursor(*this);
      Value element;
      while (cursor.Next(element)) array.push_back(element.ToDocument());
      return array;
    }
    case Kind::Object: {
      Document object = Document::object();
      ObjectCursor cursor(*this);
      std::string_view key;
      Value value;
      while (cursor.Next(key, value)) object[std::string(key)] = value.ToDocument();
      return object;
    }
  }
  return nullptr;
}

ArrayCursor::ArrayCursor(const Value& array) {
  const auto elements = Load<Element>(array._raw).get_array().value_unsafe();
  Store(_at, elements.begin());
  Store(_end, elements.end());
}

bool ArrayCursor::Next(Value& element) {
  auto at = Load<ArrayIterator>(_at);
  if (at == Load<ArrayIterator>(_end)) return false;
  // Dereferencing gives a temporary element, so it is copied to a local whose address Set can
  // take.
  const Element found = *at;
  element.Set(&found);
  Store(_at, ++at);
  return true;
}

ObjectCursor::ObjectCursor(const Value& object) {
  const auto members = Load<Element>(object._raw).get_object().value_unsafe();
  Store(_at, members.begin());
  Store(_end, members.end());
}

bool ObjectCursor::Next(std::string_view& key, Value& value) {
  auto at = Load<ObjectIterator>(_at);
  if (at == Load<ObjectIterator>(_end)) return false;
  key = at.key();
  const Element found = at.value();
  value.Set(&found);
  Store(_at, ++at);
  return true;
}

RecordCursor::RecordCursor(const Value& object) {
  const auto members = Load<Element>(object._raw).get_object().value_unsafe();
  size_t size = members.size();
  // 0xFFFFFF can mean that many members or more. The table needs the true number, or the loop
  // below would write past its end, so they are counted one by one.
  if (size >= 0xFFFFFF) {  // the tape's count saturates
    size = 0;
    for (auto it = members.begin(); it != members.end(); ++it) ++size;
  }
  if (size > kInline) {
    _heap = std::make_unique<Member[]>(size);
    _members = _heap.get();
  }
  for (auto it = members.begin(), end = members.end(); it != end; ++it) {
    Member& member = _members[_size++];
    const std::string_view key = it.key();
    // Points into the parser's strings without copying, and without a terminator to rely on, hence
    // the length.
    member.key = key.data();
    member.length = static_cast<uint32_t>(key.size());
    member.taken = false;
    const Element value = it.value();
    Store(member.value, value);
    member.kind = Value::KindOf(value.type());
  }
}

bool RecordCursor::FindElsewhere(std::string_view key, Value& value) {
  // Searches from the last taken position to the end, then wraps around. With members a, b, c, d
  // and c just taken, _at is 3: a search for b tries d, then a, and finds b at 1, which sets _at
  // to 2. A missing key costs a full pass.
  for (size_t i = _at; i < _size; ++i)
    if (_members[i].Is(key)) return Take(i, value);
  for (size_t i = 0; i < std::min(_at, _size); ++i)
    if (_members[i].Is(key)) return Take(i, value);
  return false;
}

void ReadValue(const Value& json, bool& out, ReadContext& context) {
  const Value::Kind kind = json.kind();
  if (kind == Value::Kind::Null) return;
  // Strictly a JSON boolean: 0, 1 and "true" are reported as problems.
  if (kind != Value::Kind::Bool) return context.Fail("expected true or false");
  out = json.GetBool();
}

void ReadValue(const Value& json, int32_t& out, ReadContext& context) { ReadInteger(json, out, context); }
void ReadValue(const Value& json, int64_t& out, ReadContext& context) { ReadInteger(json, out, context); }
void ReadValue(const Value& json, float& out, ReadContext& context) { ReadReal(json, out, context); }
void ReadValue(const Value& json, double& out, ReadContext& context) { ReadReal(json, out, context); }

void ReadValue(const Value& json, std::string& out, ReadContext& context) {
  // Null must be caught here, because ReadText would report it as a problem.
  if (json.IsNull()) return;
  ReadText(json, out, context);
}

void ReadValue(const Value& json, NullableString& out, ReadContext& context) {
  const Value::Kind kind = json.kind();
  if (kind == Value::Kind::Null) return;
  if (kind == Value::Kind::String) {
    out = NullableString(json.GetString());
    return;
  }
  std::string text;
  // Reached by numbers and by mismatches; a mismatch leaves out untouched.
  if (ReadText(json, text, context)) out = NullableString(std::move(text));
}

// Accepts any shape, and null replaces the old value here instead of leaving it.
void ReadValue(const Value& json, RawValue& out, ReadContext&) { out.value = json.ToDocument(); }

}  // namespace eng::json
