// The city's authored day as the day clock plays it: which period lights each time of day, that the light
// turns from one period to the next without a jump, and that the night stays readable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/scene3d/light.h"
#include "engine/scene3d/render_settings.h"
#include "tests/support/engine_fixture.h"
#include "world/day_lighting.h"
#include "world/team_color_getter.h"
#include "world/time_of_day.h"

namespace {

float Luminance(eng::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

class DayLightingTest : public eng::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    TeamColorGetter::Clear();
    _sun = eng::GameObject::Create("Sun")->AddComponent<eng::Light>();
    _clock = DayLighting::Build();
    _clock->SetDayDuration(600);
  }
  void TearDown() override {
    TeamColorGetter::Clear();
    EngineTest::TearDown();
    eng::RenderSettings::Reset();
  }
  // What a street gets: the ambient light and the main light.
  float Brightness() const { return Luminance(eng::RenderSettings::ambientLight) + _sun->intensity * Luminance(_sun->color); }
  std::string Actual() const { return _clock->ActualPeriod() ? _clock->ActualPeriod()->name : "none"; }

  eng::Light* _sun = nullptr;
  TimeOfDay* _clock = nullptr;
};

TEST_F(DayLightingTest, EachTimeOfDayIsLitByItsPeriodAndEvenTheNightIsReadable) {
  struct Row {
    float time;
    const char* period;
    float brightest;  // at most, once its blend has ended
  };
  const Row day[] = {{0.1f, "Night", 0.8f},   {0.23f, "Dawn", 0.9f},  {0.3f, "Morning", 1.2f},
                     {0.5f, "Day", 1.7f},     {0.74f, "Evening", 1.1f}, {0.81f, "Dusk", 0.9f},
                     {0.92f, "LateNight", 0.8f}};
  for (const Row& row : day) {
    _clock->SetCurrentNormalizedTime(row.time);
    for (int i = 0; i < 120; ++i) eng::Engine::Frame(0.1);  // 12 s: past the blend, 2% of the day
    EXPECT_EQ(Actual(), row.period) << row.time;
    EXPECT_LE(Brightness(), row.brightest) << row.period;
    EXPECT_GE(Brightness(), 0.6f) << row.period << ": streets and buildings stay readable";
    EXPECT_GE(Luminance(eng::RenderSettings::ambientLight), 0.25f) << row.period << ": the shaded sides too";
  }
}

TEST_F(DayLightingTest, TheLightTurnsFromPeriodToPeriodWithoutAJumpAllDayLong) {
  _clock->SetCurrentNormalizedTime(0);
  eng::Engine::Frame(0.1);
  float previous = Brightness(), steepest = 0;
  float darkest = previous, brightest = previous;
  for (int i = 0; i < 6000; ++i) {  // a whole day of 600 s in frames of 0.1 s
    eng::Engine::Frame(0.1);
    const float now = Brightness();
    steepest = std::max(steepest, std::abs(now - previous));
    darkest = std::min(darkest, now);
    brightest = std::max(brightest, now);
    previous = now;
  }
  // The full swing from night to day takes well over ten seconds.
  EXPECT_LE(steepest, (brightest - darkest) / 100) << "darkest " << darkest << ", brightest " << brightest;
  EXPECT_GT(brightest - darkest, 0.5f) << "the day is brighter than the night";
}

}  // namespace
