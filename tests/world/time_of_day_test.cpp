// The day clock: synchronisation with the region's day, the period walk with its blends, the build lighting,
// and what a period applies to the scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "engine/core/log.h"
#include "engine/scene3d/render_settings.h"
#include "game/regions_controller.h"
#include "tests/support/engine_fixture.h"
#include "world/team_color_controller.h"
#include "world/team_color_getter.h"
#include "world/time_of_day.h"

namespace {

using Period = TimeOfDay::Period;

// The shades and colours are derived from the intensity, so a check on one value tells which
// period is showing: intensity 1.0 gives an ambient of 0.5, a lamp colour with alpha 1 and a
// window red of 1. The new-day flag is off unless asked for, and entering a period that carries it
// is what the new-day counter sees.
Period MakePeriod(const std::string& name, float start, float end, float intensity, bool newDay = false) {
  Period p;
  p.name = name;
  p._startTime = start;
  p._endTime = end;
  p._intensity = intensity;
  p.IsNewDay = newDay;
  p._ambientColor = eng::Color(intensity / 2, intensity / 2, intensity / 2, 1);
  p._lightsColor = eng::Color(1, 0.8f, 0.4f, intensity);
  p._windowsColor = eng::Color(intensity, 0, 0, 1);
  return p;
}

// Night 0.2, Morning 0.6, Day 1.0, Evening 0.4; the build lighting 2.0.
std::vector<Period> QuarterDays() {
  // The periods meet end to start and fill 0 to 1 without a gap. SetPeriods accepts shared borders
  // such as 0.25. Night alone carries the new-day flag, so the event count equals the number of
  // entries into Night.
  return {MakePeriod("Night", 0, 0.25f, 0.2f, true), MakePeriod("Morning", 0.25f, 0.5f, 0.6f),
          MakePeriod("Day", 0.5f, 0.75f, 1.0f), MakePeriod("Evening", 0.75f, 1, 0.4f)};
}

void CacheRegion(const std::string& id, int32_t time, int32_t duration) {
  RegionsController::Region region;
  region._id = id;
  // The braces take the duration first and the time last, the reverse of this helper's parameters.
  region.day = {duration, 3, time};
  RegionsController::RegionsResponse.data.regions.push_back(region);
}

class TimeOfDayTest : public eng::testing::EngineTest {
 protected:
  // The region cache and the login profile are static, so they are reset and filled before the
  // clock exists. The clock starts at 0.5 with a day of 60 seconds, and r1's 300 of 600 is also
  // 0.5, so the duration (60 or 600) tells whether a synchronisation happened.
  void SetUp() override {
    EngineTest::SetUp();
    TeamColorGetter::Clear();
    LoginController::LoginResponse = {};
    LoginController::LoginResponse.data.regionId = "r1";
    RegionsController::RegionsResponse = {};
    CacheRegion("r1", 300, 600);
    CacheRegion("r2", 60, 120);
    _light = eng::GameObject::Create("Sun")->AddComponent<eng::Light>();
    // No period here has the intensity 1.1, so finding it later means that nothing wrote to the
    // light.
    _light->intensity = 1.1f;
    _clock = eng::GameObject::Create("TimeOfDay")->AddComponent<TimeOfDay>();
    _lamps = eng::Material::Create("Standard", "Lamp");
    _clock->_emissionPowerMaterials = {_lamps};
    Period build = MakePeriod("Build", 0, 1, 2.0f);
    _clock->_buildPeriod = build;
    // The event is static and the lambda holds this fixture's address, so the id is kept to remove
    // the listener in TearDown.
    _newDays = TimeOfDay::OnNewDayRize.Add([this] { ++_newDayCount; });
  }
  // The listener goes first, before the fixture it points to. The static responses are emptied so
  // that the next test does not start from these regions.
  void TearDown() override {
    TimeOfDay::OnNewDayRize.Remove(_newDays);
    RegionsController::RegionsResponse = {};
    LoginController::LoginResponse = {};
    TeamColorGetter::Clear();
    EngineTest::TearDown();
    eng::RenderSettings::Reset();
  }
  // Seconds of frames of the given length.
  static void Run(float seconds, float frame = 1.0f / 30) {
    // The small margin absorbs the rounding of the summed frame times, so that two seconds at 1/30
    // run 60 frames and not 61.
    for (float t = 0; t < seconds - 1e-4f; t += frame) eng::Engine::Frame(frame);
  }
  std::string Actual() const { return _clock->ActualPeriod() ? _clock->ActualPeriod()->name : "none"; }

