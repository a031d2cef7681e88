/*
 * Writes coloured debug lines, and JSON with secret values masked. Both JSON routes go through
 * Redact, which edits the document in place: Json passes its by-value parameter, Redacted the
 * document it has just parsed.
 */
#include "core/util/debug_c.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/json/json_read.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"

void DebugC::Log(const std::string& log, eng::Color color) {
  eng::Color opaque{eng::Mathf::Clamp01(color.r), eng::Mathf::Clamp01(color.g), eng::Mathf::Clamp01(color.b), 1};
  eng::Log::Debug("<color=#" + eng::Color::ToHexRGB(opaque) + ">" + log + "</color>");
}

void DebugC::Log(const std::string& log) { Log(log, FrameColor()); }

// A frame of 0.0166 s gives 16.6, rounded to seed 17; only the hue varies, as the other ranges are
// fixed at 1.
eng::Color DebugC::FrameColor() {
  // A generator of its own: a log line leaves the game's shared sequence alone.
  eng::RandomGenerator generator(static_cast<uint32_t>(eng::Mathf::RoundToInt(eng::Time::deltaTime() * 1000.0f)));
  return generator.ColorHSV(0, 1, 1, 1, 1, 1);
}

namespace {
void Redact(eng::json::Document& json) {
  if (json.is_object()) {
    for (auto& [key, value] : json.items()) {
      // A match replaces the whole value, even an object or array, so nothing nested under it is
      // dumped.
      if (key == "token" || key == "password")
        value = "[redacted]";
      else
        Redact(value);
    }
  } else if (json.is_array()) {
    for (auto& value : json) Redact(value);
  }
}
}  // namespace

void DebugC::Json(eng::json::Document json, eng::Color color) {
  Log("Json: ", color);
  Redact(json);
  eng::Log::Debug(eng::json::DumpIndented(json));
}

std::string DebugC::Redacted(const std::string& text) {
  std::optional<eng::json::Document> json = eng::json::Parse(text);
  if (!json) return text;
  Redact(*json);
  // The replace handler substitutes invalid UTF-8 where dump would otherwise throw; -1 keeps the
  // text on one line.
  return json->dump(-1, ' ', false, eng::json::Document::error_handler_t::replace);
}
