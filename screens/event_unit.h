#pragma once
// One row of the event log: the local date and time of a journal entry, a logo by its event name and a
// sentence with the building type's name, and, while the building stands on the map, a button that moves
// the camera to it and returns to the main HUD.
#include <optional>
#include <string>
#include <vector>

#include "core/net/web_controller.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "game/user_log_controller.h"

namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui
class BuildPoint;

class EventUnit : public eng::Component {
 public:
  struct EventLogo {
    std::string _name;
    eng::Handle<eng::ui::Image> _image;
    std::string _sprite;
    eng::Color _color = eng::Color::white();
    // Shows this logo when it stands for name.
    bool CheckAndChange(const std::string& name) const;
  };

  // Fills the row from the entry; the building whose compact record completes it, if any. A row that no
  // logo stands for is deactivated and needs nothing.
  std::optional<std::string> Init(const UserLogController::LogResponse::Data::Log& eventLog);
  // The compact record of the row's building: the sentence with its type name and the jump button.
  void OnBuildInfo(const BuildMiniInfo& info);

  // The local date and time texts of server seconds.
  static std::string DateText(int64_t createdAt);
  static std::string TimeText(int64_t createdAt);

  // Set by the template.
  std::vector<EventLogo> _logos;
  eng::Handle<eng::ui::Text> _infoTextArea, _dataTextArea, _timeTextArea;
  eng::Handle<eng::ui::Button> _useButton;

 private:
  void Jump() const;

  std::string _eventName;
  int32_t _amount = 0;
  eng::Handle<BuildPoint> _point;
};
