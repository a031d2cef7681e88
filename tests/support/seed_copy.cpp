/*
 * Gives a suite its own editable copy of the devserver data; single files are then read, changed
 * and written back whole.
 */
#include "tests/support/seed_copy.h"

#include <fstream>
#include <random>
#include <sstream>

#include "engine/json/json_read.h"
#include "engine/json/json_write.h"

namespace fs = std::filesystem;

namespace test {

fs::path CopySeed(const std::string& name) {
  // The random suffix keeps runs with the same name apart.
  const fs::path dir = fs::temp_directory_path() / ("tarvosa-" + name + "-seed-" + std::to_string(std::random_device()()));
  fs::create_directories(dir);
  for (const auto& entry : fs::directory_iterator(TARVOSA_SOURCE_DIR "/devserver/data"))
    fs::copy_file(entry.path(), dir / entry.path().filename(), fs::copy_options::overwrite_existing);
  return dir;
}

eng::json::Document ReadSeedJson(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  // A file that is missing or does not parse gives a default Document, not an error.
  return eng::json::Parse(text.str()).value_or(eng::json::Document());
}

void WriteSeedJson(const fs::path& file, const eng::json::Document& json) { std::ofstream(file) << eng::json::Dump(json); }

}  // namespace test
