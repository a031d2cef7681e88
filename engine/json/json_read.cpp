#include "engine/json/json_read.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace eng::json {
namespace {

constexpr size_t kMaxDepth = 256;
constexpr size_t kMaxProblems = 32;

// Nesting depth of arrays and objects, counted outside strings; stops once past the limit.
size_t NestingDepth(std::string_view text) {
  size_t depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size() && deepest <= kMaxDepth; ++i) {
    char c = text[i];
    if (inString) {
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

template <class Int>
void ReadInteger(const Document& json, Int& out, ReadContext& context) {
  using Limits = std::numeric_limits<Int>;
  if (json.is_null()) return;
  if (json.is_number_unsigned()) {
    auto value = json.get<uint64_t>();
    if (value > static_cast<uint64_t>(Limits::max())) return context.Fail("integer out of range");
    out = static_cast<Int>(value);
  } else if (json.is_number_integer()) {
    auto value = json.get<int64_t>();
    if (value < Limits::min() || value > Limits::max()) return context.Fail("integer out of range");
    out = static_cast<Int>(value);
  } else if (json.is_number_float()) {
    // The bounds -2^(n-1) and 2^(n-1) are exact as doubles.
    const double low = static_cast<double>(Limits::min()), high = -low;
    double value = json.get<double>();
    if (value != std::floor(value) || !(value >= low && value < high)) return context.Fail("expected an integer");
    out = static_cast<Int>(value);
  } else if (json.is_string()) {
    const auto& text = json.get_ref<const std::string&>();
    Int value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
      return context.Fail("expected an integer");
    out = value;
  } else {
    context.Fail("expected an integer");
  }
}

template <class Real>
void ReadReal(const Document& json, Real& out, ReadContext& context) {
  if (json.is_null()) return;
  if (json.is_number()) {
    out = json.get<Real>();
  } else if (json.is_string()) {
    const auto& text = json.get_ref<const std::string&>();
    Real value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
      return context.Fail("expected a number");
    out = value;
  } else {
    context.Fail("expected a number");
  }
}

// A string field accepts a number as its text.
bool ReadText(const Document& json, std::string& out, ReadContext& context) {
  if (json.is_string()) {
    out = json.get_ref<const std::string&>();
    return true;
  }
  if (json.is_number()) {
    out = json.dump();
    return true;
  }
  context.Fail("expected a string");
  return false;
}

}  // namespace

void ReadContext::Fail(std::string_view problem) {
  if (_problems.size() > kMaxProblems) return;
  if (_problems.size() == kMaxProblems) {
    _problems.emplace_back("further problems not listed");
    return;
  }
  std::string path;
  for (const auto& step : _path) {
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
  if (NestingDepth(text) > kMaxDepth) {
    if (error) *error = "JSON nested too deep";
    return std::nullopt;
  }
  try {
    return Document::parse(text.begin(), text.end());
  } catch (const Document::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

const Document* ObjectCursor::Find(std::string_view key) {
  const size_t count = _object.size();
  for (size_t step = 0; step < count; ++step) {
    size_t i = (_next + step) % count;
    const auto& entry = *(_object.begin() + static_cast<std::ptrdiff_t>(i));
    if (entry.first == key) {
      _next = i + 1;
      return &entry.second;
    }
  }
  return nullptr;
}

void ReadValue(const Document& json, bool& out, ReadContext& context) {
  if (json.is_null()) return;
  if (!json.is_boolean()) return context.Fail("expected true or false");
  out = json.get<bool>();
}

void ReadValue(const Document& json, int32_t& out, ReadContext& context) { ReadInteger(json, out, context); }
void ReadValue(const Document& json, int64_t& out, ReadContext& context) { ReadInteger(json, out, context); }
void ReadValue(const Document& json, float& out, ReadContext& context) { ReadReal(json, out, context); }
void ReadValue(const Document& json, double& out, ReadContext& context) { ReadReal(json, out, context); }

void ReadValue(const Document& json, std::string& out, ReadContext& context) {
  if (json.is_null()) return;
  ReadText(json, out, context);
}

void ReadValue(const Document& json, NullableString& out, ReadContext& context) {
  if (json.is_null()) return;
  std::string text;
  if (ReadText(json, text, context)) out = NullableString(std::move(text));
}

void ReadValue(const Document& json, RawValue& out, ReadContext&) { out.value = json; }

}  // namespace eng::json
