/*
 * Keeps one process-wide table of shader declarations by name, filled by the declaring calls and
 * read by Find, which answers with the shared fallback for names not in it.
 */
#include "engine/render/shader_catalogue.h"

#include <map>

namespace eng::render {
namespace {

struct Declarations {
  std::map<std::string, ShaderDeclaration, std::less<>> byName;
  ShaderDeclaration fallback;
};

// Built on first use, so declaring from another file's static initializer works too.
Declarations& All() {
  static Declarations declarations;
  return declarations;
}

}  // namespace

void ShaderCatalogue::Declare(const std::string& shader, ShaderDeclaration declaration) {
  All().byName[shader] = std::move(declaration);
}

void ShaderCatalogue::DeclareFallback(ShaderDeclaration declaration) { All().fallback = std::move(declaration); }

const ShaderDeclaration& ShaderCatalogue::Find(std::string_view shader) {
  const Declarations& all = All();
  auto it = all.byName.find(shader);
  return it == all.byName.end() ? all.fallback : it->second;
}

}  // namespace eng::render
