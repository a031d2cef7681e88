#pragma once
// The instance id of a linked perk line or building: a missing key, null and "" all read as no link.
#include <string>

#include "engine/json/json_read.h"
#include "engine/json/json_write.h"

class LinkId {
 public:
  LinkId() = default;
  LinkId(std::string id) { if (!id.empty()) _id = std::move(id); }
  LinkId(const char* id) : LinkId(std::string(id)) {}

  bool IsSet() const { return _id.IsSet(); }
  // The id, or an empty string when there is no link.
  const std::string& Text() const { return _id.Text(); }
  const eng::json::NullableString& Nullable() const { return _id; }

  bool operator==(const LinkId&) const = default;

 private:
  eng::json::NullableString _id;
};

void ReadValue(const eng::json::Value& json, LinkId& out, eng::json::ReadContext& context);
eng::json::Document ToJson(const LinkId& value);
