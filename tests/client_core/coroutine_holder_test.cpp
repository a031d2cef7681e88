/*
 * Checks that the coroutine holder is made on first use, shared afterwards and made anew once a
 * scene reload has removed it.
 */
#include "core/util/coroutine_holder.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

using eng::testing::EngineTest;

class CoroutineHolderTest : public EngineTest {};

TEST_F(CoroutineHolderTest, IsCreatedOnDemandAndAgainAfterASceneReload) {
  CoroutineHolder* first = CoroutineHolder::Holder();
  EXPECT_EQ(first->gameObject()->name(), "CoroutineHolder");
  EXPECT_EQ(CoroutineHolder::Holder(), first);
  EXPECT_EQ(first->transform()->position(), eng::Vector3());

  // The holder does not survive a reload, so the old pointer must not be used from here on; asking
  // Holder again gives a new one.
  eng::Engine::ReloadScene();
  Frames(1);
  EXPECT_EQ(eng::GameObject::Find("CoroutineHolder"), nullptr);
  CoroutineHolder* second = CoroutineHolder::Holder();
  EXPECT_TRUE(eng::Alive(second));
  EXPECT_EQ(eng::GameObject::FindObjectsOfType<CoroutineHolder>().size(), 1u);
}

}  // namespace
