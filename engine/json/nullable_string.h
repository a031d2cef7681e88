#pragma once
// A string that may be unset; an unset string is written as JSON null.
#include <optional>
#include <string>

namespace eng::json {

class NullableString {
 public:
  NullableString() = default;
  NullableString(std::string text) : _text(std::move(text)) {}
  NullableString(const char* text) : _text(std::string(text)) {}

  bool IsSet() const { return _text.has_value(); }
  // The text, or an empty string when unset.
  const std::string& Text() const;
  void Reset() { _text.reset(); }
  // Moves the text out (empty when unset).
  std::string Take() && { return _text ? std::move(*_text) : std::string(); }

  bool operator==(const NullableString&) const = default;

 private:
  std::optional<std::string> _text;
};

}  // namespace eng::json
