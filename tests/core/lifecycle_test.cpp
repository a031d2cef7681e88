/*
 * Drives game objects through building, switching, moving and whole frames, and compares the calls
 * that recorders write to the shared journal with exact expected lists, so order counts as much as
 * content. Several tests clear the journal after preparing a scene, which leaves only the change
 * under test in it. Helper components run a stored action from Update or OnEnable to place a
 * change in the middle of a running pass or activation walk. The last tests read active states,
 * lookups and transforms directly instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "engine/core/resources.h"
#include "tests/core/recorder.h"
#include "tests/support/engine_fixture.h"

namespace eng::testing {
namespace {

using Lines = std::vector<std::string>;

class LifecycleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The journal is a static shared by the whole process, so lines of an earlier test would
    // otherwise stay in front of the expected ones.
    Journal().clear();
  }
  static Template Pair() {
    return Template{"Pair", [](GameObject& root) {
                      auto* a = root.AddComponent<Recorder>("a");
                      auto* child = GameObject::Create("Child", root.transform());
                      auto* b = child->AddComponent<Recorder>("b");
                      // The peer is wired after both components exist. Awake can see it only
                      // because the calls wait until this builder has finished.
                      a->peer = b;
                    }};
  }
};

TEST_F(LifecycleTest, InstantiateAwakensEverythingBeforeReturningWithReferencesWired) {
  GameObject* clone = Instantiate(Pair());
  EXPECT_EQ(Journal(), (Lines{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  EXPECT_EQ(clone->name(), "Pair(Clone)");
  // If a had awakened inside AddComponent, its peer would still be null and this string would be
  // empty.
  EXPECT_EQ(clone->GetComponent<Recorder>()->peerSeenInAwake, "b");
}

// Two frames are compared as one list: the three Start calls appear once, between the last
// OnEnable and the first Update, while the Update and LateUpdate groups appear twice.
TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdateAndAfterEveryOnEnableOfTheScene) {
  Engine::SetScene([] {
    Instantiate(Pair());
    GameObject::Create("Solo")->AddComponent<Recorder>("c");
  });
  Engine::LoadScene();
  Frames(2);
  EXPECT_EQ(Journal(), (Lines{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable",  //
                              "a.Start", "b.Start", "c.Start",                                          //
                              "a.Update", "b.Update", "c.Update",                                       //
                              "a.LateUpdate", "b.LateUpdate", "c.LateUpdate",                           //
                              "a.Update", "b.Update", "c.Update",                                       //
                              "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectsWaitForActivationAndDeactivationIsSynchronous) {
  GameObject* root = Instantiate(Template{"Row", [](GameObject& r) {
                                            r.AddComponent<Recorder>("row");
                                            // The root is switched off while it is still being
                                            // built, so Instantiate returns without a single call
                                            // to the recorder.
                                            r.SetActive(false);
                                          }});
  auto* row = root->GetComponent<Recorder>();
  row->label = "row";  // callable before Awake
  EXPECT_TRUE(Journal().empty());

  // The first activation brings Awake as well as OnEnable, and both have run by the time SetActive
  // returns.
  root->SetActive(true);
  EXPECT_EQ(Journal(), (Lines{"row.Awake", "row.OnEnable"}));
  Journal().clear();

  auto* child = GameObject::Create("Child", root->transform());
  child->AddComponent<Recorder>("child");
  // Drops the child's own Awake and OnEnable, which came as soon as it was added under the active
  // root.
  Journal().clear();
  root->SetActive(false);
  EXPECT_EQ(Journal(), (Lines{"row.OnDisable", "child.OnDisable"}));
  EXPECT_FALSE(child->activeInHierarchy());
  // Only the root's switch was changed. The child keeps its own, which is why it comes back with
  // the root below.
  EXPECT_TRUE(child->activeSelf());

  Journal().clear();
  root->SetActive(true);
  // Awake is missing here because it runs once in a component's life, at its first activation.
  EXPECT_EQ(Journal(), (Lines{"row.OnEnable", "child.OnEnable"}));
}

// Disabling a component holds back Start too, not just the ticks. After it is enabled, OnEnable
// comes first and Start follows in the next frame, ahead of that frame's Update.
TEST_F(LifecycleTest, DisabledComponentAwakensButGetsNoOnEnableOrUpdate) {
  GameObject* go = Instantiate(Template{"X", [](GameObject& r) { r.AddComponent<Recorder>("x")->SetEnabled(false); }});
  Frames(1);
  EXPECT_EQ(Journal(), (Lines{"x.Awake"}));
  Journal().clear();
  go->GetComponent<Recorder>()->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(Journal(), (Lines{"x.OnEnable", "x.Start", "x.Update", "x.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedOutsideABuildScopeAwakensImmediately) {
  auto* go = GameObject::Create("Plain");
  // No builder is running here, so nothing delays the calls: Awake and OnEnable have both happened
  // when AddComponent returns.
  go->AddComponent<Recorder>("p");
  EXPECT_EQ(Journal(), (Lines{"p.Awake", "p.OnEnable"}));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
  auto* hidden = GameObject::Create("Hidden");
  hidden->SetActive(false);
  auto* go = GameObject::Create("Moving");
  go->AddComponent<Recorder>("m");
  Journal().clear();
  // Moving is enough to disable: the object's own switch stays on, but its new parent is inactive.
  go->transform()->SetParent(hidden->transform());
  EXPECT_EQ(Journal(), (Lines{"m.OnDisable"}));
}

// Runs an action in its Update (before the components registered after it).
class Switcher : public Component {
 public:
  std::function<void()> action;
  void Update() override {
    // The action is emptied before it is called, so it runs in one frame only, and the temporary
    // keeps the function alive while it runs.
    if (action) std::exchange(action, nullptr)();
  }
};

// Only a late tick: it stays on the late list and off the update list.
class LateOnly : public Component {
 public:
  void Start() override { Journal().push_back("late.Start"); }
  void LateUpdate() override { Journal().push_back("late.LateUpdate"); }
};

TEST_F(LifecycleTest, ObjectsSwitchedDuringAnUpdateGetTheCallsOfTheirStateWhenReached) {
  struct Case {
    const char* name;
    std::function<void(GameObject& target)> change;
    Lines frames;  // two frames after the change
  };
  const std::vector<Case> cases = {
      {"deactivated", [](GameObject& t) { t.SetActive(false); }, {"t.OnDisable"}},
      {"deactivated and again activated",
       [](GameObject& t) {
         // Going off and on within one Update costs no tick: t has started in an earlier frame, so
         // it gets Update and LateUpdate in both frames.
         t.SetActive(false);
         t.SetActive(true);
       },
       {"t.OnDisable", "t.OnEnable", "t.Update", "late.LateUpdate", "t.LateUpdate", "t.Update", "late.LateUpdate",
        "t.LateUpdate"}},
      {"parent deactivated", [](GameObject& t) { t.transform()->parent()->gameObject()->SetActive(false); }, {"t.OnDisable"}},
      {"moved under an inactive object",
       [](GameObject& t) {
         auto* hidden = GameObject::Create("Hidden");
         hidden->SetActive(false);
         t.transform()->SetParent(hidden->transform());
       },
       {"t.OnDisable"}},
      {"component disabled",
       [](GameObject& t) { t.GetComponent<Recorder>()->SetEnabled(false); },
       {"t.OnDisable", "late.LateUpdate", "late.LateUpdate"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs an engine of its own, since the one before has left objects switched off or
    // moved.
    Engine::ResetForTests();
    auto* switcher = GameObject::Create("Switcher")->AddComponent<Switcher>();
    auto* parent = GameObject::Create("Parent");
    auto* target = GameObject::Create("Target", parent->transform());
    target->AddComponent<LateOnly>();
    target->AddComponent<Recorder>("t");
    // Gets Start and the first ticks out of the way, so that the expected lists hold only what
    // follows the change.
    Frames(1);
    Journal().clear();
    switcher->action = [&c, target] { c.change(*target); };
    Frames(2);
    EXPECT_EQ(Journal(), c.frames);
  }
}

// A component whose OnEnable runs an action, as a handler that switches objects while an activation walks.
class Actor : public Recorder {
 public:
  using Recorder::Recorder;
  std::function<void()> action;
  void OnEnable() override {
    // The call is recorded before the action runs, so "act.OnEnable" stands ahead of whatever the
    // action causes.
    Recorder::OnEnable();
    if (action) std::exchange(action, nullptr)();
  }
};

// Root R (inactive) holds X (with the actor "act"), Y and Z; another inactive tree W holds 40 objects. An
// activation walk sees each object as it is when the walk reaches it, also when a handler walks too.
TEST_F(LifecycleTest, HandlersThatSwitchObjectsDuringAnActivationWalkGetTheCallsOfTheirStateWhenReached) {
  struct Scene {
    GameObject *r, *x, *y, *z, *w;
  };
  struct Case {
    const char* name;
    std::function<void(Scene&)> inOnEnableOfX;
    Lines journal;
  };
  // Common to all cases: the walk goes from R to X and gives each component Awake and then
  // OnEnable. The action runs at the end of this list, with Y and Z still to be reached.
  const Lines start{"R.Awake", "R.OnEnable", "X.Awake", "X.OnEnable", "act.Awake", "act.OnEnable"};
  auto then = [&start](Lines more) {
    Lines all = start;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  Lines tree;
  // Gives 80 lines, from "w0.Awake" and "w0.OnEnable" to "w39.OnEnable".
  for (int n = 0; n < 40; ++n)
    for (const char* call : {".Awake", ".OnEnable"}) tree.push_back("w" + std::to_string(n) + call);
  // The other tree's walk runs to its end inside the handler, so its 80 lines come before Y and Z,
  // where the outer walk goes on.
  Lines activated = then(tree);
  for (const char* later : {"Y.Awake", "Y.OnEnable", "Z.Awake", "Z.OnEnable"}) activated.push_back(later);
  // A component added to Y awakens at once, because R is already active, while Y's first recorder
  // still waits for the walk. So Y2 comes before Y and is not called a second time.
  const std::vector<Case> cases = {
      {"another tree activated", [](Scene& s) { s.w->SetActive(true); }, activated},
      {"a later sibling deactivated", [](Scene& s) { s.y->SetActive(false); }, then({"Z.Awake", "Z.OnEnable"})},
      {"a later sibling destroyed", [](Scene& s) { Destroy(s.y); }, then({"Z.Awake", "Z.OnEnable"})},
      {"a component added to a later sibling",
       [](Scene& s) { s.y->AddComponent<Recorder>("Y2"); },
       then({"Y2.Awake", "Y2.OnEnable", "Y.Awake", "Y.OnEnable", "Z.Awake", "Z.OnEnable"})},
      {"a component added to itself",
       [](Scene& s) { s.x->AddComponent<Recorder>("X2"); },
       then({"X2.Awake", "X2.OnEnable", "Y.Awake", "Y.OnEnable", "Z.Awake", "Z.OnEnable"})},
      {"the root deactivated", [](Scene& s) { s.r->SetActive(false); }, then({"R.OnDisable", "X.OnDisable", "act.OnDisable"})},
      {"the root deactivated and activated again",
       [](Scene& s) {
         s.r->SetActive(false);
         // R, X and act were awakened before, so they get OnEnable alone, and act has no action
         // left to run again. This inner walk also awakens Y and Z, and the outer one must not
         // repeat them.
         s.r->SetActive(true);
       },
       then({"R.OnDisable", "X.OnDisable", "act.OnDisable", "R.OnEnable", "X.OnEnable", "act.OnEnable", "Y.Awake",
             "Y.OnEnable", "Z.Awake", "Z.OnEnable"})},
      {"the tree activated, then the root deactivated",
       [](Scene& s) {
         s.w->SetActive(true);
         // Y and Z have not been awakened yet, so they get no OnDisable, and with the root off the
         // outer walk leaves them alone.
         s.r->SetActive(false);
       },
       [&] {
         Lines all = then(tree);
         for (const char* later : {"R.OnDisable", "X.OnDisable", "act.OnDisable"}) all.push_back(later);
         return all;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::ResetForTests();
    Scene s{};
    s.r = GameObject::Create("R");
    // R and W are switched off before they get components or children, so that nothing awakens
    // while the trees are built.
    s.r->SetActive(false);
    s.r->AddComponent<Recorder>("R");
    s.x = GameObject::Create("X", s.r->transform());
    s.x->AddComponent<Recorder>("X");
    auto* actor = s.x->AddComponent<Actor>("act");
    s.y = GameObject::Create("Y", s.r->transform());
    s.y->AddComponent<Recorder>("Y");
    s.z = GameObject::Create("Z", s.r->transform());
    s.z->AddComponent<Recorder>("Z");
    s.w = GameObject::Create("W");
    s.w->SetActive(false);
    for (int n = 0; n < 40; ++n) GameObject::Create("w", s.w->transform())->AddComponent<Recorder>("w" + std::to_string(n));
    Journal().clear();
    // Holds references to the case and the local scene. That works because SetActive below runs
    // the action before this round of the loop ends.
    actor->action = [&c, &s] { c.inOnEnableOfX(s); };
    s.r->SetActive(true);
    EXPECT_EQ(Journal(), c.journal);
  }
}

// OnEnable comes at once, but neither component has started, so the rest of that frame passes them
// by. The second frame gives both Starts and one round of ticks, which is why t.Update appears
// once in two frames.
TEST_F(LifecycleTest, ObjectsActivatedDuringAnUpdateStartOnTheNextFrame) {
  auto* switcher = GameObject::Create("Switcher")->AddComponent<Switcher>();
  auto* parent = GameObject::Create("Parent");
  auto* target = GameObject::Create("Target", parent->transform());
  target->AddComponent<LateOnly>();
  target->AddComponent<Recorder>("t");
  parent->SetActive(false);
  Frames(1);
  Journal().clear();
  switcher->action = [parent] { parent->SetActive(true); };
  Frames(2);
  EXPECT_EQ(Journal(), (Lines{"t.OnEnable", "late.Start", "t.Start", "t.Update", "late.LateUpdate", "t.LateUpdate"}));
}

// Switchers s0 and s1 stand before and after the recorders a, b and c (b switched off). A component switched
// on again takes its place by creation, not the end of the list; switched on by a component before it, it
// ticks in the same frame, by one after it, from the next frame.
TEST_F(LifecycleTest, ComponentsSwitchedBackOnTickInCreationOrder) {
  struct Case {
    const char* name;
    int switcher;  // the switcher whose Update switches
    std::function<void(GameObject& bObject, Recorder& b)> change;
    Lines frames;  // two frames after the change
  };
  // Two full frames with b in its place between a and c, as when b is switched on before the
  // update pass gets to it.
  const Lines twice{"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate",
                    "a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"};
  // Adds one full frame to a first frame in which b came too late for Update. That first frame
  // still holds b.LateUpdate, because the late pass begins after the switch.
  auto startedLater = [](Lines first) {
    for (const char* call : {"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"})
      first.push_back(call);
    return first;
  };
  const std::vector<Case> cases = {
      {"enabled ahead of the pass", 0, [](GameObject&, Recorder& b) { b.SetEnabled(true); },
       [&] {
         Lines all{"b.OnEnable"};
         all.insert(all.end(), twice.begin(), twice.end());
         return all;
       }()},
      {"enabled behind the pass", 1, [](GameObject&, Recorder& b) { b.SetEnabled(true); },
       startedLater({"a.Update", "c.Update", "b.OnEnable", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"})},
      {"object activated ahead of the pass", 0,
       [](GameObject& o, Recorder& b) {
         // Three switches in a row must leave b with a single place in the lists: it gets all
         // three calls but ticks once a frame.
         b.SetEnabled(true);
         o.SetActive(false);
         o.SetActive(true);
       },
       [&] {
         Lines all{"b.OnEnable", "b.OnDisable", "b.OnEnable"};
         all.insert(all.end(), twice.begin(), twice.end());
         return all;
       }()},
      {"disabled and enabled again behind the pass", 1,
       [](GameObject&, Recorder& b) {
         b.SetEnabled(true);
         b.SetEnabled(false);
         b.SetEnabled(true);
       },
       startedLater({"a.Update", "c.Update", "b.OnEnable", "b.OnDisable", "b.OnEnable", "a.LateUpdate", "b.LateUpdate",
                     "c.LateUpdate"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::ResetForTests();
    Switcher* switchers[2];
    // Creation order is what the test is about: S0, A, B, C, S1. Index 0 therefore switches before
    // b's turn and index 1 after it.
    switchers[0] = GameObject::Create("S0")->AddComponent<Switcher>();
    GameObject::Create("A")->AddComponent<Recorder>("a");
    GameObject* bObject = GameObject::Create("B");
    auto* b = bObject->AddComponent<Recorder>("b");
    GameObject::Create("C")->AddComponent<Recorder>("c");
    switchers[1] = GameObject::Create("S1")->AddComponent<Switcher>();
    // b ran once and was switched off at least one frame before: its slot was cleared.
    Frames(1);
    b->SetEnabled(false);
    Frames(2);
    Journal().clear();
    switchers[c.switcher]->action = [&c, bObject, b] { c.change(*bObject, *b); };
    Frames(2);
    EXPECT_EQ(Journal(), c.frames);
  }
}

TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryParentThroughMovesAndSwitches) {
  auto* a = GameObject::Create("A");
  auto* b = GameObject::Create("B", a->transform());
  auto* c = GameObject::Create("C", b->transform());
  auto* other = GameObject::Create("Other");
  // Reads the three objects anew at every call, so the same lambda serves after each change.
  auto states = [&] { return std::vector<bool>{a->activeInHierarchy(), b->activeInHierarchy(), c->activeInHierarchy()}; };
  using S = std::vector<bool>;
  EXPECT_EQ(states(), (S{true, true, true}));
  a->SetActive(false);
  EXPECT_EQ(states(), (S{false, false, false}));
  b->SetActive(false);
  // B was switched off while A was off. Turning A on again does not override that, so B and C stay
  // inactive.
  a->SetActive(true);
  EXPECT_EQ(states(), (S{true, false, false}));
  other->SetActive(false);
  c->transform()->SetParent(other->transform());
  // B is active again, but C now hangs under the inactive Other and no longer follows B.
  b->SetActive(true);
  EXPECT_EQ(states(), (S{true, true, false}));
  other->SetActive(true);
  EXPECT_EQ(states(), (S{true, true, true}));
  auto* late = GameObject::Create("Late", b->transform());
  a->SetActive(false);
  EXPECT_FALSE(late->activeInHierarchy());
  // An object created under an inactive parent is inactive from the start, without a switch of its
  // own being touched.
  EXPECT_FALSE(GameObject::Create("Born inside", late->transform())->activeInHierarchy());
  // As a root it depends on its own switch alone, which was left on, and its child becomes active
  // with it.
  late->transform()->SetParent(nullptr);
  EXPECT_TRUE(late->activeInHierarchy());
  EXPECT_TRUE(late->transform()->GetChild(0)->gameObject()->activeInHierarchy());
}

TEST_F(LifecycleTest, LookupsFollowHierarchyOrderAndMatchBaseClasses) {
  auto* root = GameObject::Create("Root");
  auto* first = GameObject::Create("First", root->transform());
  auto* second = GameObject::Create("Second", root->transform());
  auto* deep = GameObject::Create("Deep", first->transform());
  deep->AddComponent<Recorder>("deep");
  second->AddComponent<Recorder>("second");
  // The search goes down the first branch before it tries the next sibling, so Deep, two levels
  // below, is found before Second.
  EXPECT_EQ(root->GetComponentInChildren<Recorder>()->label, "deep");
  // The search begins with the object itself, whose Transform already matches the base class.
  EXPECT_EQ(root->GetComponentInChildren<Component>(), root->transform());

  first->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>()->label, "second");
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true)->label, "deep");
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
  // The upward search also begins with the object itself, not with its parent.
  EXPECT_EQ(deep->GetComponentInParent<Transform>(), deep->transform());
  EXPECT_EQ(GameObject::FindObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(GameObject::FindObjectsOfType<Recorder>(true).size(), 2u);
  EXPECT_EQ(root->transform()->Find("First/Deep"), deep->transform());
}

TEST_F(LifecycleTest, SiblingOrderAndWorldTransforms) {
  auto* root = GameObject::Create("Root");
  root->transform()->SetPosition({10, 0, 0});
  root->transform()->SetLocalScale({2, 2, 2});
  auto* a = GameObject::Create("A", root->transform());
  auto* b = GameObject::Create("B", root->transform());
  auto* c = GameObject::Create("C", root->transform());
  c->transform()->SetAsFirstSibling();
  EXPECT_EQ(root->transform()->GetChild(0), c->transform());
  // The order is now C, A, B, which puts B at index 2. Moving A to the end then gives C, B, A.
  EXPECT_EQ(b->transform()->GetSiblingIndex(), 2);
  a->transform()->SetAsLastSibling();
  EXPECT_EQ(root->transform()->GetChild(2), a->transform());

  a->transform()->SetLocalPosition({1, 0, 0});
  // The parent's scale applies to the local offset before its position is added: 10 + 2 * 1 = 12.
  EXPECT_EQ(a->transform()->position(), Vector3(12, 0, 0));
  a->transform()->SetParent(nullptr);
  // Leaving the parent keeps the world position. The parent's scale moves into the object's own
  // local scale, which goes from 1 to 2.
  EXPECT_EQ(a->transform()->position(), Vector3(12, 0, 0));
  EXPECT_EQ(a->transform()->localScale(), Vector3(2, 2, 2));
}

}  // namespace
}  // namespace eng::testing
