/*
 * Compares the component searches below an object, and the per-kind counts kept on transforms,
 * with slow recursive walks that serve as the reference. One test applies a fixed list of changes
 * to a small hierarchy, the other a repeatable random series. Both compare right after a change,
 * when counts may still include destroyed components, and again after a frame, when they must be
 * exact. Dead objects have to leave the object list before that frame runs.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/plain_walk.h"

namespace eng::testing {
namespace {

// Counted kinds: a class and one derived from it, a class of its own slot, a class sharing the first
// slot, and one not counted at all.
struct Marked : Component {
  static constexpr int kSubtreeKind = 0;
  Marked() { CountInSubtree(kSubtreeKind); }
};
// Inherits both the kind and the constructor that registers it, so it is counted once, in slot 0.
struct MarkedMore : Marked {};
struct Counted : Component {
  static constexpr int kSubtreeKind = 1;
  Counted() { CountInSubtree(kSubtreeKind); }
};
// Shares slot 0 with Marked without being one, so a count above zero there does not prove that a
// search for Marked has a result.
struct SameSlot : Component {
  static constexpr int kSubtreeKind = 0;
  SameSlot() { CountInSubtree(kSubtreeKind); }
};
struct Plain : Component {};

// Components of the slot on live objects of the subtree (inactive included), destroyed or not.
uint32_t PlainCount(const GameObject& go, int kind) {
  uint32_t n = 0;
  for (Component* c : go.GetComponents<Component>()) {
    // The cast to Marked also accepts MarkedMore. Slot 0 thus adds up three classes, slot 1 just
    // Counted.
    const bool counted = kind == 0 ? dynamic_cast<Marked*>(c) || dynamic_cast<SameSlot*>(c) : dynamic_cast<Counted*>(c) != nullptr;
    n += counted ? 1 : 0;
  }
  for (Transform* child : go.transform()->children()) n += PlainCount(*child->gameObject(), kind);
  return n;
}

template <class T>
void ExpectSearchesAgree(const std::vector<GameObject*>& objects, const char* kind) {
  SCOPED_TRACE(kind);
  for (GameObject* go : objects) {
    // Right after a change the list can still hold destroyed objects. They are no starting points
    // for a search.
    if (!go->IsAlive()) continue;
    for (bool inactive : {false, true}) {
      const std::vector<T*> plain = test::PlainWalk<T>(*go, inactive);
      // Comparing whole vectors checks the order of the results too, which the single search below
      // depends on.
      EXPECT_EQ(go->GetComponentsInChildren<T>(inactive), plain) << go->name() << " inactive " << inactive;
      EXPECT_EQ(go->GetComponentInChildren<T>(inactive), plain.empty() ? nullptr : plain.front())
          << go->name() << " inactive " << inactive;
    }
  }
}

// Every search from every live object finds what the plain walk finds; the counts never fall below the
// live components (mid-frame, destroyed ones may still be counted) and, with exact, equal them.
void ExpectAgreement(const std::vector<GameObject*>& objects, bool exact) {
  ExpectSearchesAgree<Marked>(objects, "Marked");
  ExpectSearchesAgree<MarkedMore>(objects, "MarkedMore");
  ExpectSearchesAgree<Counted>(objects, "Counted");
  ExpectSearchesAgree<SameSlot>(objects, "SameSlot");
  ExpectSearchesAgree<Plain>(objects, "Plain");
  for (GameObject* go : objects) {
    if (!go->IsAlive()) continue;
    for (int kind : {0, 1}) {
      const uint32_t live = PlainCount(*go, kind);
      if (exact)
        EXPECT_EQ(go->transform()->countedInSubtree(kind), live) << go->name() << " kind " << kind;
      else
        EXPECT_GE(go->transform()->countedInSubtree(kind), live) << go->name() << " kind " << kind;
    }
  }
}

using SubtreeKindsTest = EngineTest;

// A small city plot: the point with decorations before its model, a marker deep in the model, and the
// changes that could leave a count behind. The first marker of the point's subtree changes with them.
TEST_F(SubtreeKindsTest, SearchesFindWhatThePlainWalkFindsThroughEveryChange) {
  std::vector<GameObject*> all;
  // Objects made here are also entered in the list, so that later checks start a search from them.
  // A null parent makes a root.
  auto make = [&all](const std::string& name, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
    all.push_back(go);
    return go;
  };
  GameObject* street = make("Street", nullptr);
  GameObject* point = make("Point", street);
  point->AddComponent<Counted>();
  GameObject* empty = make("Empty", point);
  GameObject* fence = make("Fence", point);
  for (int i = 0; i < 4; ++i) make("Frame" + std::to_string(i), fence)->AddComponent<Plain>();
  GameObject* model = make("Model", point);
  GameObject* states = make("States", model);
  GameObject* marker = make("Marker", model);
  marker->AddComponent<Marked>();
  GameObject* other = make("OtherPoint", street);
  other->AddComponent<Counted>();

  auto markerOfPoint = [&] { return point->GetComponentInChildren<Marked>(true); };
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  GameObject* rent = nullptr;
  GameObject* signRoot = nullptr;
  // The two children are made without the helper and stay out of the list. They are checked only
  // through the searches and counts of the objects above them.
  Template sign{"Sign", [](GameObject& root) {
                  GameObject::Create("Board", root.transform());
                  GameObject::Create("Marker", root.transform())->AddComponent<MarkedMore>();
                }};
  // The steps build on each other and must run in this order: some use rent or signRoot, which an
  // earlier step sets, and the lambdas hold those variables by reference.
  const std::vector<Step> steps{
      {"a marker on an object before the model", [&] { rent = make("Rent", empty); rent->AddComponent<Marked>(); }},
      {"that object made inactive", [&] { rent->SetActive(false); }},
      {"its marker destroyed mid-frame", [&] { Destroy(rent->GetComponent<Marked>()); }},
      {"a marker of the shared slot before it", [&] { fence->AddComponent<SameSlot>(); }},
      {"the model moved before the fence", [&] { model->transform()->SetSiblingIndex(0); }},
      {"the model deactivated", [&] { model->SetActive(false); }},
      {"the model active again", [&] { model->SetActive(true); }},
      {"the marker moved to the other point", [&] { marker->transform()->SetParent(other->transform()); }},
      {"a template with a derived marker under the states", [&] { all.push_back(signRoot = Instantiate(sign, states->transform())); }},
      {"the states taken to the root", [&] { states->transform()->SetParent(nullptr); }},
      {"the states put back under the model", [&] { states->transform()->SetParent(model->transform()); }},
      {"an object grown under the marker", [&] { make("Grown", marker)->AddComponent<Counted>(); }},
      {"the marker's object destroyed with what is below it, then given a component", [&] {
         Destroy(marker);
         // Child 0 is the object grown in the step before. It gets a counted component while its
         // parent is being destroyed, and after the frame neither may remain in the counts of
         // OtherPoint.
         marker->transform()->GetChild(0)->gameObject()->AddComponent<Marked>();
       }},
      {"the fence destroyed", [&] { Destroy(fence); }},
      {"the sign's marker moved to the street", [&] {
         GameObject* signMarker = signRoot->transform()->Find("Marker")->gameObject();
         signMarker->transform()->SetParent(street->transform());
         // Saves the sign's marker from the next step, which destroys the model with the states
         // and the sign below it, and makes it the first one found from the street.
         signMarker->transform()->SetAsFirstSibling();
       }},
      {"the model destroyed", [&] { Destroy(model); }},
  };
  ExpectAgreement(all, true);
  EXPECT_EQ(markerOfPoint(), marker->GetComponent<Marked>());
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    ExpectAgreement(all, false);
    // Has to come before the frame, as asking a freed object whether it is alive would read dead
    // memory. It relies on objects below a destroyed one reporting as dead too.
    std::erase_if(all, [](GameObject* go) { return !go->IsAlive(); });  // freed at the frame's end
    Frames(1);
    ExpectAgreement(all, true);
  }
  // Point and OtherPoint remain. The third Counted, on the grown object, went with the marker.
  EXPECT_EQ(street->transform()->countedInSubtree(1), 2u);
}

// Many random changes, checked after each one and after each frame.
TEST_F(SubtreeKindsTest, RandomChangesKeepSearchesAndCountsRight) {
  std::vector<GameObject*> all{GameObject::Create("Root")};
  uint32_t seed = 12345;
  // A linear congruential generator with wrapping 32-bit arithmetic, so each run makes the same
  // changes. It returns 0 to n - 1 from the upper half of the seed, and n must not be 0. The first
  // call turns 12345 into 3554416254, whose upper half is 54236; with one live object that gives
  // index 0.
  auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int i = 0; i < 600; ++i) {
    std::vector<GameObject*> live;
    for (GameObject* go : all)
      if (go->IsAlive()) live.push_back(go);
    // With everything destroyed there would be nothing to pick from and next would divide by zero,
    // so a new root is made.
    if (live.empty()) live.push_back(all.emplace_back(GameObject::Create("Root" + std::to_string(i))));
    GameObject* a = live[next(static_cast<uint32_t>(live.size()))];
    GameObject* b = live[next(static_cast<uint32_t>(live.size()))];
    switch (next(10)) {
      case 0:
      case 1: all.push_back(GameObject::Create("O" + std::to_string(i), a->transform())); break;
      case 2: a->AddComponent<Marked>(); break;
      // The casts to void give both branches the same type, which the conditional operator needs
      // here.
      case 3: next(2) ? (void)a->AddComponent<Counted>() : (void)a->AddComponent<MarkedMore>(); break;
      case 4:
        // This lookup also finds a MarkedMore. A Counted is destroyed only when the object has
        // neither.
        if (auto* c = a->GetComponent<Marked>()) Destroy(c);
        else if (auto* d = a->GetComponent<Counted>()) Destroy(d);
        break;
      case 5:
        if (next(4) == 0) Destroy(a);
        break;
      case 6:
        // An object must not go under itself or its own descendant, which would close a loop. When
        // the move is allowed, one value in five makes it a root instead.
        if (a != b && !b->transform()->IsChildOf(a->transform())) a->transform()->SetParent(next(5) ? b->transform() : nullptr);
        break;
      // The index runs from 0 to 2 and may lie past the last sibling.
      case 7: a->transform()->SetSiblingIndex(static_cast<int>(next(3))); break;
      case 8: a->SetActive(!a->activeSelf()); break;
      default: a->AddComponent<Plain>(); break;
    }
    ExpectAgreement(all, false);
    // Only about one round in four runs a frame, so destroyed objects can pile up over several
    // changes before the exact comparison.
    if (next(4) == 0) {
      std::erase_if(all, [](GameObject* go) { return !go->IsAlive(); });
      Frames(1);
      ExpectAgreement(all, true);
    }
    // Stops at the first change that breaks something and names it, instead of repeating the
    // failure for the remaining rounds.
    if (HasFailure()) FAIL() << "after change " << i;
  }
}

}  // namespace
}  // namespace eng::testing
