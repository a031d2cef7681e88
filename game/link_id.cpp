/*
 * Converts LinkId to and from JSON through NullableString; the LinkId constructor turns empty text
 * into unset.
 */
#include "game/link_id.h"

void ReadValue(const eng::json::Value& json, LinkId& out, eng::json::ReadContext& context) {
  eng::json::NullableString text;
  eng::json::ReadValue(json, text, context);
  out = LinkId(text);
}

eng::json::Document ToJson(const LinkId& value) { return eng::json::ToJson(value.Nullable()); }
