/*
 * Turns a table of hand-set looks into the lighting periods of the day clock. Make copies a Look
 * into a period and attaches a sky material from a cache shared by all calls. Periods lists the
 * day in order, BuildPeriod gives the separate look for building, and Build hands both to a new
 * clock with the blend time and the street lamp materials.
 */
#include "world/day_lighting.h"

#include <map>
#include <string>

#include "engine/core/game_object.h"
#include "engine/scene3d/material.h"
#include "world/city_layout.h"
#include "world/city_shaders.h"

using eng::Color;

namespace {

// The looks below are filled by position, so reordering fields of the same type would swap their
// values without a compile error.
struct Look {
  eng::Vector3 rotation;
  Color light;
  float intensity;
  Color ambient;
  Color fog;
  Color windows;
  Color lamps;  // alpha: the lamps' glow power
  float shadowStrength;
  Color zenith, horizon, sun;  // the period's sky
};

// The period's own skybox, made once per period name.
eng::MaterialPtr Sky(const char* name, const Look& look) {
  // The name alone is the key: the first look given for a name fixes its sky, and a later call
  // with other colours gets the old material. Calling Periods again therefore makes no new
  // materials.
  static std::map<std::string, eng::MaterialPtr> skies;
  eng::MaterialPtr& sky = skies[name];
  if (!sky) {
    sky = eng::Material::Create(CityShaders::kSky, std::string("Sky") + name);
    sky->SetColor(CityShaders::kZenithColor, look.zenith);
    sky->SetColor(CityShaders::kHorizonColor, look.horizon);
    sky->SetColor(CityShaders::kSunColor, look.sun);
  }
  return sky;
}

// Start and end are shares of the day from 0 to 1.
TimeOfDay::Period Make(const char* name, float start, float end, bool newDay, const Look& look) {
  TimeOfDay::Period p;
  p.name = name;
  p._startTime = start;
  p._endTime = end;
  p.IsNewDay = newDay;
  p._sourceRotation = look.rotation;
  p._lightColor = look.light;
  p._intensity = look.intensity;
  p._ambientColor = look.ambient;
  p._fogColor = look.fog;
  // The shadow colour follows the ambient light, a little darker: the night's blue of 0.42 becomes
  // 0.336.
  p._realtimeShadowColor = look.ambient * 0.8f;
  p._windowsColor = look.windows;
  p._lightsColor = look.lamps;
  p._realtimeShadowStrength = look.shadowStrength;
  p._skyboxMaterial = Sky(name, look);
  return p;
}

// Each look is a short step from its neighbours, so that the blends between them read as the light
// turning. The night is moonlit: streets, buildings and labels stay readable under the lamps.
const Look kNight{{45, 150, 0}, {0.6f, 0.7f, 1, 1}, 0.6f, {0.26f, 0.29f, 0.42f, 1}, {0.08f, 0.1f, 0.18f, 1},
                  {1, 0.75f, 0.4f, 1}, {1, 0.72f, 0.36f, 1.3f}, 0.3f,
                  {0.02f, 0.03f, 0.09f, 1}, {0.1f, 0.12f, 0.22f, 1}, {0.55f, 0.6f, 0.75f, 1}};
const Look kDawn{{8, -95, 0}, {0.85f, 0.7f, 0.75f, 1}, 0.65f, {0.3f, 0.3f, 0.4f, 1}, {0.36f, 0.32f, 0.42f, 1},
                 {0.75f, 0.55f, 0.28f, 1}, {1, 0.72f, 0.36f, 0.8f}, 0.35f,
                 {0.2f, 0.22f, 0.42f, 1}, {0.78f, 0.52f, 0.52f, 1}, {1, 0.7f, 0.55f, 1}};
// Windows and lamps fade in step with the sun: lamp power goes from 0.8 at dawn to 0.4 here and 0
// by day.
const Look kMorning{{15, -80, 0}, {1, 0.72f, 0.5f, 1}, 0.85f, {0.34f, 0.32f, 0.38f, 1}, {0.82f, 0.62f, 0.52f, 1},
                    {0.45f, 0.32f, 0.15f, 1}, {1, 0.72f, 0.36f, 0.4f}, 0.5f,
                    {0.36f, 0.52f, 0.78f, 1}, {0.95f, 0.74f, 0.58f, 1}, {1, 0.85f, 0.6f, 1}};
// Black windows and a lamp alpha of 0 switch both glows off.
const Look kDay{{50, -30, 0}, {1, 0.97f, 0.92f, 1}, 1.1f, {0.45f, 0.47f, 0.52f, 1}, {0.62f, 0.7f, 0.78f, 1},
                {0, 0, 0, 1}, {0, 0, 0, 0}, 0.6f,
                {0.28f, 0.5f, 0.86f, 1}, {0.7f, 0.8f, 0.9f, 1}, {1, 0.97f, 0.88f, 1}};
// The light has the morning's pitch of 15 but comes from the other side, yaw 100 against -80. Lamp
// power is already 1.1, near the night's 1.3.
const Look kEvening{{15, 100, 0}, {1, 0.62f, 0.42f, 1}, 0.95f, {0.32f, 0.28f, 0.35f, 1}, {0.62f, 0.4f, 0.42f, 1},
                    {0.85f, 0.6f, 0.28f, 1}, {1, 0.72f, 0.36f, 1.1f}, 0.5f,
                    {0.3f, 0.34f, 0.62f, 1}, {0.98f, 0.56f, 0.4f, 1}, {1, 0.6f, 0.35f, 1}};
const Look kDusk{{6, 115, 0}, {0.8f, 0.55f, 0.6f, 1}, 0.65f, {0.28f, 0.27f, 0.4f, 1}, {0.3f, 0.24f, 0.36f, 1},
                 {0.95f, 0.68f, 0.32f, 1}, {1, 0.72f, 0.36f, 1.2f}, 0.35f,
                 {0.1f, 0.1f, 0.28f, 1}, {0.5f, 0.3f, 0.42f, 1}, {0.9f, 0.5f, 0.45f, 1}};
// Brighter than the day, with softer shadows (0.4 against 0.6) and no glow from windows or lamps.
const Look kBuild{{55, -20, 0}, {1, 1, 1, 1}, 1.2f, {0.55f, 0.56f, 0.6f, 1}, {0.75f, 0.8f, 0.85f, 1},
                  {0, 0, 0, 1}, {0, 0, 0, 0}, 0.4f,
                  {0.4f, 0.6f, 0.9f, 1}, {0.8f, 0.86f, 0.92f, 1}, {1, 1, 0.92f, 1}};

// Seconds of a blend from one period to the next.
constexpr float kTransitionTime = 10;

}  // namespace

