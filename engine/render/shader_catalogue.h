#pragma once
// What the scene painter does with a material: the surface program its shader name stands for, and which of
// the material's properties feed that program's inputs. The game declares its shaders here; a shader name it
// has not declared draws as the fallback says. An input whose property is not named, or that the material
// lacks, keeps its default.
#include <string>
#include <string_view>

namespace eng::render {

struct ShaderDeclaration {
  enum class Program {
    Lit,             // lit and fogged; emission added everywhere
    LitMasked,       // lit; the mesh's second uv set says where the tint shows (x) and where emission glows (y)
    LitMaskedSheen,  // LitMasked with a golden specular sheen
    Unlit,           // the base colour as it is, no emission
    EdgeBand,        // unlit and blended: the vertex alpha is 1 on a band's edge and 0 inside, where the fill shows
    Sky,             // a skybox: baseColor at the zenith, tint at the horizon, emissionColor the sun's glow
  };
  Program program = Program::Lit;
  // Drawn blended after the opaque surfaces even when the base colour is opaque (EdgeBand always is).
  bool transparent = false;

  std::string baseColor;      // colour, times the vertex colour (white)
  std::string texture;        // texture, a sprite name (none)
  std::string emissionColor;  // colour (black)
  std::string emissionPower;  // float (1)
  std::string emissionSwitch;    // float: 1 glows with emissionColor, 0 with emissionColorOff, between mixes (1)
  std::string emissionColorOff;  // colour (black)
  std::string tint;           // LitMasked: colour worn where uv2.x says (white)
  std::string whiten;         // LitMasked: float, fades the surface to white (0)
  std::string fill;           // EdgeBand: float, the band's alpha inside its edge, times the base alpha (0)
};

class ShaderCatalogue {
 public:
  static void Declare(const std::string& shader, ShaderDeclaration declaration);
  // For every shader name not declared; until set, lit with no inputs.
  static void DeclareFallback(ShaderDeclaration declaration);
  static const ShaderDeclaration& Find(std::string_view shader);
};

}  // namespace eng::render
