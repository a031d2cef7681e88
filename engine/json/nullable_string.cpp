/*
 * Manages storage shared by a character buffer and a std::string, where _state tells which of the
 * two is in use. Assign, CopyFrom and MoveFrom build into that storage without destroying what it
 * held, so they may run only on an object with no live _heap. The assignment operators meet this
 * by calling Reset first.
 */
#include "engine/json/nullable_string.h"

#include <cstring>
#include <new>

namespace eng::json {

std::string operator+(const std::string& left, TextRef right) { return std::string(left).append(right); }
std::string operator+(std::string&& left, TextRef right) { return std::move(left.append(right)); }
std::string operator+(const char* left, TextRef right) { return std::string(left).append(right); }
std::string operator+(char left, TextRef right) { return std::string(1, left).append(right); }
std::string operator+(TextRef left, const std::string& right) { return std::string(left).append(right); }
std::string operator+(TextRef left, const char* right) { return std::string(left).append(right); }
std::string operator+(TextRef left, char right) { return std::string(left) + right; }
std::string operator+(TextRef left, TextRef right) { return std::string(left).append(right); }

NullableString::NullableString(std::string text) {
  if (text.size() <= kInline) {
    Assign(text);
  } else {
    // The union never constructs _heap itself, hence placement new. Moving takes over the long
    // text, where Assign would copy it.
    new (&_heap) std::string(std::move(text));
    _state = State::Heap;
  }
}

NullableString& NullableString::operator=(const NullableString& other) {
  if (this == &other) return *this;
  // Both strings are live here, so plain string assignment works and neither _state nor _size has
  // to change.
  if (_state == State::Heap && other._state == State::Heap) {
    _heap = other._heap;
  } else {
    Reset();
    CopyFrom(other);
  }
  return *this;
}

NullableString& NullableString::operator=(NullableString&& other) noexcept {
  if (this == &other) return *this;
  Reset();
  MoveFrom(other);
  return *this;
}

void NullableString::Reset() {
  if (_state == State::Heap) _heap.~basic_string();
  _size = 0;
  _state = State::Unset;
}

std::string NullableString::Take() && {
  // A moved-from _heap is still a live object; Reset then destroys it and leaves this string
  // unset.
  std::string text = _state == State::Heap ? std::move(_heap) : std::string(Text());
  Reset();
  return text;
}

void NullableString::Assign(std::string_view text) {
  if (text.size() <= kInline) {
    // An empty view may hold a null pointer, which memcpy must not receive. The state still
    // becomes Inline, so empty text counts as set.
    if (!text.empty()) std::memcpy(_inline, text.data(), text.size());
    _size = static_cast<uint32_t>(text.size());
    _state = State::Inline;
  } else {
    new (&_heap) std::string(text);
    _state = State::Heap;
  }
}

void NullableString::CopyFrom(const NullableString& other) {
  if (other._state == State::Heap) {
    new (&_heap) std::string(other._heap);
  } else {
    // An unset source has _size 0, so nothing is copied and only its state carries over.
    std::memcpy(_inline, other._inline, other._size);
    _size = other._size;
  }
  // Set last: if copying the heap string throws, the state stays Unset and the destructor leaves
  // the unbuilt _heap alone.
  _state = other._state;
}

void NullableString::MoveFrom(NullableString& other) noexcept {
  if (other._state == State::Heap) {
    new (&_heap) std::string(std::move(other._heap));
    _state = State::Heap;
  } else {
    std::memcpy(_inline, other._inline, other._size);
    _size = other._size;
    _state = other._state;
  }
  other.Reset();
}

}  // namespace eng::json
