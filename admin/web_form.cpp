/*
 * Encodes each name and value as it is appended, so the body is a complete form after every call.
 */
#include "admin/web_form.h"

#include <cctype>

std::string WebForm::Encode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      // The high half of the byte comes first: '&' is 0x26 and becomes "%26".
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

void WebForm::AddField(std::string_view name, std::string_view value) {
  if (!_body.empty()) _body += '&';
  _body += Encode(name) + "=" + Encode(value);
}
