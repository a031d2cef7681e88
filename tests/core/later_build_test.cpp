// Steps of a scene left for later: built at the end of the frame that asks for them, started before the next
// frame hands over any work.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/main_thread.h"
#include "tests/core/recorder.h"
#include "tests/support/engine_fixture.h"

namespace eng::testing {
namespace {

using Lines = std::vector<std::string>;

// Asks for the rest of the scene in its first Update.
class Asker : public Component {
 public:
  void Update() override {
    if (asked) return;
    asked = true;
    Journal().push_back("ask");
    Engine::BuildRest();
    MainThread::Post([] { Journal().push_back("handed over"); });
  }
  bool asked = false;
};

class LaterBuildTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Journal().clear();
    builds = 0;
  }
  static inline int builds = 0;
};

TEST_F(LaterBuildTest, TheRestIsBuiltInOrderAtTheEndOfTheAskingFrameAndStartedBeforeTheNextHandOver) {
  Engine::SetScene([] {
    GameObject::Create("Asker")->AddComponent<Asker>();
    Engine::BuildLater([] { GameObject::Create("X")->AddComponent<Recorder>("x"); });
    Engine::BuildLater([] { GameObject::Create("Y")->AddComponent<Recorder>("y"); });
  });
  Engine::LoadScene();
  EXPECT_TRUE(Journal().empty());
  EXPECT_FALSE(Engine::sceneComplete());

  Frames(1);
  EXPECT_TRUE(Engine::sceneComplete());
  // One build scope: every Awake after the last step.
  EXPECT_EQ(Journal(), (Lines{"ask", "x.Awake", "x.OnEnable", "y.Awake", "y.OnEnable", "x.Start", "y.Start"}));

  Journal().clear();
  Frames(1);
  EXPECT_EQ(Journal(), (Lines{"handed over", "x.Update", "y.Update", "x.LateUpdate", "y.LateUpdate"}));
}

TEST_F(LaterBuildTest, StepsWaitForTheAskAndANewLoadDropsThoseOfTheSceneBefore) {
  Engine::SetScene([] { Engine::BuildLater([] { ++builds; }); });
  Engine::LoadScene();
  Frames(3);
  EXPECT_EQ(builds, 0) << "nothing asked for them";

  Engine::LoadScene();  // leaves one step, drops the first scene's
  Engine::BuildRest();
  Frames(2);
  EXPECT_EQ(builds, 1);
  EXPECT_TRUE(Engine::sceneComplete());

  Engine::BuildRest();  // nothing left
  Frames(1);
  EXPECT_EQ(builds, 1);

  // Asked in the frame that reloads: the reloaded scene's step waits for an ask of its own.
  Engine::LoadScene();
  Engine::BuildRest();
  Engine::ReloadScene();
  Frames(2);
  EXPECT_EQ(builds, 1);
  EXPECT_FALSE(Engine::sceneComplete());
}

}  // namespace
}  // namespace eng::testing