  eng::Light* _light = nullptr;
  TimeOfDay* _clock = nullptr;
  eng::MaterialPtr _lamps;
  eng::ListenerId _newDays = 0;
  int _newDayCount = 0;
};

// Half of a 600-second day leaves 300 seconds to midnight, and 0.5 of 86400 seconds is 43200.
// After 299 frames of one second the time is about 0.998, still Evening; two more bring it to
// about 1.002. The time within the day is then near 0, while the normalized time keeps counting
// whole days and exceeds 1.
TEST_F(TimeOfDayTest, StartsFromTheRegionsDayAndReachesTheNextDayWhenItsRestHasPassed) {
  ASSERT_TRUE(_clock->SetPeriods(QuarterDays()));
  NetworkController::OnInitDone.Raise();
  EXPECT_FLOAT_EQ(_clock->GetInhTime(), 0.5f);
  EXPECT_FLOAT_EQ(_clock->DayDuration(), 600);
  EXPECT_NEAR(TimeOfDay::GetTime().count(), 43200, 1e-3);
  for (int s = 0; s < 299; ++s) eng::Engine::Frame(1);
  EXPECT_EQ(Actual(), "Evening");
  EXPECT_EQ(_newDayCount, 0);
  for (int s = 0; s < 2; ++s) eng::Engine::Frame(1);
  EXPECT_EQ(Actual(), "Night");
  EXPECT_EQ(_newDayCount, 1);
  EXPECT_LT(_clock->GetInhTime(), 0.01f);
  EXPECT_GT(_clock->CurrentNormalizedTime(), 1.0);
  // Two seconds outlast a blend, so the light must hold the period's own value and not a mixed
  // one.
  Run(2);
  EXPECT_FLOAT_EQ(_light->intensity, 0.2f) << "the blend has ended on the night";
  EXPECT_EQ(_newDayCount, 1);
}

// The day lasts 4 seconds and the loop runs 240 frames, or 8 seconds, so the time goes from 0.9 to
// 2.9. It crosses midnight at 1 and at 2, which gives two new days and an end in Evening.
TEST_F(TimeOfDayTest, RunsOnIntoTheNextDaysPeriodsWithoutServerUpdates) {
  ASSERT_TRUE(_clock->SetPeriods(QuarterDays()));
  _clock->SetDayDuration(4);
  _clock->SetCurrentNormalizedTime(0.9);
  std::vector<std::string> seen;
  for (int i = 0; i < 4 * 30 * 2; ++i) {
    eng::Engine::Frame(1.0 / 30);
    // A name is stored when it differs from the last one, which turns 240 frames into the order of
    // the switches.
    if (seen.empty() || seen.back() != Actual()) seen.push_back(Actual());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Evening", "Night", "Morning", "Day", "Evening", "Night", "Morning", "Day", "Evening"}));
  EXPECT_EQ(_newDayCount, 2);
}

// One push of region data and the clock state expected after it. A refused push leaves the
// fraction at 0.5 and the duration at 60.
struct SyncCase {
  const char* name;
  const char* region;
  int32_t time;
  int32_t duration;
  float fraction;        // the time of day afterwards
  float dayDuration;     // the day duration afterwards
  const char* logged;    // an error line, or ""
};

class TimeOfDaySync : public TimeOfDayTest, public ::testing::WithParamInterface<SyncCase> {};

// The push goes through the static regions controller and not through the clock, so this also
// covers the clock's subscription. With 150 of 600 the fraction is 0.25; 900 of 600 wraps to 0.5,
// and there the duration of 600 shows that the push was taken.
TEST_P(TimeOfDaySync, TakesOnlyUsableValuesOfThePlayersRegion) {
  const SyncCase& c = GetParam();
  eng::LogCapture log;
  RegionsController::SetRegionTimeAndDuration(c.region, c.time, c.duration);
  EXPECT_FLOAT_EQ(_clock->GetInhTime(), c.fraction);
  EXPECT_FLOAT_EQ(_clock->DayDuration(), c.dayDuration);
  if (*c.logged) {
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.logged));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pushes, TimeOfDaySync,
    ::testing::Values(SyncCase{"PlayersRegion", "r1", 150, 600, 0.25f, 600, ""},
                      SyncCase{"AnotherRegion", "r2", 30, 120, 0.5f, 60, ""},
                      SyncCase{"DurationZero", "r1", 10, 0, 0.5f, 60, "Region r1 has day duration 0: the day clock keeps its time"},
                      SyncCase{"NegativeDuration", "r1", 10, -5, 0.5f, 60, "has day duration -5"},
                      SyncCase{"TimeBeyondTheDay", "r1", 900, 600, 0.5f, 600, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeOfDayTest, ARegionMissingFromTheCacheAndABadDurationSettingChangeNothing) {
  // The cache holds r1 and r2, so the lookup of r7 finds nothing. The duration of 60 checked
  // further down also shows that r1's 600 was not taken instead.
  LoginController::LoginResponse.data.regionId = "r7";
  _clock->SetStartTime();
  EXPECT_FLOAT_EQ(_clock->GetInhTime(), 0.5f);
  eng::LogCapture log;
  _clock->SetDayDuration(0);
  EXPECT_FLOAT_EQ(_clock->DayDuration(), 60);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Day duration 0.000000 refused"));
}

// A day of 100000 seconds makes the clock almost stand still, since two seconds move it by
// 0.00002. The periods therefore change where the test sets the time, and the blends run in real
// seconds.
TEST_F(TimeOfDayTest, TheBuildLightingOpenedMidBlendBlendsFromTheCurrentPeriodAndBack) {
  ASSERT_TRUE(_clock->SetPeriods(QuarterDays()));
  _clock->SetDayDuration(100000);
  _clock->SetCurrentNormalizedTime(0.1);
  Run(2);
  // The jump from 0.1 to 0.3 leads from Night to Morning. Half a second is shorter than the blend,
  // so the light is caught between 0.2 and 0.6.
  _clock->SetCurrentNormalizedTime(0.3);
  Run(0.5f);
  ASSERT_EQ(Actual(), "Morning");
  ASSERT_TRUE(_clock->IsBlending());
  EXPECT_GT(_light->intensity, 0.2f);
  EXPECT_LT(_light->intensity, 0.6f);

  _clock->StartBuildPeriod();
  EXPECT_FALSE(_clock->IsChanging());
  EXPECT_FLOAT_EQ(_light->intensity, 0.6f) << "the new blend starts from the current period's own values";
  // The time now lies in Day, but period changes are suspended. The switch is made up after
  // EndBuildPeriod.
  _clock->SetCurrentNormalizedTime(0.6);
  Run(2);
  EXPECT_FLOAT_EQ(_light->intensity, 2.0f);
  EXPECT_EQ(Actual(), "Morning") << "no period switch while the build lighting shows";

  // Ending the build lighting does not snap back: the light still shows 2.0 at this moment, and
  // the way back is a blend as well.
  _clock->EndBuildPeriod();
  EXPECT_TRUE(_clock->IsChanging());
  EXPECT_FLOAT_EQ(_light->intensity, 2.0f);
  Run(2);
  EXPECT_EQ(Actual(), "Day") << "the time moved on meanwhile";
  EXPECT_FLOAT_EQ(_light->intensity, 1.0f);
  EXPECT_EQ(_newDayCount, 1) << "the start in the night, and no night since";
}

// Sixty one-second frames are a tenth of a 600-second day, which takes the time from 0.5 to 0.6.
// Without periods nothing is applied, so the light keeps its 1.1.
TEST_F(TimeOfDayTest, AnEmptyPeriodListKeepsTheScenesLightingWhileTheClockAdvances) {
  _clock->SetDayDuration(600);
  Run(60, 1);
  EXPECT_NEAR(_clock->GetInhTime(), 0.6f, 1e-4f);
  EXPECT_FLOAT_EQ(_light->intensity, 1.1f);
  EXPECT_EQ(Actual(), "none");
}

struct BadPeriods {
  const char* name;
  std::vector<Period> periods;
  const char* logged;
};

class TimeOfDayBadPeriods : public TimeOfDayTest, public ::testing::WithParamInterface<BadPeriods> {};

// The good list has four periods and the refused ones have one or two, so a size of four proves
// that the old list was kept whole.
TEST_P(TimeOfDayBadPeriods, AreRefusedAndThePreviousListStays) {
  ASSERT_TRUE(_clock->SetPeriods(QuarterDays()));
  eng::LogCapture log;
  EXPECT_FALSE(_clock->SetPeriods(GetParam().periods));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, GetParam().logged));
  EXPECT_EQ(_clock->Periods().size(), 4u);
}

// The lists cover a partial overlap (0.5 to 0.6), a period wholly inside another, one whose start
// equals its end, and one that ends at 1.2. The errors name the periods concerned.
INSTANTIATE_TEST_SUITE_P(
    Lists, TimeOfDayBadPeriods,
    ::testing::Values(BadPeriods{"Overlapping", {MakePeriod("A", 0, 0.6f, 1), MakePeriod("B", 0.5f, 1, 1)},
                                 "Day periods A and B overlap: periods refused"},
                      BadPeriods{"Inside", {MakePeriod("A", 0, 1, 1), MakePeriod("B", 0.2f, 0.3f, 1)}, "A and B overlap"},
                      BadPeriods{"Empty", {MakePeriod("A", 0.4f, 0.4f, 1)}, "Day period A is empty or outside the day"},
                      BadPeriods{"PastTheDay", {MakePeriod("A", 0.5f, 1.2f, 1)}, "Day period A is empty or outside the day"}),
    [](const auto& info) { return std::string(info.param.name); });

// Five seconds of a 2-second day are two and a half days, starting at 0.5. The same period stays
// current across midnight, so it is not entered again: one warning and one new day, however many
// days pass.
TEST_F(TimeOfDayTest, ASinglePeriodBlendsFromItselfAndNeverRestarts) {
  ASSERT_TRUE(_clock->SetPeriods({MakePeriod("Always", 0, 1, 0.7f, true)}));
  _clock->SetDayDuration(2);
  eng::LogCapture log;
  Run(5);
  EXPECT_TRUE(log.Contains("Day period Always has no other period to blend from"));
  EXPECT_EQ(log.Count("no other period"), 1u);
  EXPECT_FLOAT_EQ(_light->intensity, 0.7f);
  EXPECT_EQ(_newDayCount, 1) << "entered once, at the start";
}

TEST_F(TimeOfDayTest, AGameThatStartsInTheNightRaisesItsNewDay) {
  ASSERT_TRUE(_clock->SetPeriods(QuarterDays()));
  // The whole days are dropped when a period is looked up, so 3.1 is 0.1 of a day and lies in
  // Night.
  _clock->SetCurrentNormalizedTime(3.1);
  eng::Engine::Frame(1.0 / 30);
  EXPECT_EQ(Actual(), "Night");
  EXPECT_EQ(_newDayCount, 1) << "the first frame enters the new-day period";
}

// One second of an 8-second day is 0.125, which lies in Night. The synchronisation jumps there
// from Day and counts as an entry. The next 8 seconds are one full day, so Night is entered a
// second time and is still current at the end.
TEST_F(TimeOfDayTest, TheStartsJumpIntoTheNightRaisesANewDayAndSoDoesTheNextBoundary) {
  ASSERT_TRUE(_clock->SetPeriods(QuarterDays()));
  Run(2);
  ASSERT_EQ(Actual(), "Day");
  RegionsController::RegionsResponse.data.regions[0].day = {8, 1, 1};
  NetworkController::OnInitDone.Raise();
  eng::Engine::Frame(1.0 / 30);
  EXPECT_EQ(Actual(), "Night");
  EXPECT_EQ(_newDayCount, 1);
  Run(8);
  EXPECT_EQ(Actual(), "Night");
  EXPECT_EQ(_newDayCount, 2);
}

// Thirty frames pass without a current period and give one warning. Once periods are set, the
// standing time of 0.5 picks Day, although the clock does not advance.
TEST_F(TimeOfDayTest, HandModeStopsTimeAndWarnsOnceWhileNoPeriodIsCurrent) {
  _clock->_HandMode = true;
  eng::LogCapture log;
  Run(1);
  EXPECT_FLOAT_EQ(_clock->GetInhTime(), 0.5f);
  EXPECT_EQ(log.Count("Day clock in hand mode without a current period"), 1u);
  ASSERT_TRUE(_clock->SetPeriods(QuarterDays()));
  Run(2);
  EXPECT_EQ(Actual(), "Day");
  // A foreign value is written to the light; one more frame must bring the period's 1.0 back.
  _light->intensity = 5;
  eng::Engine::Frame(1.0 / 30);
  EXPECT_FLOAT_EQ(_light->intensity, 1.0f) << "hand mode applies the current period every frame";
  EXPECT_FLOAT_EQ(_clock->GetInhTime(), 0.5f);
}

// At exactly 0.5 the second skybox is taken, at 0.49 the first. Factors outside 0 to 1 are
// clamped: 1.7 gives the second period's intensity of 1, and -1 gives the first one's ambient of
// 0.
TEST_F(TimeOfDayTest, MixLerpsClampedTakesTheNearerSkyboxAndTurnsTheLight) {
  Period a = MakePeriod("A", 0, 0.5f, 0), b = MakePeriod("B", 0.5f, 1, 1);
  a._skyboxMaterial = eng::Material::Create("Skybox", "SkyA");
  b._skyboxMaterial = eng::Material::Create("Skybox", "SkyB");
  a._sourceRotation = {90, 0, 0};
  b._sourceRotation = {0, 90, 0};
  Period half = Period::Mix(a, b, 0.5f);
  EXPECT_EQ(half.name, "A_B_Combined");
  EXPECT_EQ(half._skyboxMaterial, b._skyboxMaterial);
  EXPECT_EQ(Period::Mix(a, b, 0.49f)._skyboxMaterial, a._skyboxMaterial);
  EXPECT_FLOAT_EQ(half._intensity, 0.5f);
  // The angles are turned as a vector that keeps its length of 90, so halfway both are 90 divided
  // by the square root of 2, or 63.64. Mixing them one by one would give 45.
  EXPECT_NEAR(half._sourceRotation.x, 63.64f, 0.01f);
  EXPECT_NEAR(half._sourceRotation.y, 63.64f, 0.01f);
  EXPECT_FALSE(half._volume);
  EXPECT_FLOAT_EQ(Period::Mix(a, b, 1.7f)._intensity, 1.0f);
  EXPECT_FLOAT_EQ(Period::Mix(a, b, -1)._ambientColor.r, 0.0f);
}

TEST_F(TimeOfDayTest, APeriodLightsTheSceneTheWindowsOfEveryBuildingAndTheLamps) {
  auto* colours = eng::GameObject::Create("TeamColors")->AddComponent<TeamColorController>();
  // Fifteen colours make the indices 0 to 14 valid, so index 15 gives no material at the end.
  colours->TeamColorPaletteObj._teamColors.assign(15, eng::Color::white());
  eng::MaterialPtr source = eng::Material::Create("Custom/TeamColorBuildingShader", "House");
  // This copy is made before the period is applied, to check that existing copies are recoloured.
  // The copy for colour 3 is made afterwards and must get the same glow.
  eng::MaterialPtr before = TeamColorGetter::GetTeamColorMaterial(source, 0);
  Period night = MakePeriod("Night", 0, 1, 0.3f);
  night._fogColor = eng::Color(0.05f, 0.05f, 0.1f, 1);
  night._sourceRotation = {30, 120, 0};
  night.Apply(false);
  EXPECT_FLOAT_EQ(_light->intensity, 0.3f);
  EXPECT_NEAR(_light->transform()->eulerAngles().y, 120, 1e-3);
  EXPECT_EQ(eng::RenderSettings::fogColor, night._fogColor);
  EXPECT_EQ(eng::RenderSettings::ambientLight, night._ambientColor);
  EXPECT_EQ(before->GetColor("_emissionColor"), night._windowsColor);
  EXPECT_EQ(TeamColorGetter::GetTeamColorMaterial(source, 3)->GetColor("_emissionColor"), night._windowsColor)
      << "a copy made later glows like the others";
  EXPECT_EQ(_lamps->GetColor("_emissionColor"), night._lightsColor);
  EXPECT_FLOAT_EQ(_lamps->GetFloat("_emissionPower"), 0.3f);
  EXPECT_EQ(TeamColorGetter::GetTeamColorMaterial(source, 15), nullptr);
}

// While one volume fades in, the other fades out, and their weights sum to 1. After the blend the
// old volume has weight 0 and the new one 1.
TEST_F(TimeOfDayTest, ABlendMovesTheVolumeWeightsAndEndsWithTheTargetVolumeAlone) {
  std::vector<Period> periods = QuarterDays();
  auto* nightVolume = eng::GameObject::Create("NightVolume")->AddComponent<eng::Volume>();
  auto* morningVolume = eng::GameObject::Create("MorningVolume")->AddComponent<eng::Volume>();
  periods[0]._volume = nightVolume;
  periods[1]._volume = morningVolume;
  ASSERT_TRUE(_clock->SetPeriods(periods));
  _clock->SetDayDuration(100000);
  _clock->SetCurrentNormalizedTime(0.1);
  Run(2);
  EXPECT_FLOAT_EQ(nightVolume->weight(), 1);
  EXPECT_TRUE(nightVolume->enabled());
  _clock->SetCurrentNormalizedTime(0.3);
  eng::Engine::Frame(1.0 / 30);
  // With the frame above these are 23 frames, or about 0.77 seconds, close to the middle of the
  // blend. The tolerance of 0.03 covers about one frame more or less.
  for (int i = 0; i < 22; ++i) eng::Engine::Frame(1.0 / 30);
  EXPECT_NEAR(morningVolume->weight(), 0.5f, 0.03f);
  EXPECT_NEAR(nightVolume->weight() + morningVolume->weight(), 1, 1e-4f);
  Run(1);
  EXPECT_FLOAT_EQ(nightVolume->weight(), 0);
  EXPECT_FLOAT_EQ(morningVolume->weight(), 1);
  EXPECT_TRUE(morningVolume->enabled());
}

// A quarter of 86400 seconds is 21600. A disabled clock counts as no clock: the static getter then
// returns zero and not the last time.
TEST_F(TimeOfDayTest, TheTimeIsZeroWithoutAClock) {
  _clock->SetCurrentNormalizedTime(0.25);
  EXPECT_NEAR(TimeOfDay::GetTime().count(), 21600, 1e-3);
  _clock->SetEnabled(false);
  EXPECT_EQ(TimeOfDay::GetTime().count(), 0);
}

}  // namespace
