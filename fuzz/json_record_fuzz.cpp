// Reads arbitrary text as a nested record; whatever was read must write and read back cleanly and equal.
#include <cstdlib>

#include "engine/json/json_read.h"
#include "engine/json/json_write.h"

namespace {
struct Timer {
  int64_t start = 0;
  int32_t progress = 0;
  float rate = 0;
  TARVOSA_RECORD(start, progress, rate)
};
// Mixes nullable and plain strings, a bool, a double, a list, a map, an optional nested record and
// raw JSON, so one input can exercise several kinds of field together.
struct Sample {
  eng::json::NullableString _id;
  std::string name;
  bool started = false;
  double exact = 0;
  std::vector<Timer> list;
  std::map<std::string, int32_t> properties;
  std::optional<Timer> building;
  eng::json::RawValue extra;
  TARVOSA_RECORD(_id, name, started, exact, list, properties, building, extra)
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Sample sample;
  if (!eng::json::Read(std::string_view(reinterpret_cast<const char*>(data), size), sample)) return 0;
  std::string written = eng::json::Write(sample);
  // A fresh record, so nothing left from the first read can hide a lost field. Equality is judged
  // on the two written texts, which spares the records a comparison operator.
  Sample again;
  auto result = eng::json::Read(written, again);
  if (!result.ok || !result.clean || eng::json::Write(again) != written) std::abort();
  return 0;
}
