// With nothing installed each service the HUD asks for is a stand-in that logs once, until HudStandIns::Use
// arms it again, and calls no callback; an implementation keeps the stand-ins of the calls it leaves.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "hud/avatar_pictures.h"
#include "hud/city_coloring.h"
#include "hud/hud_stand_ins.h"
#include "hud/journal_calls.h"
#include "hud/screen_effects.h"
#include "hud/screen_markers.h"
#include "tests/support/hud_fakes.h"

namespace {

TEST(HudStandInsTest, EachCallLogsOnceUntilUseArmsItAgainAndCallsNoCallback) {
  bool called = false;
  const Callback mark = [&called] { called = true; };
  const struct Case {
    const char* line;
    std::function<void()> call;
  } cases[] = {
      {"The journal (UserLogController.GetLog)", [&] { JournalCalls::Current().RequestJournal(mark, mark); }},
      {"The rating board (LeaderboardController.GetLeaderboard)",
       [&] { JournalCalls::Current().RequestLeaderboard([&](const JournalCalls::BoardUsers&) { mark(); }, mark); }},
      {"The effects canvas (DynamicCanvasEffect)", [] { ScreenEffects::Current().InitCanvas(); }},
      {"The world effect ExpUpCanvas", [] { ScreenEffects::Current().PlayWorldEffect("ExpUpCanvas", {}, 1); }},
      {"The canvas effect ForpesChangeUp", [] { ScreenEffects::Current().PlayCanvasEffect("ForpesChangeUp", {}); }},
      {"ScreenSpaceMarker", [] { ScreenMarkers::Current().InitCull(nullptr, nullptr); }},
      {"The screen-space marker LeaderPlace",
       [] { EXPECT_FALSE(ScreenMarkers::Current().SpawnFadingMarker("LeaderPlace", nullptr, "1", 5, 3)); }},
      {"The marker pass", [] { ScreenMarkers::Current().RunPass(); }},
      {"The team colours (TeamColorSetter.UpdateAllColors)", [] { CityColoring::Current().UpdateAllTeamColors(); }},
  };
  HudStandIns::Use();
  eng::LogCapture log;
  for (int round = 1; round <= 2; ++round) {
    for (const Case& c : cases) {
      c.call();
      c.call();
      // The capture runs through both rounds, so the count is cumulative: two calls give 1 in
      // round one, and after arming again two more give 2.
      EXPECT_EQ(log.Count(std::string(c.line) + " is not in the client yet: nothing is done"), static_cast<size_t>(round))
          << c.line;
    }
    HudStandIns::Use();
  }
  EXPECT_FALSE(called);
  EXPECT_EQ(AvatarPictures::Current().ActualAvatarSprite(), "");
}

TEST(HudStandInsTest, AnImplementationKeepsTheStandInsOfTheCallsItLeaves) {
  HudStandIns::Use();
  test::FakeJournalCalls journal;
  int requests = 0;
  journal.requestJournal = [&requests](Callback, Callback) { ++requests; };
  JournalCalls::Install(&journal);
  eng::LogCapture log;
  JournalCalls::Current().RequestJournal({}, {});
  JournalCalls::Current().RequestLeaderboard({}, {});
  EXPECT_EQ(requests, 1);
  EXPECT_FALSE(log.Contains("The journal"));
  EXPECT_TRUE(log.Contains("The rating board (LeaderboardController.GetLeaderboard) is not in the client yet: nothing is done"));
  // Besides arming the lines, Use takes the installed implementation out, which matters here
  // because the fake is a local of this test.
  HudStandIns::Use();
  EXPECT_EQ(JournalCalls::Installed(), nullptr);
}

TEST(HudStandInsTest, WithNothingInstalledTheColourMaskIsRaisedOverTheCity) {
  HudStandIns::Use();
  std::vector<CityColoring::ColorMask> raised;
  const eng::ListenerId listener = ComplexColorized::OnChangeMask.Add([&raised](CityColoring::ColorMask mask) { raised.push_back(mask); });
  CityColoring::Current().ChangeColorMask(CityColoring::ColorMask::Building);
  // The listener holds a reference to the local vector, so it has to go before the test returns.
  ComplexColorized::OnChangeMask.Remove(listener);
  EXPECT_EQ(raised, std::vector<CityColoring::ColorMask>{CityColoring::ColorMask::Building});
}

}  // namespace
