#pragma once
// Local reminders while the player is away: leaving the app (focus lost, or the component disabled when the
// app closes) schedules one notification per own building under construction, due when it is finished, and
// a reminder in 15 minutes when money is below 1000; coming back (focus regained, or enabled at start)
// removes them all. Due notifications are shown while the client runs.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"

class NativePushManager : public eng::Component {
 public:
  static constexpr const char* kChannelId = "TarvosaPushChanelId";
  static constexpr const char* kTitle = "Tarvosa";
  static constexpr const char* kBuildDoneText = "The building is finally completed! Run your business!";
  static constexpr const char* kMoneyText = "Your money runs out .. Faster, take care of your business!";

  struct Planned {
    std::string body;
    int64_t delaySeconds = 0;  // from now
  };
  // What leaving the app now would schedule, in order.
  static std::vector<Planned> Plan();

  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationFocus(bool focus) override;
  void Update() override;

  void CreateNotification(const std::string& title, const std::string& body, int64_t due);

 private:
  void Clear();
  void ScheduleAll();
  bool _scheduled = false;
  float _sinceCheck = 0;
};
