/*
 * Draws the particle pictures in code and registers builder functions under resource paths; a
 * builder adds the components of one effect to the root object it is given. World effects pass
 * through Named or TeamColored to Burst, which sets up one particle system from a count, a colour
 * and a ParticleLook. Interface effects pass through CanvasEffect, which hands a CanvasBurst::Look
 * to the component that plays it. The looks point to their pictures only by sprite name, so
 * RegisterPictures and the look functions must use the same constants.
 */
#include "world/effect_templates.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/render/pixel_image.h"
#include "engine/render/sprite_library.h"
#include "engine/scene3d/animator.h"
#include "engine/scene3d/line_renderer.h"
#include "engine/scene3d/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_node.h"
#include "world/canvas_burst.h"
#include "world/dynamic_canvas_effect.h"
#include "world/dynamic_world_effect.h"
#include "world/team_color_effect.h"
#include "world/transition_ark.h"

using eng::Color;
using eng::GameObject;

namespace {
using eng::ParticleLook;

// Interface effects draw over the main layer and under the pop-ups.
constexpr int kEffectsCanvasOrder = 200;

constexpr const char* kGlow = "Effects/Glow";
constexpr const char* kSpark = "Effects/Spark";
constexpr const char* kPuff = "Effects/Puff";

// White pictures that the particles' colours tint: a soft round glow, a four-pointed sparkle and a lumpy
// puff of smoke.
eng::render::PixelImage Picture(float (*coverage)(float x, float y)) {
  constexpr int kSize = 64;
  eng::render::PixelImage image(kSize, kSize);
  for (int row = 0; row < kSize; ++row)
    for (int x = 0; x < kSize; ++x) {
      // Samples at pixel centres, so the picture is symmetric about zero: column 0 gives -0.984
      // and column 63 gives 0.984.
      const float u = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1, v = (static_cast<float>(row) + 0.5f) / kSize * 2 - 1;
      // The clamp is needed before the cast to a byte: GlowCoverage returns 1.4 at the centre, and
      // 255 * 1.4 = 357 would not fit.
      const float a = std::clamp(coverage(u, v), 0.0f, 1.0f);
      image.Set(x, row, {255, 255, 255, static_cast<uint8_t>(std::lround(255 * a))});
    }
  return image;
}
// The factor 1.4 lifts the middle above full coverage, so after the clamp in Picture the glow has
// a solid core out to a radius of about 0.19 and then fades to zero at 1. The early zero also
// keeps a negative base away from the fractional power, which would give NaN in the corners.
float GlowCoverage(float x, float y) {
  const float d = std::hypot(x, y);
  return d >= 1 ? 0 : std::pow(1 - d, 1.6f) * 1.4f;
}
float SparkCoverage(float x, float y) {
  const float d = std::hypot(x, y);
  if (d >= 1) return 0;
  // The inner maximum ends the core at radius 0.35 and keeps the base of the fractional power from
  // going negative.
  const float core = std::pow(std::max(0.0f, 1 - d / 0.35f), 1.2f);
  // Each product is one bar of the cross: thin across one axis, fading along the other. At (0.045,
  // 0.5) the upright bar gives 0.5 * 0.5 = 0.25, while the flat bar and the core give 0.
  const float rays = std::max(std::max(0.0f, 1 - std::abs(x) / 0.09f) * (1 - std::abs(y)),
                              std::max(0.0f, 1 - std::abs(y) / 0.09f) * (1 - std::abs(x)));
  return std::max(core, rays);
}
float PuffCoverage(float x, float y) {
  float a = 0;
  // Each lump is centre x, centre y and radius. The farthest reach is about 0.85 from the middle,
  // so the puff fades out before the picture's edge; keep that when moving lumps, or the square
  // border will show.
  const float lumps[][3] = {{0, 0, 0.62f}, {-0.35f, 0.2f, 0.45f}, {0.32f, 0.25f, 0.42f}, {0.1f, -0.35f, 0.45f}};
  // Takes the strongest lump rather than the sum, so overlaps do not build up and coverage peaks
  // at 1 in a lump's centre, which the next line turns into 0.85.
  for (const auto& l : lumps) a = std::max(a, 1 - std::hypot(x - l[0], y - l[1]) / l[2]);
  return std::pow(std::max(0.0f, a), 0.8f) * 0.85f;
}

void RegisterPictures() {
  eng::render::SpriteLibrary::Register(kGlow, Picture(GlowCoverage));
  eng::render::SpriteLibrary::Register(kSpark, Picture(SparkCoverage));
  eng::render::SpriteLibrary::Register(kPuff, Picture(PuffCoverage));
}

// Effects placed in front of the camera: small sparkles that rise from the screen point and fade.
ParticleLook ScreenSparkles(float size) {
  // The end size follows the start size: 0.3 shrinks to 0.09. Gravity in ParticleLook has the
  // opposite sense to CanvasBurst::Look: these rising sparkles carry a negative value, the rising
  // canvas look a positive one.
  return {.sprite = kSpark, .lifetime = 1.1f, .startSize = size, .endSize = size * 0.3f, .startOffset = 0.05f,
          .speed = 1.4f, .gravity = -0.8f, .fadeFrom = 0.45f};
}
// Effects in the city, seen from 40 to 450 units away: big enough at the default zoom and never below a
// few pixels at the farthest.
ParticleLook CitySparks() {
  return {.sprite = kSpark, .lifetime = 2.4f, .startSize = 6, .endSize = 3, .startOffset = 1, .speed = 30,
          .gravity = 12, .fadeFrom = 0.55f, .minScreenSize = 0.028f};
}
ParticleLook CitySmoke() {
  return {.sprite = kPuff, .lifetime = 2.6f, .startSize = 7, .endSize = 14, .startOffset = 1, .speed = 4,
          .gravity = -2, .fadeFrom = 0.25f, .minScreenSize = 0.03f};
}
ParticleLook CityGlow() {
  return {.sprite = kGlow, .lifetime = 1.8f, .startSize = 5, .endSize = 2, .startOffset = 0.5f, .speed = 10,
          .gravity = 2, .fadeFrom = 0.4f, .minScreenSize = 0.02f};
}

// Returns the new system so that a caller can keep hold of it, as TeamColored does for the sparks
// it lists in its effect.
eng::ParticleSystem* Burst(GameObject& go, float time, float count, Color color, ParticleLook look) {
  auto* system = go.AddComponent<eng::ParticleSystem>();
  system->SetBursts({{time, count}});
  system->SetStartColor(color);
  system->SetLook(std::move(look));
  return system;
}

void Named(const std::string& name, float count, Color color, const ParticleLook& look) {
  // The builder captures its settings by value, because the parameters are gone once Named returns
  // and the template may be built later.
  eng::Resources::Register(std::string(DynamicWorldEffect::Folder) + name,
                           eng::Template{name, [count, color, look](GameObject& root) {
                             Burst(root, 0, count, color, look);
                             root.AddComponent<DynamicWorldEffect>();
                           }});
}

// Coloured sparks at once and a grey puff a moment later.
template <class Effect>
void TeamColored(const char* path, const std::string& name, bool useLateTime) {
  eng::Resources::Register(path, eng::Template{name, [useLateTime](GameObject& root) {
                                                 auto* sparks = GameObject::Create("Sparks", root.transform());
                                                 auto* smoke = GameObject::Create("Smoke", root.transform());
                                                 // The sparks start white and are the only system
                                                 // listed in _coloredParticleSystems below. The smoke
                                                 // is left out of that list and so keeps its own
                                                 // grey.
                                                 eng::ParticleSystem* colored = Burst(*sparks, 0, 36, Color::white(), CitySparks());
                                                 Burst(*smoke, 0.3f, 14, {0.55f, 0.55f, 0.58f, 0.8f}, CitySmoke());
                                                 auto* effect = root.AddComponent<Effect>();
                                                 effect->_coloredParticleSystems = {colored};
                                                 // The effect and its DynamicWorldEffect sit on the
                                                 // same root, with the two particle systems on child
                                                 // objects under it.
                                                 effect->_dynamicEffect = root.AddComponent<DynamicWorldEffect>();
                                                 effect->_useLateTime = useLateTime;
                                               }});
}

void Ark(GameObject& root) {
  auto* line = root.AddComponent<eng::LineRenderer>();
  // Points given to the line are world positions, so the placement of the root does not shift
  // them.
  line->SetUseWorldSpace(true);
  line->SetWidth(1.6f, 1.6f);
  auto* ark = root.AddComponent<TransitionArk>();
  ark->_lineRenderer = line;
}

void CanvasEffect(const std::string& name, const CanvasBurst::Look& look) {
  // The look is copied into the builder, so a later change to the caller's look, such as adding
  // colours, does not reach a template already registered.
  eng::Resources::Register(std::string(DynamicCanvasEffect::Folder) + name, eng::ui::UiTemplate(name, [look](eng::ui::UiNode root) {
                             root.Add<eng::Animator>();
                             root.Add<DynamicCanvasEffect>();
                             root.Add<CanvasBurst>()->look = look;
                           }));
}

// Gold coins thrown up that fall back.
CanvasBurst::Look Coins() {
  CanvasBurst::Look look;
  look.colors = {{1, 0.8f, 0.2f, 1}, {0.95f, 0.68f, 0.12f, 1}, {1, 0.9f, 0.45f, 1}};
  look.count = 18;
  look.size = {46, 46};
  // The range is centred on 90, so coins spread evenly to both sides, 50 each way; Rise uses 20
  // each way for a narrower stream.
  look.angleMin = 40, look.angleMax = 140;
  look.speedMin = 500, look.speedMax = 1000;
  look.gravity = -2200;
  return look;
}

// Paper bits of every colour, flung wide and drifting down.
CanvasBurst::Look Confetti(int count, float time) {
  CanvasBurst::Look look;
  look.sprite = "";
  look.colors = {{0.95f, 0.3f, 0.35f, 1}, {0.3f, 0.7f, 0.95f, 1}, {1, 0.85f, 0.25f, 1}, {0.45f, 0.85f, 0.4f, 1}, {0.8f, 0.45f, 0.95f, 1}};
  look.count = count;
  look.size = {22, 34};
  // The angles are not set here and stay at the defaults of CanvasBurst::Look.
  look.speedMin = 350, look.speedMax = 950;
  look.gravity = -900;
  look.time = time;
  return look;
}

// A gold ring that opens, with sparks around it.
CanvasBurst::Look Glow(Color color, float ringSize, int sparks) {
  CanvasBurst::Look look;
  // The given colour comes first and white second; AllQuestsComplete appends further colours
  // behind these two.
  look.colors = {color, Color::white()};
  look.count = sparks;
  look.size = {26, 26};
  look.speedMin = 250, look.speedMax = 520;
  look.gravity = 0;
  look.ring = true;
  look.ringSize = ringSize;
  return look;
}

// Green sparks rising.
CanvasBurst::Look Rise() {
  CanvasBurst::Look look;
  look.colors = {{0.35f, 0.9f, 0.45f, 1}, {0.7f, 1, 0.6f, 1}};
  look.count = 14;
  look.size = {30, 30};
  look.angleMin = 70, look.angleMax = 110;
  look.speedMin = 200, look.speedMax = 500;
  look.gravity = 300;
  return look;
}
}  // namespace

