// World and interface effects: the named pools, the raid attack and arc busy pools, the arc geometry and
// colours, and the money count-up queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/account/login_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/scene3d/animator.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/line_renderer.h"
#include "engine/scene3d/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/builds_controller.h"
#include "tests/support/city_fakes.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/error_watch.h"
#include "tests/world/city_network_fixture.h"
#include "world/canvas_burst.h"
#include "world/dynamic_canvas_effect.h"
#include "world/dynamic_world_effect.h"
#include "world/effect_templates.h"
#include "world/money_effect.h"
#include "world/owner_colors.h"
#include "world/team_color_effect.h"
#include "world/transition_ark.h"

namespace {

using eng::Color;
using eng::Vector3;

// The tests here start effects through their static calls (`Play`, `PlayInScreenSpace`, `Emit`),
// let time pass with `Frames` at 60 frames to the second, and then read what the effect left
// behind: particles emitted, animator triggers, line points and colours, or label texts. Counting
// live objects shows whether a play reused the shared instance or made a copy. Street effects also
// need the city fixture and an installed colour source, while money effects read the balance from
// the static `LoginController::LoginResponse`. Such static state outlives a test, so the fixtures
// reset it in `TearDown`.
int Emitted(const DynamicWorldEffect* effect) {
  int count = 0;
  for (const eng::ParticleSystem* system : effect->particleSystems())
    for (const auto& emission : system->emissions()) count += emission.count;
  return count;
}

// Tells reuse from copying: a pooled play leaves this count as it was, and a copy raises it by one
// until it is destroyed.
template <class T>
size_t Live() {
  return eng::GameObject::FindObjectsOfType<T>().size();
}

class EffectsTest : public eng::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Templates are registered before a test plays anything, because effects are spawned by name
    // from them.
    EffectTemplates::Register();
    auto* camera = eng::GameObject::Create("Main Camera");
    // The tag goes with the camera that the screen-space test fetches through `Camera::main()`.
    camera->SetTag("MainCamera");
    camera->AddComponent<eng::Camera>();
  }
  void TearDown() override {
    OwnerColors::Install(nullptr);
    EngineTest::TearDown();
    // Checked after the engine has been torn down, so errors logged during the teardown count too.
    _errors.Check();
  }
  test::ErrorWatch _errors;
};

// The second play must find the first instance by name, move it and emit again. Once that object
// is destroyed, the pool must not hand out the dead entry but spawn a new one.
TEST_F(EffectsTest, NamedWorldEffectsShareOneInstanceAndARemovedOneIsSpawnedAgain) {
  DynamicWorldEffect::Play("Test2", {5, 0, 5});
  DynamicWorldEffect* first = DynamicWorldEffect::GetEffect("Test2");
  ASSERT_NE(first, nullptr);
  DynamicWorldEffect::Play("Test2", {7, 0, 7});
  EXPECT_EQ(DynamicWorldEffect::GetEffect("Test2"), first);
  EXPECT_EQ(Emitted(first), 24);  // two bursts of 12
  EXPECT_EQ(first->transform()->position(), (Vector3{7, 0, 7}));
  EXPECT_EQ(first->transform()->parent()->gameObject()->name(), "EffectsContainer");

  // The frame after `Destroy` lets the removal take effect before the name is played again.
  eng::Destroy(first->gameObject());
  Frames(1);
  DynamicWorldEffect::Play("Test2", {1, 0, 1});
  DynamicWorldEffect* again = DynamicWorldEffect::GetEffect("Test2");
  ASSERT_NE(again, nullptr);
  // 12 and not 36: the new instance starts its own emission record with a single burst.
  EXPECT_EQ(Emitted(again), 12);
  EXPECT_EQ(Live<DynamicWorldEffect>(), 1u);
}

