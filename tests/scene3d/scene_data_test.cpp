/*
 * Checks the small data holders of a scene: meshes, gradients, lines, particle bursts, animator
 * triggers, fonts and quality levels. The tests mostly feed in edge values, such as indices past
 * the end or a cut-off character, and check what is refused, clamped or read as zero. Particle
 * bursts depend on time, so that test steps frames of a fixed length.
 */
#include <gtest/gtest.h>

#include "engine/scene3d/animator.h"
#include "engine/math/gradient.h"
#include "engine/scene3d/font.h"
#include "engine/scene3d/line_renderer.h"
#include "engine/scene3d/mesh.h"
#include "engine/scene3d/particle_system.h"
#include "engine/scene3d/quality_settings.h"
#include "engine/core/log.h"
#include "tests/support/engine_fixture.h"

namespace eng::testing {
namespace {

class SceneDataTest : public EngineTest {};

TEST_F(SceneDataTest, MeshBoundsFollowTheVerticesAndBadTrianglesAreRefused) {
  Mesh mesh("Verts 3");
  mesh.SetVertices({{1, 0, 2}, {-3, 1, 0}, {0, 4, -1}});
  EXPECT_EQ(mesh.bounds().min(), (Vector3{-3, 0, -1}));
  EXPECT_EQ(mesh.bounds().max(), (Vector3{1, 4, 2}));
  EXPECT_TRUE(mesh.SetTriangles({0, 1, 2}));
  // Starts after the valid call, so the two refusals below are what it counts: index 3 does not
  // exist among three vertices, and two indices do not make a triangle. The earlier triangles
  // stay.
  LogCapture log;
  EXPECT_FALSE(mesh.SetTriangles({0, 1, 3}));
  EXPECT_FALSE(mesh.SetTriangles({0, 1}));
  EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(log.Count("triangle indices"), 2u);
  mesh.Clear();
  EXPECT_EQ(mesh.vertexCount(), 0);
  EXPECT_EQ(mesh.bounds().size(), Vector3::zero());
}

TEST_F(SceneDataTest, GradientBlendsColourAndAlphaKeysSeparately) {
  Gradient g;
  g.SetKeys({{Color::red(), 0.4f}, {Color::blue(), 0.6f}}, {{1, 0}});
  struct Case {
    float t;
    // Outside the colour keys the nearest key holds, so 0 is red and 1 is blue; 0.5 is halfway
    // from 0.4 to 0.6 and gives half of both. The single alpha key holds for the whole range.
    Color expected;
  } cases[] = {{0, Color::red()}, {0.4f, Color::red()}, {0.5f, {0.5f, 0, 0.5f, 1}}, {1, Color::blue()}};
  for (const auto& c : cases) {
    Color got = g.Evaluate(c.t);
    EXPECT_NEAR(got.r, c.expected.r, 1e-5f) << c.t;
    EXPECT_NEAR(got.b, c.expected.b, 1e-5f) << c.t;
    EXPECT_NEAR(got.a, c.expected.a, 1e-5f) << c.t;
  }
  g.SetKeys(g.colorKeys(), {{0.25f, 0}});
  EXPECT_FLOAT_EQ(g.Evaluate(0.9f).a, 0.25f);
}

TEST_F(SceneDataTest, LinePositionsIgnoreOutOfRangeIndices) {
  auto* line = GameObject::Create("Arc")->AddComponent<LineRenderer>();
  line->SetPositionCount(3);
  line->SetPosition(1, {0, 5, 0});
  // With three positions the last index is 2; this write is dropped and does not lengthen the
  // line.
  line->SetPosition(3, {9, 9, 9});
  EXPECT_EQ(line->positions(), (std::vector<Vector3>{{}, {0, 5, 0}, {}}));
  EXPECT_EQ(line->GetPosition(-1), Vector3::zero());
  EXPECT_EQ(line->bounds().max(), (Vector3{0, 5, 0}));
}

TEST_F(SceneDataTest, ParticleBurstsFireOnceEachAfterPlay) {
  auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
  ps->transform()->SetPosition({1, 2, 3});
  // Given out of time order: the burst at 0 still comes first, and 2.6 particles become 3.
  ps->SetBursts({{0.5f, 2.6f}, {0, 4}});
  ps->SetStartColor(Color::green());
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  ASSERT_EQ(ps->emissions().size(), 1u);  // the burst at time 0 fires at once
  EXPECT_EQ(ps->emissions()[0].count, 4);
  // 20 frames of 0.05 make one second, which passes the burst at 0.5.
  Frames(20, 0.05);
  ASSERT_EQ(ps->emissions().size(), 2u);
  EXPECT_EQ(ps->emissions()[1].count, 3);  // rounded
  EXPECT_EQ(ps->emissions()[1].color, Color::green());
  EXPECT_EQ(ps->emissions()[1].position, (Vector3{1, 2, 3}));
  ps->Stop(true);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Emit(5);  // emitting works while stopped
  EXPECT_EQ(ps->particleCount(), 5);
  Frames(20, 0.05);
  // Two bursts and the Emit; the frames run after Stop add no burst.
  EXPECT_EQ(ps->emissions().size(), 3u);
}

TEST_F(SceneDataTest, AnimatorRecordsTriggersAndResetsThem) {
  auto* anim = GameObject::Create("Ui")->AddComponent<Animator>();
  anim->ResetTrigger("Emit");
  anim->SetTrigger("Emit");
  EXPECT_TRUE(anim->IsTriggerSet("Emit"));
  anim->ResetTrigger("Emit");
  anim->SetTrigger("Emit");
  anim->ResetTrigger("Emit");
  EXPECT_FALSE(anim->IsTriggerSet("Emit"));
  // The log keeps the two sets but not the resets, and resetting a trigger that was not set leaves
  // no entry either.
  EXPECT_EQ(anim->triggerLog(), (std::vector<std::string>{"Emit", "Emit"}));
}

TEST_F(SceneDataTest, FontAdvanceCountsMissingGlyphsAsZero) {
  Font font("Name");
  font.SetAdvance(U'A', 10);
  font.SetAdvance(U'b', 6);
  font.SetAdvance(U'\u00e9', 7);  // two bytes in UTF-8
  // 10 + 6 + 0 + 10 = 26, with nothing for the missing question mark.
  EXPECT_FLOAT_EQ(font.TextAdvance("Ab?A"), 26);
  // The literal is split because A is a hex digit and would otherwise be read as part of the \xa9
  // escape.
  EXPECT_FLOAT_EQ(font.TextAdvance("\xc3\xa9" "A"), 17);
  EXPECT_FLOAT_EQ(font.TextAdvance("\xc3"), 0);  // truncated sequence: no glyph, no crash
  EXPECT_FLOAT_EQ(font.TextAdvance(""), 0);
}

TEST_F(SceneDataTest, QualityLevelIsClampedToTheNamedLevels) {
  // The settings are static and outlive a test, so they are reset here and again at the end.
  QualitySettings::Reset();
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  QualitySettings::SetQualityLevel(7);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  QualitySettings::SetQualityLevel(-1);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  QualitySettings::SetNames({"Potato", "Good", "Ultra", "Max"});
  // Level 3 is valid now because the limit follows the number of names; with the default names 7
  // came down to 2.
  QualitySettings::SetQualityLevel(3);
  EXPECT_EQ(QualitySettings::names()[QualitySettings::GetQualityLevel()], "Max");
  QualitySettings::Reset();
}

}  // namespace
}  // namespace eng::testing
