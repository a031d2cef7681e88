// The world still behind full-screen windows: one capture when the first covering window opens, reused
// within 0.3 s and let go of when the screen is uncovered later, the camera narrowed to the interface while
// covered and given back when the last one closes; and the box blur of the still.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ambience/blur.h"
#include "ambience/camera_disabler.h"
#include "ambience/graph_controller.h"
#include "core/ui/abstract_window.h"
#include "core/util/player_prefs_extra.h"
#include "engine/core/game_object.h"
#include "engine/render/camera_capture.h"
#include "engine/render/sprite_library.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/camera_render_data.h"
#include "engine/scene3d/material.h"
#include "engine/ui/image.h"
#include "engine/ui/screen.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/engine_fixture.h"

namespace {

using eng::render::PixelImage;

// ~0 has every layer bit set, so the camera draws everything; 1 << 5 leaves bit 5 alone, the value
// 32. They differ, so a culling mask tells which state the camera is in.
constexpr int kWorld = ~0, kUi = 1 << 5;

// The fixture takes the renderer's place with a callback that writes down the size of each picture
// asked for, so _captures is the count of stills taken. Make builds the camera and the component,
// Window opens a window over them, and ExpectCovered compares camera, image and material with the
// state wanted.
class CameraDisablerTest : public eng::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Open windows are counted in static state, so it is cleared before and after each test; a
    // window left over would keep the world covered from the start.
    AbstractWindow::ResetForTests();
    eng::ui::Screen::SetSize(1080, 2340);
    // The picture is one flat colour with an alpha of 0, so an opaque still can only come from the
    // component's own work. The callback holds this fixture, so it has to be uninstalled before
    // the fixture goes.
    _token = eng::render::CameraCapture::Install([this](eng::Camera&, int width, int height) {
      _captures.emplace_back(width, height);
      return PixelImage(width, height, {200, 100, 50, 0});
    });
  }
  void TearDown() override {
    eng::render::CameraCapture::Uninstall(_token);
    AbstractWindow::ResetForTests();
    EngineTest::TearDown();
  }
  // The game camera at 50 degrees with render data, and the still's component over an image.
  void Make(bool postProcessing, float resize = 0.5f) {
    // The preference is stored before the component exists, so it is already there when the
    // component is switched on.
    PlayerPrefsExtra::SetObject<bool>(GraphController::_postProcessingParam, postProcessing);
    auto* go = eng::GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    camera = go->AddComponent<eng::Camera>();
    camera->SetFieldOfView(50);
    data = go->AddComponent<eng::CameraRenderData>();
    // This is true whatever the preference says. With the preference off, the flag has to turn
    // false during the start, which the test with two windows checks.
    data->renderPostProcessing = true;
    auto* canvas = eng::GameObject::Create("WorldStill");
    image = eng::GameObject::Create("Still", canvas->transform())->AddComponent<eng::ui::Image>();
    // The object is off while the fields are filled and goes on in the last line, so the component
    // wakes with its image, masks and resize in place.
    canvas->SetActive(false);
    disabler = canvas->AddComponent<CameraDisabler>();
    disabler->_image = image;
    disabler->material = eng::Material::Create("Still");
    disabler->_defaultMask = kWorld;
    disabler->_uiMask = kUi;
    // A blur of radius 1 averages each pixel with itself only, as the blur table below shows, so
    // the still keeps the colour of the capture.
    disabler->_radius = 1;
    disabler->_iterations = 1;
    disabler->_resize = resize;
    canvas->SetActive(true);
  }
  static AbstractWindow* Window(bool covering) {
    auto* window = eng::GameObject::Create("Window")->AddComponent<AbstractWindow>();
    // Whether the window covers has to be set before Show, since that is when the covering is
    // looked at.
    window->SetScreenOverlap(covering);
    window->Show();
    return window;
  }
  void ExpectCovered(bool covered, const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(disabler->IsCulled(), covered);
    EXPECT_EQ(image->gameObject()->activeSelf(), covered);
    EXPECT_EQ(camera->cullingMask(), covered ? kUi : kWorld);
    // The angle is narrowed almost to nothing but stays above zero. Together with the mask this
    // leaves the world camera hardly anything to draw.
    EXPECT_FLOAT_EQ(camera->fieldOfView(), covered ? 0.001f : 50);
    // Post-processing is checked only while covered, where it must be off. Uncovered, it depends
    // on the preference, so the tests compare it themselves.
    if (covered) {
      EXPECT_FALSE(data->renderPostProcessing);
      EXPECT_EQ(image->sprite(), CameraDisabler::kStillSprite);
      EXPECT_EQ(disabler->material->GetTexture(CameraDisabler::kTextureParam), CameraDisabler::kStillSprite);
    }
  }

  eng::TempDataDir _dataDir;
  int _token = 0;
  std::vector<std::pair<int, int>> _captures;
  eng::Camera* camera = nullptr;
  eng::CameraRenderData* data = nullptr;
  eng::ui::Image* image = nullptr;
  CameraDisabler* disabler = nullptr;
};

