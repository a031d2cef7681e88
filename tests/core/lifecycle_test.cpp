#include <gtest/gtest.h>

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
    Journal().clear();
  }
  static Template Pair() {
    return Template{"Pair", [](GameObject& root) {
                      auto* a = root.AddComponent<Recorder>("a");
                      auto* child = GameObject::Create("Child", root.transform());
                      auto* b = child->AddComponent<Recorder>("b");
                      a->peer = b;
                    }};
  }
};

TEST_F(LifecycleTest, InstantiateAwakensEverythingBeforeReturningWithReferencesWired) {
  GameObject* clone = Instantiate(Pair());
  EXPECT_EQ(Journal(), (Lines{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  EXPECT_EQ(clone->name(), "Pair(Clone)");
  EXPECT_EQ(clone->GetComponent<Recorder>()->peerSeenInAwake, "b");
}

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
                                            r.SetActive(false);
                                          }});
  auto* row = root->GetComponent<Recorder>();
  row->label = "row";  // callable before Awake
  EXPECT_TRUE(Journal().empty());

  root->SetActive(true);
  EXPECT_EQ(Journal(), (Lines{"row.Awake", "row.OnEnable"}));
  Journal().clear();

  auto* child = GameObject::Create("Child", root->transform());
  child->AddComponent<Recorder>("child");
  Journal().clear();
  root->SetActive(false);
  EXPECT_EQ(Journal(), (Lines{"row.OnDisable", "child.OnDisable"}));
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());

  Journal().clear();
  root->SetActive(true);
  EXPECT_EQ(Journal(), (Lines{"row.OnEnable", "child.OnEnable"}));
}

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
  go->AddComponent<Recorder>("p");
  EXPECT_EQ(Journal(), (Lines{"p.Awake", "p.OnEnable"}));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
  auto* hidden = GameObject::Create("Hidden");
  hidden->SetActive(false);
  auto* go = GameObject::Create("Moving");
  go->AddComponent<Recorder>("m");
  Journal().clear();
  go->transform()->SetParent(hidden->transform());
  EXPECT_EQ(Journal(), (Lines{"m.OnDisable"}));
}

TEST_F(LifecycleTest, LookupsFollowHierarchyOrderAndMatchBaseClasses) {
  auto* root = GameObject::Create("Root");
  auto* first = GameObject::Create("First", root->transform());
  auto* second = GameObject::Create("Second", root->transform());
  auto* deep = GameObject::Create("Deep", first->transform());
  deep->AddComponent<Recorder>("deep");
  second->AddComponent<Recorder>("second");
  EXPECT_EQ(root->GetComponentInChildren<Recorder>()->label, "deep");
  EXPECT_EQ(root->GetComponentInChildren<Component>(), root->transform());

  first->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>()->label, "second");
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true)->label, "deep");
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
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
  EXPECT_EQ(b->transform()->GetSiblingIndex(), 2);
  a->transform()->SetAsLastSibling();
  EXPECT_EQ(root->transform()->GetChild(2), a->transform());

  a->transform()->SetLocalPosition({1, 0, 0});
  EXPECT_EQ(a->transform()->position(), Vector3(12, 0, 0));
  a->transform()->SetParent(nullptr);
  EXPECT_EQ(a->transform()->position(), Vector3(12, 0, 0));
  EXPECT_EQ(a->transform()->localScale(), Vector3(2, 2, 2));
}

}  // namespace
}  // namespace eng::testing
