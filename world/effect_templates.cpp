#include "world/effect_templates.h"

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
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
// Interface effects draw over the main layer and under the pop-ups.
constexpr int kEffectsCanvasOrder = 200;

eng::ParticleSystem* Burst(GameObject& go, float time, float count, Color color) {
  auto* system = go.AddComponent<eng::ParticleSystem>();
  system->SetBursts({{time, count}});
  system->SetStartColor(color);
  return system;
}

void Named(const std::string& name, float count, Color color) {
  eng::Resources::Register(std::string(DynamicWorldEffect::Folder) + name, eng::Template{name, [count, color](GameObject& root) {
                                                                            Burst(root, 0, count, color);
                                                                            root.AddComponent<DynamicWorldEffect>();
                                                                          }});
}

// Coloured sparks at once and a grey puff a moment later.
template <class Effect>
void TeamColored(const char* path, const std::string& name, bool useLateTime) {
  eng::Resources::Register(path, eng::Template{name, [useLateTime](GameObject& root) {
                                                 auto* sparks = GameObject::Create("Sparks", root.transform());
                                                 auto* smoke = GameObject::Create("Smoke", root.transform());
                                                 eng::ParticleSystem* colored = Burst(*sparks, 0, 36, Color::white());
                                                 Burst(*smoke, 0.3f, 14, {0.55f, 0.55f, 0.58f, 1});
                                                 auto* effect = root.AddComponent<Effect>();
                                                 effect->_coloredParticleSystems = {colored};
                                                 effect->_dynamicEffect = root.AddComponent<DynamicWorldEffect>();
                                                 effect->_useLateTime = useLateTime;
                                               }});
}

void Ark(GameObject& root) {
  auto* line = root.AddComponent<eng::LineRenderer>();
  line->SetUseWorldSpace(true);
  line->SetWidth(1.6f, 1.6f);
  auto* ark = root.AddComponent<TransitionArk>();
  ark->_lineRenderer = line;
}

void CanvasEffect(const std::string& name, const CanvasBurst::Look& look) {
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
  look.speedMin = 350, look.speedMax = 950;
  look.gravity = -900;
  look.time = time;
  return look;
}

// A gold ring that opens, with sparks around it.
CanvasBurst::Look Glow(Color color, float ringSize, int sparks) {
  CanvasBurst::Look look;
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
  Named("ExpUpCanvas", 24, {0.45f, 0.85f, 1, 1});
  Named("LevelUpCanvas", 40, {1, 0.85f, 0.3f, 1});
  Named("BuildPointMask", 16, Color::white());
  Named("Test2", 12, {1, 0.3f, 0.9f, 1});
  TeamColored<AttackEffect>(AttackEffect::_resourcesPath, "RaidAttackEffect", true);
  TeamColored<RecolorEffect>(RecolorEffect::_resourcesPath, "RecolorEffect", false);
  eng::Resources::Register(TransitionArk::TemplatePath, eng::Template{"TransitionArk", Ark});

  eng::Resources::Register(DynamicCanvasEffect::CanvasPath, eng::ui::UiTemplate("EffectsCanvas", [](eng::ui::UiNode root) {
                             root.Add<eng::ui::Canvas>()->SetSortingOrder(kEffectsCanvasOrder);
                           }));
  CanvasEffect("CoinBreak", Coins());
  CanvasEffect("ConfettiBoom", Confetti(40, 1.6f));
  CanvasEffect("QuestComplete", Glow({1, 0.82f, 0.3f, 1}, 380, 12));
  CanvasBurst::Look all = Glow({1, 0.82f, 0.3f, 1}, 620, 28);
  for (Color color : Confetti(0, 0).colors) all.colors.push_back(color);
  all.time = 1.6f;
  CanvasEffect("AllQuestsComplete", all);
  CanvasEffect("ForpesChangeUp", Rise());
}
