#pragma once
// A JSON value of any shape, kept as it was read (object keys in their received order) and written back
// unchanged.
#include "engine/json/record.h"

namespace eng::json {

struct RawValue {
  Document value;

  bool operator==(const RawValue&) const = default;
};

}  // namespace eng::json
