/*
 * Escapes and unescapes rich-text markup characters in one left-to-right pass each, so unescaping
 * an escaped string gives back the original.
 */
#include "engine/text/rich_text_escape.h"

namespace eng {

std::string EscapeRichText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else
      out += c;
  }
  return out;
}

std::string UnescapeRichText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Decoded output is not scanned again: "&amp;lt;" becomes "&lt;", not '<'.
    if (text.substr(i, 4) == "&lt;") {
      out += '<';
      i += 3;
    } else if (text.substr(i, 5) == "&amp;") {
      out += '&';
      i += 4;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace eng
