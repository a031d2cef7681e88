#pragma once
// Measures the frame rate once per install: `_lateTime` seconds after start it samples 60 x `_collectTime`
// frames and sends the statistics as the analytics event "FpsMetrics", then sets "isMetricsDone" to 1.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/task.h"

class FpsMetrics : public eng::Component {
 public:
  struct StatisticInfo {
    int Average = 0;
    int Fashion = 0;  // the most frequent sample, the earliest seen winning a tie
    float StandardDeviation = 0;  // mean squared deviation from the integer average (no square root)
    int Minimum = 0;
    int Maximum = 0;
  };

  static constexpr const char* _prefsmetricsDone = "isMetricsDone";

  int _collectTime = 5;
  int _lateTime = 180;

  void Start() override;
  void StartMetrics();

  static StatisticInfo Statistics(const std::vector<int>& samples);
  // Whole frames per second of one frame, truncated; none for a frame of no measurable length.
  static std::optional<int> Sample(float unscaledDelta);

 private:
  eng::Task MetricsProcess(int collectTime, int lateTime);
  eng::Task CollectMetrics(int collectTime, std::function<void(std::vector<int>)> onCollectEvent);
};
