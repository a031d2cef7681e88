/*
 * Expands a composite pattern in a single scan: literal characters are copied, and each token
 * picks an argument by index and appends its text. FormatArg::ToText makes that text by visiting
 * the stored variant. Inserted text is not scanned again, so braces inside an argument come out
 * unchanged.
 */
#include "engine/text/string_format.h"

#include "engine/core/log.h"
#include "engine/text/number_format.h"

namespace eng {

// The format reaches only the numeric types; booleans and strings ignore it.
std::string FormatArg::ToText(std::string_view format) const {
  struct Visitor {
    std::string_view format;
    std::string operator()(bool v) const { return v ? "True" : "False"; }
    std::string operator()(int64_t v) const { return NumberFormat::Format(v, format); }
    std::string operator()(float v) const { return NumberFormat::Format(v, format); }
    std::string operator()(double v) const { return NumberFormat::Format(v, format); }
    std::string operator()(const std::string& v) const { return v; }
  };
  return std::visit(Visitor{format}, _value);
}

std::string FormatList(std::string_view pattern, std::span<const FormatArg> args) {
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    // Doubled braces are tested before tokens, so "{{0}}" gives "{0}". A single '}' outside a
    // token is copied as a literal.
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c != '{') {
      out += c;
      continue;
    }
    // Without a closing brace the token runs to the end of the pattern, and all of it is kept as
    // text.
    size_t close = pattern.find('}', i);
    std::string_view token = pattern.substr(i, close == std::string_view::npos ? std::string_view::npos : close - i + 1);
    std::string_view body = token.substr(1, token.size() >= 2 ? token.size() - 2 : 0);
    size_t colon = body.find(':');
    std::string_view index = body.substr(0, colon);
    size_t n = 0;
    // At most five digits are accepted, so a valid index cannot overflow n. For "{0:0.00}" the
    // index is "0" and the format "0.00".
    bool valid = close != std::string_view::npos && !index.empty() && index.size() < 6;
    for (char d : index) {
      valid = valid && d >= '0' && d <= '9';
      n = n * 10 + static_cast<size_t>(d - '0');
    }
    if (valid && n < args.size()) {
      out += args[n].ToText(colon == std::string_view::npos ? std::string_view() : body.substr(colon + 1));
    } else {
      Log::Warning("Format: no argument for " + std::string(token) + " in \"" + std::string(pattern) + "\"");
      out += token;
    }
    // The loop's own ++i steps over the token's last character.
    i += token.size() - 1;
  }
  return out;
}

}  // namespace eng