TEST_F(EffectsTest, EffectsWithoutBurstsOrTemplatesPlayNothing) {
  // A template with a particle system but no bursts: it can be spawned and found by name, yet has
  // nothing to emit.
  eng::Resources::Register("DynamicEffects/Quiet", eng::Template{"Quiet", [](eng::GameObject& root) {
                                                     root.AddComponent<eng::ParticleSystem>();
                                                     root.AddComponent<DynamicWorldEffect>();
                                                   }});
  DynamicWorldEffect::Play("Quiet", {});
  DynamicWorldEffect* quiet = DynamicWorldEffect::GetEffect("Quiet");
  ASSERT_NE(quiet, nullptr);
  // Called directly as well as through `Play`, and followed by half a second, so that a late
  // emission would have time to show.
  quiet->EmitWithTimeLates();
  Frames(30);
  EXPECT_EQ(Emitted(quiet), 0);

  // An unknown name is reported as an error and leaves no entry in the pool, so `GetEffect` still
  // gives null.
  _errors.Expect("There is no world effect Missing");
  DynamicWorldEffect::Play("Missing", {});
  EXPECT_EQ(DynamicWorldEffect::GetEffect("Missing"), nullptr);
  eng::Resources::Unregister("DynamicEffects/Quiet");
}

// The delay of 1.0 s is tested from both sides: after 30 frames (0.5 s) nothing is out, and after
// 70 frames (about 1.17 s) all 24 particles are. The instance exists during the wait, since
// `GetEffect` is used before the first emission.
TEST_F(EffectsTest, ScreenPlacedEffectsStandTenUnitsInFrontOfTheCameraAndWaitTheirDelay) {
  eng::Camera* camera = eng::Camera::main();
  camera->transform()->SetPosition({0, 50, 0});
  DynamicWorldEffect::PlayInScreenSpace("ExpUpCanvas", {10, 20, 0}, 1.0f);
  Frames(30);  // half a second
  DynamicWorldEffect* effect = DynamicWorldEffect::GetEffect("ExpUpCanvas");
  EXPECT_EQ(Emitted(effect), 0);
  Frames(40);
  EXPECT_EQ(Emitted(effect), 24);
  // The expected place is computed from the same screen point. This works after the wait only
  // because the camera has not moved since the call.
  const Vector3 expected = camera->ScreenPointToRay({10, 20, 0}).GetPoint(DynamicWorldEffect::_fromCamDist);
  EXPECT_NEAR(Vector3::Distance(effect->transform()->position(), expected), 0, 1e-3f);
}

// The last argument chooses the path: false reuses one instance per name, true makes a separate
// one for that play, which is later destroyed.
TEST_F(EffectsTest, CanvasEffectsArePooledOrThrownAwayAndFireTheirTrigger) {
  DynamicCanvasEffect::PlayInScreenSpace("CoinBreak", {100, 200, 0}, false);
  DynamicCanvasEffect::PlayInScreenSpace("CoinBreak", {100, 200, 0}, false);
  EXPECT_EQ(Live<DynamicCanvasEffect>(), 1u);
  auto* pooled = eng::GameObject::FindObjectOfType<DynamicCanvasEffect>();
  // Held by reference to the pooled instance, so it is read before anything could remove that
  // object.
  const auto& log = pooled->gameObject()->GetComponent<eng::Animator>()->triggerLog();
  EXPECT_EQ(log, (std::vector<std::string>{"Emit", "Emit"}));
  ASSERT_NE(DynamicCanvasEffect::Canvas(), nullptr);
  EXPECT_EQ(pooled->transform()->parent(), DynamicCanvasEffect::Canvas()->transform());

  DynamicCanvasEffect::PlayInScreenSpace("CoinBreak", {0, 0, 0}, true);
  DynamicCanvasEffect::PlayInScreenSpace("CoinBreak", {0, 0, 0}, true);
  // One pooled instance plus two separate ones. After 190 frames, about 3.17 s, only the pooled
  // one is left.
  EXPECT_EQ(Live<DynamicCanvasEffect>(), 3u);
  Frames(190);  // past 3 s
  EXPECT_EQ(Live<DynamicCanvasEffect>(), 1u);
}

