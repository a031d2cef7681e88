#pragma once
// Coloured log lines and JSON dumps, at debug level. Dumps never show secrets: the values of "token" and "password" keys
// are written as "[redacted]" at every depth.
#include <string>

#include "engine/json/json_write.h"
#include "engine/math/color.h"

class DebugC {
 public:
  // "<color=#RRGGBB>" + log + "</color>".
  static void Log(const std::string& log, eng::Color color);
  // Colour of a random hue seeded by the frame time in milliseconds: lines of one frame share it.
  static void Log(const std::string& log);

  // "Json: " in the colour, then the record as indented JSON (uncoloured).
  template <eng::json::Record T>
  static void Json(const T& obj, eng::Color color) {
    Json(eng::json::ToJson(obj), color);
  }
  template <eng::json::Record T>
  static void Json(const T& obj) {
    Json(eng::json::ToJson(obj), FrameColor());
  }
  static void Json(eng::json::Document json, eng::Color color);
  // A reply's text for the log: JSON with its secrets redacted, other text as it is.
  static std::string Redacted(const std::string& text);

 protected:
  static eng::Color FrameColor();
};
