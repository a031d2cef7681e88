#pragma once
// A string that may be unset; an unset string is written as JSON null. Texts of up to kInline characters
// (server ids among them) are kept inside the object, longer ones on the heap.
#include <cstdint>
#include <string>
#include <string_view>

namespace eng::json {

// A view of a NullableString's text, valid while the string lives unchanged. It converts to std::string
// where a copy is needed.
class TextRef : public std::string_view {
 public:
  using std::string_view::string_view;
  TextRef(std::string_view text) : std::string_view(text) {}
  operator std::string() const { return std::string(data(), size()); }
};

std::string operator+(const std::string& left, TextRef right);
std::string operator+(std::string&& left, TextRef right);
std::string operator+(const char* left, TextRef right);
std::string operator+(char left, TextRef right);
std::string operator+(TextRef left, const std::string& right);
std::string operator+(TextRef left, const char* right);
std::string operator+(TextRef left, char right);
std::string operator+(TextRef left, TextRef right);

class NullableString {
 public:
  static constexpr size_t kInline = 32;

  NullableString() noexcept {}
  NullableString(std::string text);
  NullableString(std::string_view text) { Assign(text); }
  NullableString(const char* text) { Assign(std::string_view(text)); }
  NullableString(const NullableString& other) { CopyFrom(other); }
  NullableString(NullableString&& other) noexcept { MoveFrom(other); }
  NullableString& operator=(const NullableString& other);
  NullableString& operator=(NullableString&& other) noexcept;
  ~NullableString() {
    if (_state == State::Heap) _heap.~basic_string();
  }

  bool IsSet() const { return _state != State::Unset; }
  // The text, or an empty text when unset.
  TextRef Text() const {
    if (_state == State::Heap) return TextRef(_heap);
    return TextRef(_inline, _size);
  }
  void Reset();
  // Moves the text out (empty when unset).
  std::string Take() &&;

  // Unset equals only unset; set strings compare their texts.
  bool operator==(const NullableString& other) const {
    return IsSet() == other.IsSet() && Text() == other.Text();
  }

 private:
  enum class State : uint8_t { Unset, Inline, Heap };
  void Assign(std::string_view text);
  void CopyFrom(const NullableString& other);
  void MoveFrom(NullableString& other) noexcept;

  union {
    char _inline[kInline];
    std::string _heap;
  };
  uint32_t _size = 0;  // of an inline text
  State _state = State::Unset;
};

}  // namespace eng::json
