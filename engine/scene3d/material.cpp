/*
 * Implements a material as four separate maps, one per kind of property, with getters that fall
 * back to a default and two ways of copying.
 */
#include "engine/scene3d/material.h"

namespace eng {
namespace {
template <class Map>
typename Map::mapped_type Lookup(const Map& map, const std::string& key, typename Map::mapped_type fallback) {
  // Uses find because indexing would insert the missing key, and reading must not make HasProperty
  // true.
  auto it = map.find(key);
  return it == map.end() ? fallback : it->second;
}
}  // namespace

Material::Material(std::string shader, std::string name) : _shader(std::move(shader)), _name(std::move(name)) {}

MaterialPtr Material::Create(std::string shader, std::string name) {
  return std::make_shared<Material>(std::move(shader), std::move(name));
}

MaterialPtr Material::Copy(std::string name) const {
  // The maps are held by value, so later changes to either material do not reach the other.
  auto copy = std::make_shared<Material>(*this);
  copy->_name = std::move(name);
  return copy;
}

bool Material::HasProperty(const std::string& p) const {
  return _floats.contains(p) || _colors.contains(p) || _vectors.contains(p) || _textures.contains(p);
}

float Material::GetFloat(const std::string& p) const { return Lookup(_floats, p, 0.0f); }
Color Material::GetColor(const std::string& p) const { return Lookup(_colors, p, Color::clear()); }
Vector4 Material::GetVector(const std::string& p) const { return Lookup(_vectors, p, Vector4{}); }
std::string Material::GetTexture(const std::string& p) const { return Lookup(_textures, p, std::string()); }

// Replaces whole maps: properties that only this material had are gone afterwards, while its
// shader and name stay.
void Material::CopyPropertiesFrom(const Material& other) {
  _floats = other._floats;
  _colors = other._colors;
  _vectors = other._vectors;
  _textures = other._textures;
}

}  // namespace eng
