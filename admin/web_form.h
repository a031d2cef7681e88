#pragma once
// A URL-encoded form ("application/x-www-form-urlencoded") built field by field.
#include <string>
#include <string_view>

class WebForm {
 public:
  void AddField(std::string_view name, std::string_view value);
  const std::string& Body() const { return _body; }
  static constexpr const char* kContentType = "application/x-www-form-urlencoded";
  // Letters, digits and "-._~" stay, a blank is "+", every other byte %XX.
  static std::string Encode(std::string_view text);

 private:
  std::string _body;
};
