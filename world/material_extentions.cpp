/*
 * Makes an independent material so property changes leave the one it came from untouched.
 */
#include "world/material_extentions.h"

eng::MaterialPtr MaterialExtentions::CreateCopy(const eng::MaterialPtr& material) {
  if (!material) return nullptr;
  auto copy = eng::Material::Create(material->shader(), material->name());
  copy->CopyPropertiesFrom(*material);
  return copy;
}