// Each period starts where the one before it ends, so a boundary must be changed in both places:
// 0.34 closes Morning and opens Day. The night is split at the wrap from 1 to 0, and both halves
// use the same look so that nothing jumps there. Only the first half marks a new day.
std::vector<TimeOfDay::Period> DayLighting::Periods() {
  return {Make("Night", 0, 0.2f, true, kNight),       Make("Dawn", 0.2f, 0.26f, false, kDawn),
          Make("Morning", 0.26f, 0.34f, false, kMorning), Make("Day", 0.34f, 0.7f, false, kDay),
          Make("Evening", 0.7f, 0.78f, false, kEvening), Make("Dusk", 0.78f, 0.84f, false, kDusk),
          Make("LateNight", 0.84f, 1, false, kNight)};
}

// Covers the whole range, so the look holds at whatever hour building starts. It stays out of the
// daily list.
TimeOfDay::Period DayLighting::BuildPeriod() { return Make("Build", 0, 1, false, kBuild); }

TimeOfDay* DayLighting::Build() {
  auto* clock = eng::GameObject::Create("TimeOfDay")->AddComponent<TimeOfDay>();
  clock->SetPeriods(Periods());
  clock->_buildPeriod = BuildPeriod();
  clock->_transitionTime = kTransitionTime;
  clock->_emissionPowerMaterials = CityLayout::StreetLightMaterials();
  return clock;
}
