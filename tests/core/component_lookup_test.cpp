#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "tests/support/engine_fixture.h"

namespace eng::testing {
namespace {

// Kinds of component for the lookups: a chain, a class with a second base that is not a component, and
// more unrelated kinds than the lookups remember per type, so that remembered answers are overwritten.
struct Thing {
  virtual ~Thing() = default;
  int thing = 7;
};
struct Base : Component {};
struct Derived : Base {};
struct MoreDerived : Derived {};
struct WithThing : Component, Thing {};
struct DerivedWithThing : Base, Thing {};
template <int N>
struct Numbered : Component {};

template <int... N>
void AddNumbered(GameObject& go, int pick, std::integer_sequence<int, N...>) {
  ((N % 7 == pick % 7 ? (void)go.AddComponent<Numbered<N>>() : (void)0), ...);
}

// What dynamic_cast finds on each live component, in component order.
template <class T>
std::vector<T*> Casts(const GameObject& go) {
  std::vector<T*> out;
  for (Component* c : go.GetComponents<Component>())
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  return out;
}

template <class T>
void ExpectLookupsCast(const std::vector<GameObject*>& objects, const char* kind) {
  SCOPED_TRACE(kind);
  std::vector<T*> everywhere;
  for (GameObject* go : objects) {
    const std::vector<T*> cast = Casts<T>(*go);
    EXPECT_EQ(go->GetComponents<T>(), cast) << go->name();
    EXPECT_EQ(go->GetComponent<T>(), cast.empty() ? nullptr : cast.front()) << go->name();
    everywhere.insert(everywhere.end(), cast.begin(), cast.end());
  }
  EXPECT_EQ(GameObject::FindObjectsOfType<T>(true), everywhere);
  std::vector<T*> below;
  for (GameObject* go : objects)
    if (go->transform()->parent() == objects.front()->transform() || go == objects.front())
      for (T* t : Casts<T>(*go)) below.push_back(t);
  EXPECT_EQ(objects.front()->GetComponentsInChildren<T>(true), below);
}

template <int... N>
void ExpectNumberedLookupsCast(const std::vector<GameObject*>& objects, std::integer_sequence<int, N...>) {
  (ExpectLookupsCast<Numbered<N>>(objects, "numbered"), ...);
}

using ComponentLookupTest = EngineTest;

TEST_F(ComponentLookupTest, LookupsByKindFindWhatACastFindsWhateverWasAskedBefore) {
  auto* root = GameObject::Create("Root");
  std::vector<GameObject*> objects{root};
  for (int i = 0; i < 30; ++i) {
    auto* go = GameObject::Create("Object" + std::to_string(i), root->transform());
    switch (i % 6) {
      case 0: go->AddComponent<Base>(); break;
      case 1: go->AddComponent<Derived>(); go->AddComponent<Base>(); break;
      case 2: go->AddComponent<MoreDerived>(); break;
      case 3: go->AddComponent<WithThing>(); go->AddComponent<DerivedWithThing>(); break;
      case 4: go->AddComponent<DerivedWithThing>(); break;
      default: break;
    }
    AddNumbered(*go, i, std::make_integer_sequence<int, 80>());
    objects.push_back(go);
  }
  // A destroyed component is found by none of them.
  Destroy(objects[2]->GetComponent<Derived>());

  for (int round = 0; round < 2; ++round) {
    ExpectLookupsCast<Base>(objects, "Base");
    ExpectNumberedLookupsCast(objects, std::make_integer_sequence<int, 80>());
    ExpectLookupsCast<Derived>(objects, "Derived");
    ExpectLookupsCast<Thing>(objects, "Thing");
    ExpectLookupsCast<const Thing>(objects, "const Thing");
    ExpectLookupsCast<MoreDerived>(objects, "MoreDerived");
    ExpectLookupsCast<WithThing>(objects, "WithThing");
    ExpectLookupsCast<DerivedWithThing>(objects, "DerivedWithThing");
    ExpectLookupsCast<Component>(objects, "Component");
  }
  // A component found through its second base is the same object, and reads as such.
  auto* both = objects[5]->GetComponent<DerivedWithThing>();
  ASSERT_NE(both, nullptr);
  EXPECT_EQ(objects[5]->GetComponent<Thing>(), static_cast<Thing*>(both));
  EXPECT_EQ(objects[5]->GetComponent<Thing>()->thing, 7);
}

// Objects make the cell their handles and owned listeners share only when one is first made; handles
// and listeners read the same whenever that happens.
TEST_F(ComponentLookupTest, HandlesAndOwnedListenersSeeDestructionWhenTheyWereMadeLaterOrFromCopies) {
  auto* early = GameObject::Create("Early");
  Handle<GameObject> before(early);
  auto* never = GameObject::Create("NeverHandled");
  auto* late = GameObject::Create("Late");
  auto* owner = late->AddComponent<Base>();
  Event<> event;
  int heard = 0;
  event.Add(owner, [&heard] { ++heard; });
  Handle<Base> ownerHandle(owner);

  event.Raise();
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(before);
  EXPECT_TRUE(never->IsAlive());
  EXPECT_TRUE(ownerHandle);

  Destroy(early);
  Destroy(never);
  Destroy(late);
  EXPECT_FALSE(before);
  EXPECT_FALSE(Handle<GameObject>(before));
  EXPECT_FALSE(ownerHandle);
  EXPECT_FALSE(never->IsAlive());
  EXPECT_FALSE(Handle<GameObject>(never));  // made after the destruction, never alive
  EXPECT_FALSE(never->Life()->alive);
  event.Raise();
  EXPECT_EQ(heard, 1);

  Frames(1);
  EXPECT_FALSE(before);
  EXPECT_FALSE(ownerHandle);
}

// Objects with the same tag share one copy of it: retagging one object, with a tag made at run time or
// given again, leaves the others' tags and the lookups by tag as each object was tagged.
TEST_F(ComponentLookupTest, TagsReadAsEachObjectWasTaggedWhenObjectsShareThem) {
  auto* first = GameObject::Create("First");
  auto* second = GameObject::Create("Second");
  auto* third = GameObject::Create("Third");
  EXPECT_EQ(first->tag(), "Untagged");
  std::string road = "Ro";
  road += "ad";
  first->SetTag(road);
  second->SetTag("Road");
  third->SetTag("Road");
  road = "Changed";
  third->SetTag("Lamp");
  EXPECT_EQ(first->tag(), "Road");
  EXPECT_TRUE(second->CompareTag("Road"));
  EXPECT_EQ(third->tag(), "Lamp");
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Road"), (std::vector<GameObject*>{first, second}));
  EXPECT_EQ(GameObject::FindWithTag("Lamp"), third);
  second->SetTag("Untagged");
  EXPECT_EQ(GameObject::FindWithTag("Road"), first);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Untagged"), (std::vector<GameObject*>{second}));
}

}  // namespace
}  // namespace eng::testing
