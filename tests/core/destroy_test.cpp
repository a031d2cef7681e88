#include <gtest/gtest.h>

#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "tests/core/recorder.h"
#include "tests/support/engine_fixture.h"

namespace eng::testing {
namespace {

using Lines = std::vector<std::string>;

class DestroyTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Journal().clear();
  }
};

TEST_F(DestroyTest, HandlesReadNoneFromTheMomentOfDestroyAndMemoryIsFreedAtFrameEnd) {
  auto* parent = GameObject::Create("Parent");
  auto* child = GameObject::Create("Child", parent->transform());
  auto* rec = child->AddComponent<Recorder>("c");
  Handle<GameObject> hp(parent);
  Handle<Recorder> hr(rec);
  Journal().clear();

  Destroy(parent);
  EXPECT_FALSE(hp);
  EXPECT_FALSE(hr);
  EXPECT_EQ(Journal(), (Lines{"c.OnDisable", "c.OnDestroy"}));
  EXPECT_EQ(GameObject::Find("Child"), nullptr);
  EXPECT_TRUE(GameObject::FindObjectsOfType<Recorder>(true).empty());
  EXPECT_EQ(World::LiveObjectCount(), 0u);

  Destroy(parent);  // again: nothing happens
  Frames(1);
  EXPECT_EQ(Journal(), (Lines{"c.OnDisable", "c.OnDestroy"}));
}

TEST_F(DestroyTest, HandleStaysNoneWhenMemoryIsReused) {
  std::vector<Handle<GameObject>> old;
  for (int i = 0; i < 50; ++i) old.emplace_back(GameObject::Create("Old"));
  for (auto& h : old) Destroy(h.get());
  Frames(1);
  std::vector<GameObject*> fresh;
  for (int i = 0; i < 50; ++i) fresh.push_back(GameObject::Create("New"));
  for (auto& h : old) EXPECT_FALSE(h);
  for (auto* go : fresh) EXPECT_TRUE(Handle<GameObject>(go));
}

TEST_F(DestroyTest, SceneReloadDestroysEverythingAndRebuilds) {
  static Handle<Recorder> instance;  // static state survives the reload
  Engine::SetScene([] { instance = GameObject::Create("Holder")->AddComponent<Recorder>("s"); });
  Engine::LoadScene();
  Handle<Recorder> first = instance;
  Frames(1);
  Journal().clear();

  Engine::ReloadScene();
  EXPECT_TRUE(first);  // takes effect at the end of the frame
  Frames(1);
  EXPECT_FALSE(first);
  EXPECT_TRUE(instance);
  EXPECT_NE(instance.get(), nullptr);
  EXPECT_EQ(Engine::sceneLoadCount(), 2);
  EXPECT_EQ(World::LiveObjectCount(), 1u);
  // The last frame: old object ended, new one built; its Start comes next frame.
  EXPECT_EQ(Journal(), (Lines{"s.Update", "s.LateUpdate", "s.OnDisable", "s.OnDestroy", "s.Awake", "s.OnEnable"}));
  instance = nullptr;
}

TEST_F(DestroyTest, DelayedDestroyHappensAtTheFirstFrameEndPastTheDelay) {
  auto* go = GameObject::Create("Later");
  Handle<GameObject> h(go);
  Destroy(go, 0.5f);
  Frames(4, 0.1);
  EXPECT_TRUE(h);
  Frames(1, 0.1);
  EXPECT_FALSE(h);
}

TEST_F(DestroyTest, DestroyingAComponentLeavesItsObject) {
  auto* go = GameObject::Create("Host");
  auto* rec = go->AddComponent<Recorder>("r");
  Destroy(rec);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  Frames(1);
  EXPECT_TRUE(Handle<GameObject>(go));
  LogCapture log;
  Destroy(go->transform());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "transform"));
}

TEST_F(DestroyTest, DestroyedChildrenStayCountedUntilFrameEnd) {
  // Loops that destroy every child by index rely on the children staying in place until the frame ends.
  auto* list = GameObject::Create("List");
  for (int i = 0; i < 3; ++i) GameObject::Create("Row", list->transform());
  for (int i = 0; i < list->transform()->childCount(); ++i) Destroy(list->transform()->GetChild(i)->gameObject());
  EXPECT_EQ(list->transform()->childCount(), 3);
  EXPECT_EQ(list->GetComponentsInChildren<Transform>().size(), 1u);
  Frames(1);
  EXPECT_EQ(list->transform()->childCount(), 0);
}

TEST_F(DestroyTest, TemplatesFromTheCatalogue) {
  Resources::Register("UI/Thing", Template{"Thing", [](GameObject& root) { root.AddComponent<Recorder>("t"); }});
  const Template* tpl = Resources::Load("UI/Thing");
  ASSERT_NE(tpl, nullptr);
  auto* a = Instantiate(*tpl);
  auto* b = Instantiate(*tpl);
  EXPECT_NE(a->GetComponent<Recorder>(), b->GetComponent<Recorder>());
  EXPECT_EQ(a->name(), "Thing(Clone)");
  EXPECT_EQ(Resources::Load("UI/Missing"), nullptr);
  Resources::Unregister("UI/Thing");
}

}  // namespace
}  // namespace eng::testing
