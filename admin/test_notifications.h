#pragma once
// The local-notification test: once the start-up is done it schedules a notification 30 s ahead.
#include <cstdint>
#include <string>

#include "engine/core/component.h"

class TestNotifications : public eng::Component {
 public:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void CreateNotification();
  void CreateNotification(const std::string& title, const std::string& body, int64_t time);
  // Keeps a delay that the test does not use.
  void OnTimeInput(const std::string& value);

  int _notificationDelay = 0;
};