TEST_F(CameraDisablerTest, TheStillsSizeIsTheScreensTimesTheResizeRoundedHalfToEvenThenDownToFour) {
  struct Case {
    int screen;
    float resize;
    int side;
  };
  // 2340 at 0.5 is 1170, which goes down to 1168, the next multiple of 4. 1082 at 0.25 is 270.5, a
  // half that rounds to the even 270 and then down to 268, while 1086 gives 271.5, which rounds to
  // the even 272 and stays.
  for (const Case& c : {Case{1080, 0.5f, 540}, Case{2340, 0.5f, 1168}, Case{1920, 1, 1920}, Case{1082, 0.25f, 268},
                        Case{1086, 0.25f, 272}, Case{1083, 1, 1080}})
    EXPECT_EQ(CameraDisabler::StillSide(c.screen, c.resize), c.side) << c.screen << " at " << c.resize;
  Make(true);
  Window(true);
  // The renderer is asked for the reduced size at once; no full-size picture is taken and shrunk
  // afterwards.
  EXPECT_EQ(_captures, (std::vector<std::pair<int, int>>{{540, 1168}}));
  const PixelImage* still = eng::render::SpriteLibrary::Find(CameraDisabler::kStillSprite);
  ASSERT_NE(still, nullptr);
  EXPECT_EQ(still->width(), 540);
  EXPECT_EQ(still->height(), 1168);
  EXPECT_EQ(still->Get(10, 10).a, 255) << "opaque";
}

TEST_F(CameraDisablerTest, TwoCoveringWindowsTakeOneStillAndTheLastCloseGivesTheCameraBack) {
  // The two rounds tell giving back the stored setting apart from simply switching post-processing
  // on at the end.
  for (bool postProcessing : {true, false}) {
    SCOPED_TRACE(postProcessing ? "post-processing on" : "post-processing off");
    _captures.clear();
    Make(postProcessing);
    ExpectCovered(false, "at the start");
    EXPECT_EQ(data->renderPostProcessing, postProcessing);
    AbstractWindow* small = Window(false);
    ExpectCovered(false, "a window that does not cover");
    AbstractWindow* first = Window(true);
    ExpectCovered(true, "the first covering window");
    // Sixty frames are a second, well past the reuse time, yet the second window must not take a
    // new still: the age counts only when the screen goes from uncovered to covered.
    Frames(60);
    AbstractWindow* second = Window(true);
    ExpectCovered(true, "the second covering window");
    first->Hide();
    ExpectCovered(true, "one of them closed");
    EXPECT_EQ(_captures.size(), 1u);
    second->Hide();
    ExpectCovered(false, "the last one closed");
    EXPECT_EQ(data->renderPostProcessing, postProcessing);
    small->Hide();
    // Switching the component off has to take its picture out of the sprite library as well, which
    // is shared and would otherwise keep it.
    disabler->gameObject()->SetActive(false);
    EXPECT_EQ(eng::render::SpriteLibrary::Find(CameraDisabler::kStillSprite), nullptr) << "the still goes with the component";
    Frames(1);
    // Each round builds a world of its own, so the camera and the component of this one have to be
    // gone before Make runs again.
    eng::Engine::ResetForTests();
    AbstractWindow::ResetForTests();
  }
}

TEST_F(CameraDisablerTest, ACoveringWindowWithinTheReuseTimeShowsThePreviousStill) {
  struct Case {
    double after;  // seconds between the first still and the reopening
    size_t captures;
  };
  // 0.2 s lies within the 0.3 s of reuse, so the count stays at one; 0.5 s lies beyond it and a
  // second capture is made.
  for (const Case& c : {Case{0.2, 1}, Case{0.5, 2}}) {
    SCOPED_TRACE(c.after);
    _captures.clear();
    Make(true);
    // The second argument is the length of the frame in seconds. One long frame moves the clock
    // on, so the first still is not taken right at the start.
    Frames(1, 1);
    // Opening and closing without a frame between them leaves the still at age zero, so the close
    // keeps it and the wait below is its whole age.
    Window(true)->Hide();
    Frames(1, c.after);
    Window(true);
    EXPECT_EQ(_captures.size(), c.captures);
    ExpectCovered(true, "reopened");
    eng::Engine::ResetForTests();
    AbstractWindow::ResetForTests();
  }
}

