#pragma once
// The new-day ticker: at each new game day it fetches the daily summaries and the region's rating board and,
// once both are in, runs a band across the HUD with the day before's revenue, sales, dwellers' rent and the
// player's place on the board. A failed or refused fetch is tried again until it succeeds or the next day
// starts.
#include <cstdint>
#include <functional>
#include <string>

#include "core/ui/window_action.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "engine/math/vector.h"

namespace eng::ui {
class RectTransform;
class Text;
}  // namespace eng::ui

class NewDayRunningString : public eng::Component {
 public:
  static constexpr float kRetrySeconds = 3;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void Check();
  // The ticker's text for the day's figures.
  std::string Text() const;

  // Set by the template.
  eng::Handle<eng::ui::RectTransform> _stringContainer;
  float _containerActiveLength = 600;
  eng::Handle<eng::ui::Text> _stringText;
  float _symbolScale = 10;

  eng::Vector2 _stringDefaultScale;
  int64_t total = 0;
  int32_t sellingProdutcts = 0;
  int32_t dvelwersAdd = 0;
  int forpes = 0;
  bool _logsInit = false;
  bool _leaderboardInit = false;

 private:
  using Fetcher = std::function<void(Callback onSuccess, Callback onFailure)>;

  eng::Task Fetch(Fetcher call);
  eng::Task WaitSuccesses();
  void Print();
  eng::Task AnimateRunningString(std::string text, float riseTime, float waitTime, float runTime);
  void StopFetches();

  int _check = 0;  // which new day the replies belong to
  bool _noSummary = false;
  eng::TaskHandle _fetchLogs;
  eng::TaskHandle _fetchLeaderboard;
  eng::TaskHandle _waitSucsesses;
  eng::TaskHandle _animateRunningString;
};
