/*
 * Each frame compares the pedestrians inside the box with those found the frame before and stops
 * the agents of the newcomers. The search runs on the arrays shared through Human: ByX narrows by
 * x, Positions gives the full test, and the indices found lead back into Humans. _inside serves
 * only to detect entry, while _humans gathers everyone stopped until OnDisable resumes them.
 */
#include "ambience/human_stopper.h"

#include <algorithm>
#include <cstring>

#include "ambience/human.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/bounds.h"
#include "engine/nav/nav_mesh_agent.h"

void HumanStopper::Update() {
  const eng::Transform* t = transform();
  // _size is a public field whose change moves no transform stamp, so it is compared separately.
  if (!_boundsKept || t->worldStamp() > _boundsStamp || std::memcmp(&_boundsSize, &_size, sizeof _size) != 0) {
    const eng::Bounds bounds(t->position(), _size);
    _lo = bounds.min();
    _hi = bounds.max();
    _boundsSize = _size;
    _boundsStamp = eng::Transform::stampNow();
    _boundsKept = true;
  }
  const eng::Vector3 lo = _lo, hi = _hi;
  const std::vector<eng::Vector3>& positions = Human::Positions();
  const std::vector<uint32_t>& byX = Human::ByX();
  // The pedestrians inside, in the order of Humans.
  _within.clear();
  auto at = std::lower_bound(byX.begin(), byX.end(), lo.x, [&](uint32_t i, float x) { return positions[i].x < x; });
  // The places are sorted by x, so the walk can end at the first one beyond the box.
  for (; at != byX.end() && positions[*at].x <= hi.x; ++at) {
    const eng::Vector3 p = positions[*at];
    if (p.x >= lo.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z) _within.push_back(*at);
  }
  // Back from x order to list order, in which Enter is then called.
  std::sort(_within.begin(), _within.end());
  _look.clear();
  for (uint32_t i : _within) {
    Human* human = Human::Humans[i];
    _look.push_back(human);
    // Whoever stays inside is not stopped again; only leaving and coming back counts as a new
    // entry.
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
