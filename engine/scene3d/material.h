#pragma once
// A shader name with float, colour, vector and texture properties by name. Copies are independent.
#include <map>
#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace eng {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
 public:
  explicit Material(std::string shader, std::string name = "");
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;

  static MaterialPtr Create(std::string shader, std::string name = "");
  // A new material with this one's shader and properties, under the given name.
  MaterialPtr Copy(std::string name) const;

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& shader() const { return _shader; }
  void SetShader(std::string shader) { _shader = std::move(shader); }

  // Missing properties read as zero (colours as clear, textures as empty).
  bool HasProperty(const std::string& property) const;
  void SetFloat(const std::string& property, float value) { _floats[property] = value; }
  float GetFloat(const std::string& property) const;
  void SetColor(const std::string& property, Color value) { _colors[property] = value; }
  Color GetColor(const std::string& property) const;
  void SetVector(const std::string& property, Vector4 value) { _vectors[property] = value; }
  Vector4 GetVector(const std::string& property) const;
  // Textures are resource names.
  void SetTexture(const std::string& property, std::string texture) { _textures[property] = std::move(texture); }
  std::string GetTexture(const std::string& property) const;
  void CopyPropertiesFrom(const Material& other);

 private:
  std::string _shader;
  std::string _name;
  std::map<std::string, float> _floats;
  std::map<std::string, Color> _colors;
  std::map<std::string, Vector4> _vectors;
  std::map<std::string, std::string> _textures;
};

}  // namespace eng
