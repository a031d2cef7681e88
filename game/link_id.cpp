#include "game/link_id.h"

void ReadValue(const eng::json::Value& json, LinkId& out, eng::json::ReadContext& context) {
  eng::json::NullableString text;
  eng::json::ReadValue(json, text, context);
  out = text.IsSet() ? LinkId(std::move(text).Take()) : LinkId();
}

eng::json::Document ToJson(const LinkId& value) { return eng::json::ToJson(value.Nullable()); }
