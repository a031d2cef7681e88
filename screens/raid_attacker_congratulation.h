#pragma once
// The claim pop-up "RaidAttackerCongratulation": the raid is won, and its button moves the building onto the
// player's own point at the same spot.
#include <string>

#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

class RaidAttackerCongratulation : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "RaidAttackerCongratulation";
  static constexpr const char* kWindowName = "RaidAttackerCongratulation";
  static inline eng::Handle<RaidAttackerCongratulation> Instance;

  // Queues the pop-up for the building unless one is open or already queued.
  static void Queue(const std::string& buildId);

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  void Init(const std::string& buildId);

  // Set by the template.
  eng::Handle<eng::ui::Button> _hideButton, _attackButton;
  eng::Handle<eng::ui::Text> _attackButtonText, _infoText;
  eng::Handle<eng::Transform> _effectAncor;

 private:
  void Claim(const std::string& buildId);

  static inline bool _queued = false;
};