TEST_F(EffectsTest, EveryInterfaceEffectAnimatesPiecesThatFlyOutFadeAndHide) {
  for (const char* name : {"CoinBreak", "ConfettiBoom", "QuestComplete", "AllQuestsComplete", "ForpesChangeUp"}) {
    SCOPED_TRACE(name);
    DynamicCanvasEffect::PlayInScreenSpace(name, {540, 960, 0}, false);
    Frames(1);
    CanvasBurst* burst = nullptr;
    // Pooled effects of earlier rounds are still alive, so the search can return several bursts.
    // Comparing the start of the name picks this round's and allows a suffix on the instance's
    // name.
    for (auto* candidate : eng::GameObject::FindObjectsOfType<CanvasBurst>())
      if (candidate->gameObject()->name().rfind(name, 0) == 0) burst = candidate;
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->Playing());
    // Collected while the burst plays, because the same search finds no pieces once they are
    // hidden.
    std::vector<eng::ui::Image*> pieces = burst->gameObject()->GetComponentsInChildren<eng::ui::Image>();
    ASSERT_GE(pieces.size(), 10u);
    Frames(20);
    // Extremes over all pieces: one that flies far enough and one that fades enough satisfy the
    // checks, so pieces may differ in path and timing.
    float farthest = 0, faintest = 1;
    for (eng::ui::Image* piece : pieces) {
      const eng::Vector2 at = piece->gameObject()->GetComponent<eng::ui::RectTransform>()->anchoredPosition();
      farthest = std::max(farthest, at.magnitude());
      faintest = std::min(faintest, piece->color().a);
    }
    EXPECT_GT(farthest, 60) << "the pieces fly out";
    // Together with the 21 frames already run this stops nine frames before the end, where the
    // fade is nearly complete but the pieces are still shown. The 20 frames after it then pass the
    // end by eleven. The count is above zero only for a burst longer than half a second.
    Frames(static_cast<int>(burst->look.time * 60) - 30);
    for (eng::ui::Image* piece : pieces) faintest = std::min(faintest, piece->color().a);
    EXPECT_LT(faintest, 0.5f) << "and fade";
    Frames(20);
    EXPECT_FALSE(burst->Playing());
    EXPECT_TRUE(burst->gameObject()->GetComponentsInChildren<eng::ui::Image>().empty()) << "and hide";
  }
}

// ---- Arcs ----

TEST(TransitionArkGeometry, ResolutionAndHeightFollowTheDistance) {
  // The point count is the distance divided by 30, held between 8 and 25. The height grows with
  // the points from 25 to 130, so 10 points give 25 + 105 * (10 - 8) / (25 - 8), about 37.4.
  struct Case {
    float distance;
    int points;
    float height;
  } cases[] = {
      {100, 8, 25},                        // 3.3 points, raised to the minimum
      {300, 10, 25 + 105.0f * 2 / 17},     // one point every 30 units
      {800, 25, 130},                      // 26.7, capped
      {0, 8, 25},                          // both ends in one place
  };
  for (const Case& c : cases) {
    // The start lies away from the origin, so an arc built without its offset would fail the end
    // checks.
    const Vector3 start{10, 0, 20}, end{10 + c.distance, 0, 20};
    const auto points = TransitionArk::ArkPoints(start, end);
    ASSERT_EQ(static_cast<int>(points.size()), c.points) << c.distance;
    EXPECT_FLOAT_EQ(TransitionArk::Height(c.points), c.height) << c.distance;
    EXPECT_EQ(points.front(), start) << c.distance;
    EXPECT_NEAR(Vector3::Distance(points.back(), end), 0, 1e-3f) << c.distance;
    // The curve peaks at half the control point's height over the middle.
    float top = 0;
    for (const Vector3& p : points) top = std::max(top, p.y);
    EXPECT_LE(top, c.height / 2 + 1e-3f) << c.distance;
    // An even number of samples has none exactly in the middle. With 8 evenly spaced points the
    // nearest lies at 3/7, where a quadratic curve reaches 2 * 3/7 * 4/7 = 0.49 of the control
    // height, about 98% of the peak. The 5% allowance covers that.
    EXPECT_GT(top, c.height / 2 * 0.95f) << c.distance;
  }
  // 45 / 30 = 1.5 is raised to the minimum, while 450 / 30 lies inside the range and is kept.
  EXPECT_EQ(TransitionArk::Resolution(45), 8);
  EXPECT_EQ(TransitionArk::Resolution(75 * 6), 15);  // 15 exactly
}

