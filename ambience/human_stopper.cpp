#include "ambience/human_stopper.h"

#include <algorithm>

#include "ambience/human.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/bounds.h"
#include "engine/nav/nav_mesh_agent.h"

void HumanStopper::Update() {
  const eng::Bounds bounds(transform()->position(), _size);
  const eng::Vector3 lo = bounds.min(), hi = bounds.max();
  const std::vector<eng::Vector3>& positions = Human::Positions();
  _look.clear();
  for (size_t i = 0; i < positions.size(); ++i) {
    const eng::Vector3 p = positions[i];
    if (!(p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z)) continue;
    Human* human = Human::Humans[i];
    _look.push_back(human);
    if (std::find(_inside.begin(), _inside.end(), human) == _inside.end()) Enter(*human);
  }
  _inside.swap(_look);
}

void HumanStopper::Enter(Human& human) {
  if (std::find(_humans.begin(), _humans.end(), &human) == _humans.end()) _humans.push_back(&human);
  eng::NavMeshAgent* agent = human.GetAngent();
  if (agent && agent->isActiveAndEnabled()) agent->SetIsStopped(true);
}

void HumanStopper::OnDisable() {
  for (const eng::Handle<Human>& human : _humans)
    if (human)
      if (eng::NavMeshAgent* agent = human->GetAngent(); agent && agent->isActiveAndEnabled()) agent->SetIsStopped(false);
  _humans.clear();
  _inside.clear();
}