TEST_F(CameraDisablerTest, TheLastCloseLetsGoOfTheStillOncePastItsReuseTime) {
  struct Case {
    double open;  // seconds the covering window stays open
    bool kept;
  };
  // The still is taken when the window opens, so the time the window stays open is the still's age
  // at the close: 0.2 s keeps it, 0.5 s lets it go.
  for (const Case& c : {Case{0.2, true}, Case{0.5, false}}) {
    SCOPED_TRACE(c.open);
    Make(true);
    Frames(1, 1);
    AbstractWindow* window = Window(true);
    Frames(1, c.open);
    window->Hide();
    ExpectCovered(false, "closed");
    EXPECT_EQ(eng::render::SpriteLibrary::Contains(CameraDisabler::kStillSprite), c.kept);
    EXPECT_EQ(disabler->HasStill(), c.kept);
    Window(true);
    ExpectCovered(true, "reopened");
    // The reopening follows at once in both cases; either the kept still is shown again or a new
    // one is taken, but the sprite must be there.
    EXPECT_NE(eng::render::SpriteLibrary::Find(CameraDisabler::kStillSprite), nullptr);
    eng::Engine::ResetForTests();
    AbstractWindow::ResetForTests();
  }
}

TEST_F(CameraDisablerTest, WithoutARendererTheStillIsBlackAndTheCameraIsNarrowedAllTheSame) {
  // With the callback gone nobody can draw the world. TearDown uninstalls the same token a second
  // time.
  eng::render::CameraCapture::Uninstall(_token);
  Make(true, 0.25f);
  Window(true);
  ExpectCovered(true, "covered");
  const PixelImage* still = eng::render::SpriteLibrary::Find(CameraDisabler::kStillSprite);
  ASSERT_NE(still, nullptr);
  EXPECT_EQ(still->width(), 268);
  // The callback's picture would have 200 here, so a zero shows that the still was filled without
  // it. The width of 268 is 1080 at 0.25, which is 270, taken down to a multiple of 4.
  EXPECT_EQ(still->Get(0, 0).r, 0);
}

// A pixel at i averages the pixels from i to i + radius - 1 and again those from i back to i -
// radius + 1, so it counts itself twice. Places past the end are left out of the sum and the
// divisor, and so is index 0 in the backward half, which is why the first pixel counts itself
// once.
TEST(BlurTest, APassMeansTheWindowAheadAndTheWindowBehindButNeverTheFirstPixelBehind) {
  struct Case {
    std::vector<uint8_t> line;
    int radius;
    std::vector<float> blurred;
  };
  const std::vector<Case> cases = {
      {{0, 10, 20}, 2, {5, 13.33f, 16.67f}},    // (0+10)/2, (10+20+10)/3, (20+20+10)/3
      {{0, 10, 20}, 1, {0, 10, 20}},             // each pixel with itself only
      {{90, 0, 0, 30}, 3, {30, 7.5f, 7.5f, 15}},  // (90+0+0)/3, (0+0+30+0)/4, (0+30+0+0)/4, (30+30+0+0)/4
  };
  Blur blur;
  // Each line is laid out once as a row and once as a column, so the two directions have to give
  // the same numbers.
  for (const Case& c : cases)
    for (bool horizontal : {true, false}) {
      const int n = static_cast<int>(c.line.size());
      PixelImage image(horizontal ? n : 1, horizontal ? 1 : n);
      // Green repeats red so that a second channel is checked too, and alpha goes in as 0 although
      // the result must be opaque.
      for (int i = 0; i < n; ++i) image.Set(horizontal ? i : 0, horizontal ? 0 : i, {c.line[i], c.line[i], 0, 0});
      const PixelImage out = blur.BlurImage(image, c.radius, horizontal);
      for (int i = 0; i < n; ++i) {
        const eng::Color32 p = out.Get(horizontal ? i : 0, horizontal ? 0 : i);
        // The result is held in bytes, so 13.33 can only come back as a whole number; half a step
        // covers the rounding.
        EXPECT_NEAR(p.r, c.blurred[i], 0.5f) << (horizontal ? "row" : "column") << " radius " << c.radius << " at " << i;
        EXPECT_EQ(p.g, p.r);
        EXPECT_EQ(p.a, 255);
      }
    }
  // A pass along the rows leaves the columns apart; FastBlur runs both, iterations times.
  PixelImage dot(3, 3, {0, 0, 0, 255});
  // By the rule of the table, a pass along the rows with radius 2 turns the middle row 0, 90, 0
  // into 45, 60, 30 and leaves the rows above and below black.
  dot.Set(1, 1, {90, 90, 90, 255});
  const PixelImage rows = blur.BlurImage(dot, 2, true);
  EXPECT_EQ(rows.Get(1, 0).r, 0);
  const PixelImage both = blur.FastBlur(dot, 2, 1);
  EXPECT_GT(both.Get(1, 0).r, 0);
  // The corner shares neither row nor column with the dot, so light gets there only when both
  // passes have run, the second on the result of the first.
  EXPECT_GT(both.Get(0, 0).r, 0);
  // One round leaves about 10 in this corner and a second raises it to about 18, so equal values
  // would mean the iterations are ignored.
  EXPECT_NE(blur.FastBlur(dot, 2, 2).Get(2, 2).r, both.Get(2, 2).r);
}

}  // namespace
