#pragma once
// Composite formatting: "{0} of {1}" with each "{n}" or "{n:format}" replaced by argument n (numbers as
// NumberFormat writes them, booleans as "True"/"False"); "{{" and "}}" give braces. A token that names
// a missing argument, or is malformed, is kept as it stands and logged.
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

class FormatArg {
 public:
  FormatArg(bool value) : _value(value) {}
  template <std::integral T>
  FormatArg(T value) : _value(static_cast<int64_t>(value)) {}
  FormatArg(float value) : _value(value) {}
  FormatArg(double value) : _value(value) {}
  FormatArg(std::string value) : _value(std::move(value)) {}
  FormatArg(std::string_view value) : _value(std::string(value)) {}
  FormatArg(const char* value) : _value(std::string(value)) {}

  std::string ToText(std::string_view format) const;

 private:
  std::variant<bool, int64_t, float, double, std::string> _value;
};

std::string FormatList(std::string_view pattern, std::span<const FormatArg> args);

template <typename... Args>
std::string Format(std::string_view pattern, Args&&... args) {
  const FormatArg list[] = {FormatArg(std::forward<Args>(args))..., FormatArg(false)};
  return FormatList(pattern, std::span<const FormatArg>(list, sizeof...(Args)));
}

}  // namespace eng
