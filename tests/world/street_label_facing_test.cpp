// A street label faces the camera again only when something it reads changed, and then exactly as if
// it had faced it in every frame: a twin label whose text anchor is knocked out of place before each
// frame (so it always faces anew) must end every frame in the same place, bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/main_thread.h"
#include "engine/scene3d/camera.h"
#include "tests/support/engine_fixture.h"
#include "world/cam_mover.h"
#include "world/street_player_name.h"

namespace {

using eng::GameObject;
using eng::Quaternion;
using eng::Vector3;

// Runs two identical labels side by side and compares the result after each frame. Each step
// changes something a label reads, for both alike, and then only the twin's anchor is displaced,
// so the twin has to face anew while the other decides for itself whether to. Equal bits show that
// the first label missed no change, and an unmoved world stamp shows that it writes nothing when
// nothing changed. A second test holds both labels back during a loading scope and compares them
// in the first frame after it.
struct Label {
  GameObject* street = GameObject::Create("Street");
  GameObject* labelObject = GameObject::Create("Label", street->transform());
  StreetPlayerName* name = labelObject->AddComponent<StreetPlayerName>();
  eng::Transform* anchor = GameObject::Create("Texts", labelObject->transform())->transform();
  Label() {
    street->transform()->SetPosition({40, 0, 120});
    labelObject->transform()->SetLocalRotation(Quaternion::Euler({0, 30, 0}));
    name->_textsAncor = anchor;
  }
};

struct Scene {
  GameObject* camera = NewCamera({0, 90, -80});
  Label label, twin;
  static GameObject* NewCamera(Vector3 at) {
    auto* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->AddComponent<eng::Camera>();
    go->transform()->SetPosition(at);
    go->transform()->LookAt({40, 0, 120});
    return go;
  }
  // Applies one change to both labels, so that the displaced anchor remains the only difference
  // between them.
  void Both(const std::function<void(Label&)>& change) {
    change(label);
    change(twin);
  }
};

template <class V>
bool SameBits(const V& a, const V& b) {
  // Compares bytes without tolerance, so even 0 and -0 count as different. A type with padding
  // must not be passed, since padding bytes may differ between equal values.
  return std::memcmp(&a, &b, sizeof(V)) == 0;
}

class StreetLabelFacingTest : public eng::testing::EngineTest {
 protected:
  void TearDown() override {
    // The tilt is static and one step sets it to 0.6, which would otherwise carry over into the
    // next test.
    CamMover::UpRotationCoef = 0;
    EngineTest::TearDown();
  }
};

TEST_F(StreetLabelFacingTest, FacesAgainExactlyWhenWhatItReadsChanged) {
  Scene s;
  Frames(2);
  // The first two frames let the label face the camera once; from here on the stamp may not move
  // while nothing changes.
  const uint64_t settled = s.label.anchor->worldStamp();
  Frames(2);
  EXPECT_EQ(s.label.anchor->worldStamp(), settled) << "nothing changed: the label writes nothing";

  using Step = std::function<void(Scene&)>;
  // The steps run in this order on one scene and add up: after "no look-up" every later step runs
  // with the look-up off, and the tilt stays at 0.6 to the end.
  const std::pair<const char*, Step> steps[] = {
      {"nothing", [](Scene&) {}},
      {"camera moved", [](Scene& s) { s.camera->transform()->SetPosition({-30, 120, -60}); }},
      {"camera turned", [](Scene& s) { s.camera->transform()->Rotate({0, 0, 15}); }},
      {"street moved", [](Scene& s) { s.Both([](Label& l) { l.street->transform()->SetPosition({60, 5, 100}); }); }},
      {"label turned", [](Scene& s) { s.Both([](Label& l) { l.labelObject->transform()->SetLocalRotation(Quaternion::Euler({0, 75, 0})); }); }},
      {"camera tilt", [](Scene&) { CamMover::UpRotationCoef = 0.6f; }},
      {"look-up scale and symbol size", [](Scene& s) { s.Both([](Label& l) { l.name->_lookUpScaleFactor = 3; l.name->_symbolSizeWorldCoef = 5; }); }},
      {"no look-up", [](Scene& s) { s.Both([](Label& l) { l.name->_lookUp = false; }); }},
      {"anchor moved by something else", [](Scene& s) { s.Both([](Label& l) { l.anchor->SetLocalPosition({1, 2, 3}); }); }},
      {"anchor scaled by something else", [](Scene& s) { s.Both([](Label& l) { l.anchor->SetLocalScale({2, 2, 2}); }); }},
      {"camera replaced", [](Scene& s) {
         eng::Destroy(s.camera);
         s.camera = Scene::NewCamera({100, 60, -40});
       }},
      {"label moved under another parent", [](Scene& s) {
         s.Both([](Label& l) {
           auto* other = GameObject::Create("Other");
           other->transform()->SetPosition({-20, 0, 50});
           // With false the label keeps its local pose under the new parent, so its place in the
           // world changes although its own local values do not.
           l.labelObject->transform()->SetParent(other->transform(), false);
         });
       }},
  };
  for (const auto& [name, step] : steps) {
    step(s);
    // Done after the step and before the frame, so the twin cannot keep an earlier result. In the
    // "nothing" step this sets a kept result against a newly computed one.
    s.twin.anchor->SetLocalPosition({123, 456, 789});
    Frames(1);
    EXPECT_TRUE(SameBits(s.label.anchor->localPosition(), s.twin.anchor->localPosition())) << name;
    EXPECT_TRUE(SameBits(s.label.anchor->localRotation(), s.twin.anchor->localRotation())) << name;
    EXPECT_TRUE(SameBits(s.label.anchor->localScale(), s.twin.anchor->localScale())) << name;
  }
}

TEST_F(StreetLabelFacingTest, BehindTheLoadingScreenTheLabelWaitsAndFacesInTheFirstFrameAfterIt) {
  Scene s;
  Frames(2);
  const Vector3 position = s.label.anchor->localPosition();
  const Quaternion rotation = s.label.anchor->localRotation();
  {
    // The loading state lasts as long as this object, so it ends at the closing brace, before the
    // next frame is run.
    eng::MainThread::WakeOnWork loading;
    s.camera->transform()->Rotate({0, 0, 15});
    // The twin stays out of place throughout the wait, so it too has to face in the first frame
    // afterwards.
    s.twin.anchor->SetLocalPosition({123, 456, 789});
    Frames(3);
    EXPECT_TRUE(SameBits(s.label.anchor->localPosition(), position));
    EXPECT_TRUE(SameBits(s.label.anchor->localRotation(), rotation));
  }
  Frames(1);
  // Makes sure that the turn really shows in the label; two labels that both stayed still would
  // also be equal.
  EXPECT_FALSE(SameBits(s.label.anchor->localRotation(), rotation)) << "faces the turned camera";
  EXPECT_TRUE(SameBits(s.label.anchor->localPosition(), s.twin.anchor->localPosition()));
  EXPECT_TRUE(SameBits(s.label.anchor->localRotation(), s.twin.anchor->localRotation()));
}

}  // namespace