// The two distances make the arcs distinguishable: 100 gives 8 points and 800 gives 25. The shared
// line's point count therefore tells which call last wrote to it.
TEST_F(EffectsTest, ArcsUseTheSharedOneOrACopyWhileItIsBusy) {
  TransitionArk::Emit({0, 0, 0}, {100, 0, 0}, Color::red(), Color::blue(), false);
  TransitionArk* shared = TransitionArk::SharedInstance();
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->_lineRenderer->positionCount(), 8);
  EXPECT_EQ(Live<TransitionArk>(), 1u);

  Frames(60);  // 1 s: still busy
  TransitionArk::Emit({0, 0, 0}, {800, 0, 0}, Color::red(), Color::blue(), false);
  EXPECT_EQ(Live<TransitionArk>(), 2u);
  // Still 8 points: the second arc was drawn by the copy and did not overwrite the one being
  // shown.
  EXPECT_EQ(shared->_lineRenderer->positionCount(), 8);

  Frames(150);  // 3.5 s after the first: the copy (2.2 s) is gone and the shared one free
  EXPECT_EQ(Live<TransitionArk>(), 1u);
  EXPECT_FALSE(shared->_lineRenderer->enabled());  // its fade ended after 1 s
  TransitionArk::Emit({0, 0, 0}, {800, 0, 0}, Color::red(), Color::blue(), false);
  // Now 25 points with no further copy needed, so the shared arc was taken again and its line
  // switched back on.
  EXPECT_EQ(shared->_lineRenderer->positionCount(), 25);
  EXPECT_TRUE(shared->_lineRenderer->enabled());
  Frames(30);
  // Half a second into a fade of one second, so the alpha should be near 0.5; the margins allow
  // for frame steps.
  const float alpha = shared->_lineRenderer->colorGradient().alphaKeys().front().alpha;
  EXPECT_GT(alpha, 0.4f);
  EXPECT_LT(alpha, 0.6f);
}

// With the last argument true, arcs neither fade nor expire: ten seconds is far beyond the 2.2 s
// of an ordinary copy. They are kept in a list of their own, and only clearing that list removes
// them.
TEST_F(EffectsTest, TemporaryArcsStayUntilCleared) {
  TransitionArk::Emit({0, 0, 0}, {100, 0, 0}, Color::red(), Color::blue(), true);
  TransitionArk::Emit({0, 0, 0}, {200, 0, 0}, Color::red(), Color::blue(), true);
  Frames(600);
  EXPECT_EQ(TransitionArk::TemporalArks().size(), 2u);
  EXPECT_EQ(Live<TransitionArk>(), 3u);  // with the shared one
  for (const auto& ark : TransitionArk::TemporalArks()) EXPECT_TRUE(ark->_lineRenderer->enabled());
  TransitionArk::ClearTemporalArks();
  Frames(1);
  EXPECT_TRUE(TransitionArk::TemporalArks().empty());
  // Clearing leaves the shared arc alive, as it is not in the list.
  EXPECT_EQ(Live<TransitionArk>(), 1u);
}

// ---- Effects that need the streets ----

class StreetEffectsTest : public test::CityNetworkTest {
 protected:
  void SetUp() override {
    CityNetworkTest::SetUp();
    EffectTemplates::Register();
    // Only B is red and any other id is green, so a red key can only come from B.
    colors.byOwnerId = [](const std::string& owner) { return owner == "B" ? Color::red() : Color::green(); };
    OwnerColors::Install(&colors);
  }
  void TearDown() override {
    // `colors` is a member of the fixture and was installed by address, so it is withdrawn before
    // the fixture goes away.
    OwnerColors::Install(nullptr);
    CityNetworkTest::TearDown();
    _errors.Check();
  }
  test::FakeOwnerColors colors;
  test::ErrorWatch _errors;
};

// Covers both forms of `Emit`: by building ids, where an unknown id means no arc at all, and by
// build points, where a point without an owner still gets one.
TEST_F(StreetEffectsTest, AnArcToAPointWithoutABuildingOwnerEndsInBlack) {
  BuildPoint* built = b->GetBuildPoints()[1];
  BuildPoint* empty = a->GetBuildPoints()[1];
  BuildsController::UpdateBuild(Record("kB", "B", built));
  ASSERT_EQ(built->GetBuildOwnerId(), "B");
  TransitionArk::Emit("kB", "nothing-here", false);
  EXPECT_EQ(TransitionArk::SharedInstance(), nullptr);  // one building is not in the city

  TransitionArk::Emit(built, empty, false);
  TransitionArk* ark = TransitionArk::SharedInstance();
  ASSERT_NE(ark, nullptr);
  // Red holds up to 0.4 and black from 0.6, leaving the middle fifth for the blend. The colour
  // source would answer green for an empty owner, so black shows that it does not decide this end.
  const auto& keys = ark->_lineRenderer->colorGradient().colorKeys();
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].color, Color::red());
  EXPECT_FLOAT_EQ(keys[0].time, 0.4f);
  EXPECT_EQ(keys[1].color, Color::black());
  EXPECT_FLOAT_EQ(keys[1].time, 0.6f);
  EXPECT_EQ(ark->_lineRenderer->positions().front(), built->transform()->position());
}

