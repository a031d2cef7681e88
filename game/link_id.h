#pragma once
// The instance id of a linked perk line or building: a missing key, null and "" all read as no link.
#include <string>
#include <string_view>

#include "engine/json/json_read.h"
#include "engine/json/json_write.h"

class LinkId {
 public:
  LinkId() = default;
  LinkId(std::string id) { if (!id.empty()) _id = std::move(id); }
  LinkId(std::string_view id) { if (!id.empty()) _id = eng::json::NullableString(id); }
  LinkId(const char* id) : LinkId(std::string_view(id)) {}
  explicit LinkId(const eng::json::NullableString& id) { if (!id.Text().empty()) _id = id; }

  bool IsSet() const { return _id.IsSet(); }
  // The id, or an empty text when there is no link.
  eng::json::TextRef Text() const { return _id.Text(); }
  const eng::json::NullableString& Nullable() const { return _id; }

  bool operator==(const LinkId&) const = default;

 private:
  eng::json::NullableString _id;
};

void ReadValue(const eng::json::Value& json, LinkId& out, eng::json::ReadContext& context);
eng::json::Document ToJson(const LinkId& value);
