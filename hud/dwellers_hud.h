#pragma once
// The tenant counter: the tenants of the player's own buildings, in all and by role (trainees, workers,
// customers), written when enabled and on every building change; the role rows fold out together.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Text;
}

class DwellersHUD : public eng::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  void SetValues();
  // Folds the role rows in or out, the opposite of their shown state.
  void ChangeExpand();
  void SetExpand(bool state);

  // Set by the template.
  eng::Handle<eng::ui::Text> _totalDwellersTextArea;
  eng::Handle<eng::ui::Text> _citizenDwellersTextArea;
  eng::Handle<eng::ui::Text> _workerDwellersTextArea;
  eng::Handle<eng::ui::Text> _customerDwellersTextArea;
  eng::Handle<eng::GameObject> _citizensGO;
  eng::Handle<eng::GameObject> _workersGO;
  eng::Handle<eng::GameObject> _customersGO;
  eng::Handle<eng::GameObject> _separatorGO;
};