// Timeline: the first attack is at 0 s, the copy at 2 s, the third attack at 6 s. The copy is then
// 4 s old, so two instances live on although the third attack reuses the shared one. By 7.5 s the
// copy is 5.5 s old and gone.
TEST_F(StreetEffectsTest, RaidAttacksWithinFiveSecondsUseACopyAndComeFromTheAttackersStreet) {
  const Vector3 target = a->GetBuildPoints()[3]->transform()->position();
  AttackEffect::Emit(target, "B");
  AttackEffect* shared = AttackEffect::SharedInstance();
  ASSERT_NE(shared, nullptr);
  const float firstEmit = shared->lastEmitTime();
  EXPECT_EQ(shared->_coloredParticleSystems.front()->startColor(), Color::red());
  EXPECT_EQ(shared->transform()->position(), target);
  const Vector3 heading = shared->transform()->forward();
  EXPECT_NEAR(heading.y, 0, 1e-4f);
  EXPECT_LT(heading.x, 0);  // from B's street, east of A's, westwards

  Frames(120);  // 2 s
  AttackEffect::Emit(target, "B");
  EXPECT_EQ(Live<AttackEffect>(), 2u);
  // An unchanged time shows that the busy instance was left alone.
  EXPECT_FLOAT_EQ(shared->lastEmitTime(), firstEmit);

  Frames(240);  // 6 s after the first: the shared one is free again
  AttackEffect::Emit(target, "B");
  EXPECT_EQ(Live<AttackEffect>(), 2u);
  EXPECT_GT(shared->lastEmitTime(), firstEmit);
  // Its delayed smoke follows the sparks; the copy destroys itself 5 s after its play.
  Frames(30);
  // Two plays on the shared instance at 36 + 14 particles each make 100. The 30 frames before this
  // are needed for the delayed part of the second play.
  EXPECT_EQ(Emitted(shared->_dynamicEffect), 2 * (36 + 14));
  Frames(60);
  EXPECT_EQ(Live<AttackEffect>(), 1u);
}

// The attack's direction comes from the attacker's street, so an unknown street ends the call with
// an error and leaves no shared instance.
TEST_F(StreetEffectsTest, AnAttackerWithoutAStreetPlaysNothing) {
  _errors.Expect("There is no street Z");
  AttackEffect::Emit({}, "Z");
  EXPECT_EQ(AttackEffect::SharedInstance(), nullptr);
}

// ---- Money ----

TEST(MoneyEffectReading, MoneyTextsAndCountUpSteps) {
  // Only what follows the prefix is read. Spaces around the number are accepted, but a space
  // inside it, other words, or no number at all give an empty result instead of a partial value.
  struct Read {
    std::string text;
    std::optional<double> money;
  } reads[] = {
      {"<sprite=4> 1000", 1000},
      {"<sprite=4> 16777217", 16777217},  // above 2^24, exact
      {"<sprite=4> -50", -50},
      {"<sprite=4>  12 ", 12},
      {"<sprite=4> ", std::nullopt},
      {"<sprite=4> 1 000", std::nullopt},
      {"<sprite=4> lots", std::nullopt},
      {"", std::nullopt},
  };
  for (const Read& r : reads) EXPECT_EQ(MoneyEffect::ReadMoney(r.text, MoneyEffect::DefaultAddText), r.money) << r.text;

  // The value shown is old + (money - old) * t, rounded: 1000 + 250 * 0.5 = 1125, while 2.5
  // becomes 2 and 3.5 becomes 4. The last row needs more precision than a 32-bit float has, which
  // cannot hold 16777219.
  struct Step {
    double old;
    int64_t money;
    float t;
    int64_t shown;
  } steps[] = {
      {1000, 1250, 0, 1000},   {1000, 1250, 0.5f, 1125}, {1000, 1250, 1, 1250},
      {1000, 1250, 3, 1250},   // clamped
      {0, 5, 0.5f, 2},         {0, 7, 0.5f, 4},          // halves go to the even neighbour
      {1250, 1100, 0.5f, 1175}, {16777216, 16777219, 1, 16777219},
  };
  for (const Step& s : steps) EXPECT_EQ(MoneyEffect::CountAt(s.old, s.money, s.t), s.shown) << s.old << " " << s.t;
}