void EffectTemplates::Register() {
  RegisterPictures();
  Named("ExpUpCanvas", 24, {0.45f, 0.85f, 1, 1}, ScreenSparkles(0.3f));
  Named("LevelUpCanvas", 40, {1, 0.85f, 0.3f, 1}, ScreenSparkles(0.45f));
  Named("BuildPointMask", 16, Color::white(), CityGlow());
  Named("Test2", 12, {1, 0.3f, 0.9f, 1}, CityGlow());
  TeamColored<AttackEffect>(AttackEffect::_resourcesPath, "RaidAttackEffect", true);
  TeamColored<RecolorEffect>(RecolorEffect::_resourcesPath, "RecolorEffect", false);
  eng::Resources::Register(TransitionArk::TemplatePath, eng::Template{"TransitionArk", Ark});

  eng::Resources::Register(DynamicCanvasEffect::CanvasPath, eng::ui::UiTemplate("EffectsCanvas", [](eng::ui::UiNode root) {
                             root.Add<eng::ui::Canvas>()->SetSortingOrder(kEffectsCanvasOrder);
                           }));
  CanvasEffect("CoinBreak", Coins());
  CanvasEffect("ConfettiBoom", Confetti(40, 1.6f));
  CanvasEffect("QuestComplete", Glow({1, 0.82f, 0.3f, 1}, 380, 12));
  // Starts from the same gold as QuestComplete with a wider ring and more sparks, then adds the
  // confetti palette: 2 + 5 = 7 colours.
  CanvasBurst::Look all = Glow({1, 0.82f, 0.3f, 1}, 620, 28);
  // Confetti is called here only for its palette. The loop keeps the temporary look alive because
  // colors is a direct data member; reading it through a function that returns a reference would
  // leave the loop on a destroyed object before C++23.
  for (Color color : Confetti(0, 0).colors) all.colors.push_back(color);
  all.time = 1.6f;
  CanvasEffect("AllQuestsComplete", all);
  CanvasEffect("ForpesChangeUp", Rise());
}
