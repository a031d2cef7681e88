#pragma once
// The carousel of the statistics graphs: the current graph in the centre, the next one on the right and
// the previous one on the left; a turn slides them over in _transTime seconds. Not called by the game: a
// template binds it.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace eng {
class Transform;
}
namespace eng::ui {
class Image;
}
class CustomSwiper;

class GraphShowerHider : public eng::Component {
 public:
  enum class GraphPos { Left = 0, Center = 1, Right = 2 };

  class GraphRoot {
   public:
    static inline eng::Event<> OnCenterGraphChanged;

    const std::string& GetName() const { return _name; }
    GraphPos Pos() const { return _graphPos; }
    // Stores the place and holds the drag panel until the move ends.
    void SetPos(GraphPos newPos);
    // Goes to the point of its place, at once or by a move run on host.
    void Check(GraphShowerHider& host, eng::Transform* leftPoint, eng::Transform* centerPoint, eng::Transform* rightPoint,
               float transTime, bool immediatle);
    eng::Task Move(float transTime, eng::Vector3 destPos);

    // Set by the template.
    std::string _name;
    eng::Handle<eng::Transform> _graphRootTrans;
    GraphPos _graphPos = GraphPos::Center;
    eng::Handle<CustomSwiper> _graphSwiper;  // optional
    eng::Handle<eng::ui::Image> _selectMarker;
    eng::Color _selectedColor = eng::Color::white(), _defaultColor = eng::Color::white();
  };

  // Turns to the next graph (or the previous one).
  void SetGraph(bool isNext);
  // Turns until the graph of that name is in the centre; a name no graph carries stops after one round.
  void SetGraphByName(const std::string& graphName);
  bool Searching() const { return _settingGraphByName; }

  // Set by the template.
  eng::Handle<eng::Transform> _leftPoint, _centerPoint, _rightPoint;
  float _transTime = 0.5f;
  std::vector<GraphRoot> _graphRoots;
  int _actualGraphNum = 1;

 private:
  eng::Task SettingGraphByName(std::string graphName);

  bool _settingGraphByName = false;
};
