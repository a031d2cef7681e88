#pragma once
// The full-screen window of the stand-in advert network: counts down, then closes, reports the view and confirms
// it to the game server ("/ads/<view id>/confirm"), which pays a view only once it is confirmed.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

class AdvertVideo : public eng::Component {
 public:
  void Play(const std::string& placementId, const std::string& serverId, float seconds);
  void Update() override;

  eng::Handle<eng::ui::Text> _countdownText;

 private:
  std::string _placementId;
  std::string _serverId;
  float _left = 0;
  bool _playing = false;
};
