#include "engine/json/nullable_string.h"

namespace eng::json {

const std::string& NullableString::Text() const {
  static const std::string empty;
  return _text ? *_text : empty;
}

}  // namespace eng::json
