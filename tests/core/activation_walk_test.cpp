// Objects switched on and off in mixed orders, over trees with branches switched off inside them, get the
// lifecycle calls and the frame order that a plain model of the rules gives: an activation calls Awake (once)
// and OnEnable on each component of the objects it makes active, object by object in hierarchy order; a
// deactivation calls OnDisable on each enabled component below it in the same order; Start runs in the order
// of enabling, Update and LateUpdate in the order of creation.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/core/recorder.h"
#include "tests/support/engine_fixture.h"

namespace eng::testing {
namespace {

using Lines = std::vector<std::string>;

// What the rules say, kept apart from the engine.
struct Model {
  struct Part {
    std::string label;
    bool awake = false;
    bool enabled = false;  // OnEnable called, OnDisable not since
    bool started = false;
  };
  struct Node {
    int parent = -1;
    bool activeSelf = true;
    std::vector<int> children;
    std::vector<int> parts;
  };
  std::vector<Node> nodes;
  std::vector<Part> parts;  // in creation order
  std::vector<int> startPending;
  Lines journal;

  bool Active(int n) const {
    for (; n >= 0; n = nodes[n].parent)
      if (!nodes[n].activeSelf) return false;
    return true;
  }
  void PreOrder(int n, std::vector<int>& out) const {
    out.push_back(n);
    for (int child : nodes[n].children) PreOrder(child, out);
  }
  void Enable(int p) {
    Part& part = parts[p];
    if (!part.awake) {
      part.awake = true;
      journal.push_back(part.label + ".Awake");
    }
    if (part.enabled) return;
    part.enabled = true;
    journal.push_back(part.label + ".OnEnable");
    if (!part.started) startPending.push_back(p);
  }
  void SetActive(int n, bool active) {
    if (nodes[n].activeSelf == active) return;
    const bool parentActive = nodes[n].parent < 0 || Active(nodes[n].parent);
    nodes[n].activeSelf = active;
    if (!parentActive) return;
    std::vector<int> below;
    PreOrder(n, below);
    for (int m : below)
      for (int p : nodes[m].parts) {
        if (active && Active(m)) Enable(p);
        if (!active && parts[p].enabled) {
          parts[p].enabled = false;
          journal.push_back(parts[p].label + ".OnDisable");
        }
      }
  }
  void Frame() {
    std::vector<int> pending;
    pending.swap(startPending);
    for (int p : pending)
      if (!parts[p].started && parts[p].enabled) {
        parts[p].started = true;
        journal.push_back(parts[p].label + ".Start");
      }
    for (const char* call : {".Update", ".LateUpdate"})
      for (const Part& part : parts)
        if (part.started && part.enabled) journal.push_back(part.label + call);
  }
};

class ActivationWalkTest : public EngineTest {};

TEST_F(ActivationWalkTest, MixedSwitchesOfSubtreesFollowTheModel) {
  std::mt19937 random(7);
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Engine::ResetForTests();
    Journal().clear();
    Model model;
    std::vector<GameObject*> objects;
    const int count = 4 + static_cast<int>(random() % 14);
    // The first object starts switched off, so that objects made below it wait for their first activation.
    for (int n = 0; n < count; ++n) {
      const int parent = n == 0 ? -1 : static_cast<int>(random() % n);
      GameObject* go = GameObject::Create("o" + std::to_string(n), parent < 0 ? nullptr : objects[parent]->transform());
      if (n == 0) go->SetActive(false);
      objects.push_back(go);
      model.nodes.push_back({parent, n != 0, {}, {}});
      if (parent >= 0) model.nodes[parent].children.push_back(n);
      for (int k = 0, parts = 1 + static_cast<int>(random() % 2); k < parts; ++k) {
        const std::string label = "o" + std::to_string(n) + "c" + std::to_string(k);
        go->AddComponent<Recorder>(label);
        model.nodes[n].parts.push_back(static_cast<int>(model.parts.size()));
        model.parts.push_back({label});
      }
    }
    for (int step = 0; step < 24; ++step) {
      const int n = static_cast<int>(random() % count);
      const bool active = random() % 3 != 0;
      objects[n]->SetActive(active);
      model.SetActive(n, active);
      if (step % 4 == 3) {
        Frames(1);
        model.Frame();
      }
      ASSERT_EQ(Journal(), model.journal) << "after switching o" << n << (active ? " on" : " off");
      for (int m = 0; m < count; ++m) ASSERT_EQ(objects[m]->activeInHierarchy(), model.Active(m)) << "o" << m;
    }
  }
}

}  // namespace
}  // namespace eng::testing
