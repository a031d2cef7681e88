#pragma once
// A copy of the local game server's seed data in a fresh temporary folder, for a suite whose server needs other
// catalogues or rules ("--seed", DIR). Patch the JSON files with ReadSeedJson and WriteSeedJson.
#include <filesystem>

#include "engine/json/record.h"

namespace test {

std::filesystem::path CopySeed(const std::string& name);
eng::json::Document ReadSeedJson(const std::filesystem::path& file);
void WriteSeedJson(const std::filesystem::path& file, const eng::json::Document& json);

}  // namespace test
