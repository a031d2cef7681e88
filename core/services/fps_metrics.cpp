/*
 * Samples frame rates after a delay, reduces them to statistics and sends them as one event. Start
 * launches the work only while the stored flag is 0; StartMetrics skips that check. The flag is
 * written last, so a session that ends earlier measures again next time.
 */
#include "core/services/fps_metrics.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/services/analytics_manager.h"
#include "core/util/debug_c.h"
#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"

void FpsMetrics::Start() {
  if (eng::PlayerPrefs::GetInt(_prefsmetricsDone, 0) == 0) StartMetrics();
}

void FpsMetrics::StartMetrics() { StartCoroutine(MetricsProcess(_collectTime, _lateTime)); }

std::optional<int> FpsMetrics::Sample(float unscaledDelta) {
  // The negated comparison also rejects NaN, which a plain "<= 0" would let through.
  if (!(unscaledDelta > 0) || !std::isfinite(unscaledDelta)) return std::nullopt;
  // A delta of 0.016 gives 62. The cap keeps tiny deltas within the range of int.
  double perSecond = std::min(1.0 / unscaledDelta, 1.0e6);
  return static_cast<int>(perSecond);
}

FpsMetrics::StatisticInfo FpsMetrics::Statistics(const std::vector<int>& samples) {
  StatisticInfo info;
  // Leaves all fields at 0 and avoids reading an empty range or dividing by zero.
  if (samples.empty()) return info;
  info.Minimum = *std::min_element(samples.begin(), samples.end());
  info.Maximum = *std::max_element(samples.begin(), samples.end());
  int64_t sum = 0;
  for (int sample : samples) sum += sample;
  info.Average = static_cast<int>(sum / static_cast<int64_t>(samples.size()));

  std::map<int, int> counts;
  int bestCount = 0;
  for (int sample : samples) bestCount = std::max(bestCount, ++counts[sample]);
  // Walks the samples, not the map, because the map is sorted by value. For 60, 30, 30, 60 both
  // counts are 2 and 60 wins as the first seen.
  for (int sample : samples)
    if (counts[sample] == bestCount) {
      info.Fashion = sample;
      break;
    }

  int64_t squares = 0;
  for (int sample : samples) {
    int64_t deviation = sample - info.Average;
    squares += deviation * deviation;
  }
  // Samples 60, 30, 60, 31 average 45; the squares sum to 871, giving 217.75.
  info.StandardDeviation = static_cast<float>(squares) / static_cast<float>(samples.size());
  return info;
}

eng::Task FpsMetrics::CollectMetrics(int collectTime, std::function<void(std::vector<int>)> onCollectEvent) {
  std::vector<int> samples;
  // A number of frames, not a duration: 5 gives 300, which takes 10 seconds at 30 frames per
  // second. Rejected frames still count, so there may be fewer samples.
  const int frames = 60 * collectTime;
  for (int frame = 0; frame < frames; ++frame) {
    co_await eng::NextFrame();
    if (auto sample = Sample(eng::Time::unscaledDeltaTime())) samples.push_back(*sample);
  }
  onCollectEvent(std::move(samples));
}

eng::Task FpsMetrics::MetricsProcess(int collectTime, int lateTime) {
  co_await eng::WaitForSeconds(static_cast<float>(lateTime));
  StatisticInfo info;
  // Writes into a local by reference, which stays valid because this coroutine is suspended until
  // the collection ends.
  std::function<void(std::vector<int>)> collected = [&info](std::vector<int> samples) { info = Statistics(samples); };
  co_await CollectMetrics(collectTime, collected);
  DebugC::Log("FpsMetrics Average " + std::to_string(info.Average) + ", Minimum " + std::to_string(info.Minimum) +
              ", Maximum " + std::to_string(info.Maximum) + ", Fashion " + std::to_string(info.Fashion) +
              ", StandardDeviation " + std::to_string(info.StandardDeviation));
  AnalyticsManager::SendSimpleEvent("FpsMetrics", {{"Average", info.Average},
                                                   {"Minimum", info.Minimum},
                                                   {"Maximum", info.Maximum},
                                                   {"Fashion", info.Fashion},
                                                   {"StandardDeviation", info.StandardDeviation}});
  eng::PlayerPrefs::SetInt(_prefsmetricsDone, 1);
}