class MoneyEffectTest : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    auto* go = eng::GameObject::Create("Money");
    effect = go->AddComponent<MoneyEffect>();
  }
  void TearDown() override {
    // The balance is static and would otherwise carry over into the next test.
    LoginController::LoginResponse = {};
    EffectsTest::TearDown();
  }
  eng::ui::Text* MoneyText(const std::string& text) {
    auto* go = eng::GameObject::Create("Text");
    auto* label = go->AddComponent<eng::ui::Text>();
    label->SetText(text);
    // White is the colour to return to, so green or red on a label means that its animation is
    // running.
    label->SetColor(Color::white());
    return label;
  }
  // Queued through a handle, since a label may be destroyed while it waits; the last test relies
  // on this.
  void Queue(eng::ui::Text* text) { effect->AddEffect({eng::Handle<eng::ui::Text>(text)}); }
  MoneyEffect* effect = nullptr;
};

// The start value and the direction are settled when a label's turn comes, not when it is queued.
// The second label is queued at 1000 with a balance of 1250, which would count up in green, but by
// its turn it shows 1250 against 900 and runs in red.
TEST_F(MoneyEffectTest, ChangesAreAnimatedOneAfterTheOtherFromTheTextShownWhenTheirTurnComes) {
  LoginController::LoginResponse.data.balance = 1250;
  eng::ui::Text* first = MoneyText("<sprite=4> 1000");
  eng::ui::Text* second = MoneyText("<sprite=4> 1000");
  Queue(first);
  Queue(second);
  Frames(2);
  EXPECT_EQ(first->color(), Color::green());
  EXPECT_EQ(first->text(), "<sprite=4> 1000");
  Frames(30);  // in the count-up
  EXPECT_EQ(second->text(), "<sprite=4> 1000");  // waits its turn
  // Changed during the first count-up, which must still end on the current balance and not on the
  // 1250 it set out for.
  LoginController::LoginResponse.data.balance = 900;
  second->SetText("<sprite=4> 1250");
  Frames(40);  // the first ends on the money of now
  EXPECT_EQ(first->text(), "<sprite=4> 900");
  EXPECT_EQ(first->color(), Color::white());
  EXPECT_EQ(second->color(), Color::red());  // counts down from 1250
  Frames(60);
  EXPECT_EQ(second->text(), "<sprite=4> 900");
  EXPECT_EQ(second->color(), Color::white());
  EXPECT_EQ(effect->QueuedCount(), 0u);
}

// The queue must pass over a label it cannot read and one that no longer exists, or the labels
// behind them would never be updated.
TEST_F(MoneyEffectTest, AnUnreadableOrRemovedTextEndsOnlyItsOwnAnimation) {
  LoginController::LoginResponse.data.balance = 20000000;
  eng::ui::Text* broken = MoneyText("<sprite=4> ???");
  eng::ui::Text* gone = MoneyText("<sprite=4> 5");
  eng::ui::Text* good = MoneyText("<sprite=4> 16777216");
  Queue(broken);
  Queue(gone);
  Queue(good);
  // Destroyed while still waiting, before any frame has run.
  eng::Destroy(gone->gameObject());
  Frames(120);
  EXPECT_EQ(broken->text(), "<sprite=4> ???");
  // The unreadable label keeps both its text and its colour.
  EXPECT_EQ(broken->color(), Color::white());
  EXPECT_EQ(good->text(), "<sprite=4> 20000000");
  EXPECT_EQ(effect->QueuedCount(), 0u);

  // A text removed in the middle of its count-up is dropped and the next one runs.
  eng::ui::Text* vanishing = MoneyText("<sprite=4> 1");
  eng::ui::Text* next = MoneyText("<sprite=4> 2");
  Queue(vanishing);
  Queue(next);
  // Stops inside the first label's animation, so the destruction hits a running count-up and not a
  // waiting entry.
  Frames(25);
  eng::Destroy(vanishing->gameObject());
  Frames(90);
  EXPECT_EQ(next->text(), "<sprite=4> 20000000");
}

}  // namespace
