/*
 * Checks what a destruction changes at once and what waits for the frame's end: handles, lookups
 * and the live count drop an object during the Destroy call, while its memory and its place among
 * its parent's children last until a frame has run. The tests read one shared journal, in which
 * Recorder components write their lifecycle calls, so it is emptied just before the stretch to be
 * compared. Raw pointers to destroyed objects are used only before the next frame; after it the
 * tests read handles.
 */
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
  // Adding the recorder has already written Awake and OnEnable, so they are dropped here. No Start
  // appears below because no frame runs before the Destroy.
  Journal().clear();

  Destroy(parent);
  EXPECT_FALSE(hp);
  EXPECT_FALSE(hr);
  EXPECT_EQ(Journal(), (Lines{"c.OnDisable", "c.OnDestroy"}));
  EXPECT_EQ(GameObject::Find("Child"), nullptr);
  EXPECT_TRUE(GameObject::FindObjectsOfType<Recorder>(true).empty());
  EXPECT_EQ(World::LiveObjectCount(), 0u);

  // The raw pointer may still be passed here, since the memory is freed by the Frames call that
  // follows.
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
  // The new objects may land at addresses just freed. A handle that compared addresses alone could
  // then read as alive for an object it was not made from.
  for (int i = 0; i < 50; ++i) fresh.push_back(GameObject::Create("New"));
  for (auto& h : old) EXPECT_FALSE(h);
  for (auto* go : fresh) EXPECT_TRUE(Handle<GameObject>(go));
}

TEST_F(DestroyTest, SceneReloadDestroysEverythingAndRebuilds) {
  static Handle<Recorder> instance;  // static state survives the reload
  Engine::SetScene([] { instance = GameObject::Create("Holder")->AddComponent<Recorder>("s"); });
  Engine::LoadScene();
  // This copy stays with the first recorder when the scene function runs again and overwrites
  // instance.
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
  // The static outlives the test, so it lets go of the recorder here.
  instance = nullptr;
}

TEST_F(DestroyTest, DelayedDestroyHappensAtTheFirstFrameEndPastTheDelay) {
  auto* go = GameObject::Create("Later");
  Handle<GameObject> h(go);
  Destroy(go, 0.5f);
  // Four frames of 0.1 reach about 0.4, short of the 0.5 delay; the fifth brings the total to
  // about 0.5 and the object goes.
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
  // childCount() is read again on each pass. If Destroy detached a child at once, i = 0 would
  // leave two rows, i = 1 would take the last of them, and the loop would stop with one row alive.
  for (int i = 0; i < list->transform()->childCount(); ++i) Destroy(list->transform()->GetChild(i)->gameObject());
  EXPECT_EQ(list->transform()->childCount(), 3);
  // The one found is the list's own transform: the query skips the destroyed rows that childCount
  // still counts.
  EXPECT_EQ(list->GetComponentsInChildren<Transform>().size(), 1u);
  Frames(1);
  EXPECT_EQ(list->transform()->childCount(), 0);
}

// Freed at the frame's end, a few scattered objects, a subtree, a lone component or most of the scene leave
// the survivors in their creation order: for queries, for the per-frame calls and for objects made later.
TEST_F(DestroyTest, SurvivorsKeepTheirCreationOrderWhateverIsFreed) {
  struct Case {
    const char* what;
    std::vector<int> destroyed;  // indexes of the objects destroyed
    int childOf = -1;            // this object is made a child of object 10
    int componentOf = -1;        // this object loses its recorder only
  };
  std::vector<int> most;
  // Keeps 3, 10, 17 and so on up to 199, which is 29 survivors out of 200.
  for (int i = 0; i < 200; ++i)
    if (i % 7 != 3) most.push_back(i);
  const std::vector<Case> cases = {
      {"a few scattered", {0, 57, 58, 199}},
      {"a subtree", {10}, 150},
      {"a lone component", {}, -1, 42},
      {"most of them", most},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World::DestroyAll();
    std::vector<GameObject*> objects;
    std::vector<Recorder*> recorders;
    for (int i = 0; i < 200; ++i) {
      objects.push_back(GameObject::Create("O" + std::to_string(i)));
      recorders.push_back(objects.back()->AddComponent<Recorder>(std::to_string(i)));
    }
    if (c.childOf >= 0) objects[static_cast<size_t>(c.childOf)]->transform()->SetParent(objects[10]->transform());
    Frames(1);
    std::vector<bool> gone(200, false);
    for (int i : c.destroyed) {
      Destroy(objects[static_cast<size_t>(i)]);
      gone[static_cast<size_t>(i)] = true;
    }
    // Object 150 is not listed in destroyed; it goes because its parent, object 10, does.
    if (c.childOf >= 0) gone[static_cast<size_t>(c.childOf)] = true;
    if (c.componentOf >= 0) Destroy(recorders[static_cast<size_t>(c.componentOf)]);
    Frames(1);

    // Made after the frees, so it must come last even though earlier places have been given up.
    GameObject* later = GameObject::Create("Later");
    later->AddComponent<Recorder>("later");
    std::vector<std::string> names, labels, updates;
    for (int i = 0; i < 200; ++i)
      if (!gone[static_cast<size_t>(i)]) {
        names.push_back("O" + std::to_string(i));
        // Object 42 keeps its name in the list of objects but loses its label, as only its
        // recorder was destroyed.
        if (i != c.componentOf) labels.push_back(std::to_string(i));
      }
    names.push_back("Later");
    labels.push_back("later");
    std::vector<std::string> seen;
    for (GameObject* go : GameObject::AllObjects()) seen.push_back(go->name());
    EXPECT_EQ(seen, names);
    seen.clear();
    for (Recorder* r : GameObject::FindObjectsOfType<Recorder>(true)) seen.push_back(r->label);
    EXPECT_EQ(seen, labels);
    // Lets the later recorder have its Start first, so that the journal of the next frame holds a
    // settled frame.
    Frames(1);
    Journal().clear();
    Frames(1);
    for (const std::string& label : labels) updates.push_back(label + ".Update");
    seen.clear();
    // The dot matters: "3.LateUpdate" does not end in ".Update" and is left out.
    for (const std::string& line : Journal())
      if (line.ends_with(".Update")) seen.push_back(line);
    EXPECT_EQ(seen, updates);
  }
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
  // Takes the entry back out of the catalogue, so that it does not stay behind for other tests.
  Resources::Unregister("UI/Thing");
}

}  // namespace
}  // namespace eng::testing
