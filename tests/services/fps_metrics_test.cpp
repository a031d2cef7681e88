/*
 * Checks the frame-rate arithmetic on plain numbers first, then the component that samples running
 * frames, sends one "FpsMetrics" event and marks the install as measured. The component tests run
 * at 25 frames per second, which gives whole samples of 25. The "isMetricsDone" preference links
 * one start to the next: once it is 1, nothing more is sent.
 */
#include <gtest/gtest.h>

#include "core/services/analytics_manager.h"
#include "core/services/fps_metrics.h"
#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/engine_fixture.h"

namespace {

TEST(FpsStatistics, SamplesGiveAverageFashionExtremesAndMeanSquaredDeviation) {
  struct Case {
    std::vector<int> samples;
    int average, fashion, minimum, maximum;
    float deviation;
  };
  // For 30, 30, 60 the mean is 40 and the squared distances are 100, 100 and 400, so the deviation
  // is 600 / 3 = 200, with no square root taken. No samples give zeros and no division by zero.
  const Case cases[] = {
      {{30, 30, 60}, 40, 30, 30, 60, 200},
      {{60, 30, 30, 60}, 45, 60, 30, 60, 225},  // a tie: the earliest seen value
      {{59}, 59, 59, 59, 59, 0},
      {{}, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    FpsMetrics::StatisticInfo info = FpsMetrics::Statistics(c.samples);
    EXPECT_EQ(info.Average, c.average);
    EXPECT_EQ(info.Fashion, c.fashion);
    EXPECT_EQ(info.Minimum, c.minimum);
    EXPECT_EQ(info.Maximum, c.maximum);
    EXPECT_FLOAT_EQ(info.StandardDeviation, c.deviation);
  }
}

TEST(FpsStatistics, FrameTimesTruncateAndFramesOfNoLengthGiveNoSample) {
  EXPECT_EQ(FpsMetrics::Sample(1.0f / 60), 59) << "1 / (1/60 as a float) is just under 60";
  EXPECT_EQ(FpsMetrics::Sample(0.04f), 25);
  EXPECT_EQ(FpsMetrics::Sample(0.0f), std::nullopt);
  EXPECT_EQ(FpsMetrics::Sample(-1.0f), std::nullopt);
  // NaN fails every ordered comparison, so a test for "zero or less" would let it through.
  EXPECT_EQ(FpsMetrics::Sample(std::numeric_limits<float>::quiet_NaN()), std::nullopt);
}

class FpsMetricsTest : public eng::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    AnalyticsServices::Clear();
  }
  // Shortens the waits to 1 and 2 s before the first frame runs, so a measurement fits into 120
  // frames.
  FpsMetrics* AddMetrics() {
    auto* metrics = eng::GameObject::Create("Services")->AddComponent<FpsMetrics>();
    metrics->_collectTime = 1;
    metrics->_lateTime = 2;
    return metrics;
  }
  size_t Sent() const {
    size_t count = 0;
    for (const auto& event : AnalyticsServices::Primary()) count += event.name == "FpsMetrics";
    return count;
  }
  eng::TempDataDir _dataDir;
};

TEST_F(FpsMetricsTest, SendsOnceAfterTheDelayAndTheSamplesThenMarksTheInstall) {
  AddMetrics();
  // 80 frames of 1/25 s are 3.2 s, still too early; with the next 40 it is 4.8 s, and the event
  // must be out.
  Frames(2 * 25 + 30, 1.0 / 25);
  EXPECT_EQ(Sent(), 0u) << "still sampling";
  Frames(40, 1.0 / 25);
  ASSERT_EQ(Sent(), 1u);
  const PrimaryEvent& event = AnalyticsServices::Primary().back();
  // The five own values are the last parameters, after the common ones.
  std::vector<PrimaryParameter> own(event.parameters.end() - 5, event.parameters.end());
  EXPECT_EQ(own[0], (PrimaryParameter{"Average", int64_t{25}}));
  EXPECT_EQ(own[4], (PrimaryParameter{"StandardDeviation", 0.0}));
  EXPECT_EQ(eng::PlayerPrefs::GetInt("isMetricsDone"), 1);
  Frames(200, 1.0 / 25);
  EXPECT_EQ(Sent(), 1u);
}

TEST_F(FpsMetricsTest, MeasuredInstallOrDisabledComponentSendsNothing) {
  eng::PlayerPrefs::SetInt("isMetricsDone", 1);
  AddMetrics();
  Frames(300, 1.0 / 25);
  EXPECT_EQ(Sent(), 0u);

  eng::PlayerPrefs::SetInt("isMetricsDone", 0);
  FpsMetrics* metrics = AddMetrics();
  Frames(60, 1.0 / 25);
  // Switched off after 2.4 s, before a result can be sent. The measurement is dropped and the
  // install stays unmarked. The first component is still present and must not start again although
  // the preference is back to 0.
  metrics->gameObject()->SetActive(false);
  Frames(300, 1.0 / 25);
  EXPECT_EQ(Sent(), 0u);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("isMetricsDone"), 0) << "the next start tries again";
}

}  // namespace
