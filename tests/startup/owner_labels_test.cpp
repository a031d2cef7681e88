// Owner labels over the streets after the start-up, and the avatar pictures with the player's avatar change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/account/login_controller.h"
#include "engine/core/game_object.h"
#include "engine/scene3d/sprite_renderer.h"
#include "engine/scene3d/text_mesh.h"
#include "tests/startup/start_up_fixture.h"
#include "tests/support/city_fakes.h"
#include "tests/support/scene_builder.h"
#include "world/avatar_controller.h"
#include "world/cam_mover.h"
#include "world/owner_colors.h"
#include "world/owner_labels.h"
#include "world/street_player_name.h"
#include "world/street_point.h"

namespace {

using test::ScriptedTransport;
using eng::Vector3;

// The name is put into the JSON without escaping, so it must hold no quote or backslash.
std::string Info(const std::string& name, int logo) {
  return R"({"name":")" + name + R"(","level":2,"logo":)" + std::to_string(logo) + "}";
}

// Gives null for an unknown slot. The tests that use the result directly count on slots 1 to 3
// being in the authored city.
StreetPlayerName* LabelOf(int slotId) {
  StreetPoint* slot = StreetPoint::GetStreetPointById(slotId);
  return slot ? slot->gameObject()->GetComponentInChildren<StreetPlayerName>(true) : nullptr;
}

// The player u1 on slot 1 and "other" on slot 2, in the authored city with its labels.
class OwnerLabelsTest : public test::StartUpTest {
 protected:
  void SetUp() override {
    // The base set-up calls ScriptWorldLoading, so the replies are in place before the scene with
    // the city and its network objects is loaded.
    StartUpTest::SetUp();
    test::SceneBuilder().Camera().Network().City().OwnerLabels().Load();
  }
  void ScriptWorldLoading() override {
    AnswerEmptyCatalogues();
    AnswerTwoStreets();
    AnswerSignIn();
    _server.Answer("/settings/list", ScriptedTransport::Ok(R"({"version":8,"defaultRegionParams":{"usersLimit":2}})"));
  }
  void TearDown() override {
    // The installed pointer may refer to the fixture's own `colors` member, so it is withdrawn
    // before the fixture is destroyed.
    OwnerColors::Install(nullptr);
    // The event is static: a listener from this test's scene could otherwise be called in a later
    // test.
    NetworkController::OnInitDone.RemoveAll();
    StartUpTest::TearDown();
  }
  // Slot 1's label asks first, slot 2's second.
  void StartWithInfos(const std::string& first, const std::string& second) {
    _server.Answer("/user/info", ScriptedTransport::Ok(first));
    _server.Answer("/user/info", ScriptedTransport::Ok(second));
    Frames(90);
    ASSERT_TRUE(NetworkController::IsAlreadyInit());
  }
  test::FakeOwnerColors colors;
};

TEST_F(OwnerLabelsTest, EachOwnedStreetShowsItsOwnersNameAsTypedAndAvatar) {
  StartWithInfos(Info("Corp", 3), Info("<b>Boss</b> & Co", 99));
  const auto asked = _server.RequestsTo("/user/info");
  ASSERT_EQ(asked.size(), 2u);  // the free slots ask nothing
  EXPECT_NE(asked[1].body.find(R"("other")"), std::string::npos) << asked[1].body;

  StreetPlayerName* mine = LabelOf(1);
  StreetPlayerName* theirs = LabelOf(2);
  ASSERT_TRUE(mine && theirs);
  EXPECT_EQ(mine->_textMesh->text(), "Corp");
  EXPECT_EQ(mine->_avatarIconSpriteRenderer->sprite(), "Avatars/3");
  // Markup in a name is shown, not obeyed; an avatar number outside the list shows the default picture.
  EXPECT_EQ(theirs->_textMesh->text(), "&lt;b>Boss&lt;/b> &amp; Co");
  EXPECT_EQ(theirs->_textMeshGalo->text(), theirs->_textMesh->text());
  // The count is taken from the name as typed, 16 characters here, and not from the escaped text,
  // which has 26. It matters because the label's sideways shift is worked out from this number.
  EXPECT_EQ(theirs->symbolsCount(), 16);
  EXPECT_EQ(theirs->_avatarIconSpriteRenderer->sprite(), OwnerLabels::DefaultAvatar);
  EXPECT_TRUE(theirs->_textsAncor->gameObject()->activeSelf());
  // Slot 3 has no owner, so its texts stay hidden.
  EXPECT_FALSE(LabelOf(3)->_textsAncor->gameObject()->activeSelf());
}

TEST_F(OwnerLabelsTest, ANameOrAvatarChangeRefreshesEveryLabelAndAFailedAskKeepsTheName) {
  StartWithInfos(Info("Corp", 1), Info("Rival", 2));
  colors.byStreetId = [](int id) { return id == 2 ? eng::Color::red() : eng::Color::blue(); };
  // The colours are installed after the first asks, so the red and blue below show that a refresh
  // fetches them anew even when the server refuses the info.
  OwnerColors::Install(&colors);
  // One scripted error serves both labels, because the last reply scripted for a path is given
  // again. Two owned streets ask once per event, so the count goes from 2 to 4 here and to 6 after
  // the avatar change.
  _server.Answer("/user/info", ScriptedTransport::Error("no such user"));
  LoginController::OnNameChanged.Raise();
  Frames(10);
  EXPECT_EQ(_server.RequestsTo("/user/info").size(), 4u);
  EXPECT_EQ(LabelOf(2)->_textMesh->text(), "Rival");
  EXPECT_EQ(LabelOf(2)->_avatarIconSpriteRenderer->sprite(), "Avatars/2");
  EXPECT_EQ(LabelOf(2)->_avatarGaloSpriteRenderer->color(), eng::Color::red());
  EXPECT_EQ(LabelOf(1)->_avatarGaloSpriteRenderer->color(), eng::Color::blue());

  _server.Answer("/user/info", ScriptedTransport::Ok(Info("Rival Two", 4)));
  AvatarController::OnAvatarChanged.Raise();
  Frames(10);
  EXPECT_EQ(_server.RequestsTo("/user/info").size(), 6u);
  EXPECT_EQ(LabelOf(2)->_textMesh->text(), "Rival Two");
  EXPECT_EQ(LabelOf(2)->_textMeshGalo->color(), eng::Color::red());
  EXPECT_EQ(LabelOf(2)->_avatarIconSpriteRenderer->sprite(), "Avatars/4");
}

// ---- Facing the camera ----

TEST(StreetPlayerNameFacing, UprightAtNoLookUpLyingAtFullLookUpAndSquareToTheView) {
  // The coefficient tilts the label from upright at 0 to lying at 1 and scales it from 1 to 3. At
  // 0.5 the tilt is 45 degrees and the scale 2: the forward axis becomes (0, 0.707, -0.707) and
  // the height 10 * 0.707 = 7.07. At 0 only the horizontal direction of the view counts, so the
  // camera's downward pitch does not lean the label. The name of four characters moves the anchor
  // by 6 units, which is 1.5 per character.
  struct Case {
    const char* label;
    float coef;
    Vector3 view;  // the camera's forward axis
    int symbols;
    Vector3 position;  // of the anchor, the label standing at (0, 0, 0)
    Vector3 forward;   // the anchor's forward axis
    float scale;
  } cases[] = {
      {"level view northwards", 0, {0, -0.6f, 0.8f}, 0, {0, 10, 0}, {0, 0, -1}, 1},
      {"level view southwards: flipped", 0, {0, -0.6f, -0.8f}, 0, {0, 10, 0}, {0, 0, 1}, 1},
      {"the view turned east: face on, not edge on", 0, {0.8f, -0.6f, 0}, 0, {0, 10, 0}, {-1, 0, 0}, 1},
      {"the view turned half way: square to the screen", 0, Vector3{0.6f, -0.6f, 0.6f}.normalized(), 0, {0, 10, 0},
       Vector3{-1, 0, -1}.normalized(), 1},
      {"looking straight down: 10 units along its forward, now up", 1, {0, -1, 0}, 0, {0, 10, 0}, {0, 1, 0}, 3},
      {"half way", 0.5f, {0, -0.6f, 0.8f}, 0, {0, 7.0710678f, 0}, Vector3{0, 1, -1}.normalized(), 2},
      // Four characters push the block half their width along the anchor's right: west when it faces south.
      {"a name of four", 0, {0, -0.6f, 0.8f}, 4, {-6, 10, 0}, {0, 0, -1}, 1},
      {"a name of four seen from the north", 0, {0, -0.6f, -0.8f}, 4, {6, 10, 0}, {0, 0, 1}, 1},
  };
  for (const Case& c : cases) {
    StreetPlayerName::FacingInput in;
    in.labelPosition = {0, 0, 0};
    in.cameraForward = c.view;
    // When the camera looks straight down, world up is parallel to its forward axis and gives no
    // direction on the ground, so the camera's up axis is laid along z instead.
    in.cameraUp = c.view.y == -1 ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
    in.upRotationCoef = c.coef;
    in.symbolsCount = c.symbols;
    const auto facing = StreetPlayerName::Face(in);
    EXPECT_NEAR(Vector3::Distance(facing.position, c.position), 0, 1e-3f) << c.label;
    // The rotation is judged by where it takes the forward axis, which allows the table to hold
    // plain directions instead of quaternions.
    EXPECT_NEAR(Vector3::Distance(facing.rotation * Vector3::forward(), c.forward), 0, 1e-3f) << c.label;
    EXPECT_FLOAT_EQ(facing.scale, c.scale) << c.label;
  }
}

// ---- Avatar pictures and the avatar change ----

class AvatarTest : public test::AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    // The pick is static and is kept even after a save, so it is dropped before and after a test.
    // A leftover one would make the save without a pick send a request.
    AvatarController::ForgetPick();
    auto* go = eng::GameObject::Create("Avatars");
    avatars = go->AddComponent<AvatarController>();
    // Three pictures make 0 to 2 the valid numbers; 3 is the first one past the end.
    avatars->_sprites = {"Avatars/0", "Avatars/1", "Avatars/2"};
    avatars->_defaultSprite = "Default";
    LoginController::LoginResponse.data.token = "secret-token";
  }
  void TearDown() override {
    AvatarController::ForgetPick();
    AvatarController::OnAvatarChanged.RemoveAll();
    AccountTest::TearDown();
  }
  AvatarController* avatars = nullptr;
};

TEST_F(AvatarTest, AvatarNumbersOutsideTheListShowTheDefaultPicture) {
  struct Case {
    int logo;
    std::string sprite;
  } cases[] = {{0, "Avatars/0"}, {2, "Avatars/2"}, {3, "Default"}, {-1, "Default"}, {1 << 30, "Default"}};
  for (const Case& c : cases) {
    EXPECT_EQ(avatars->GetSprite(c.logo), c.sprite) << c.logo;
    // With no pick made, GetActualSprite goes by the logo in the login reply, so it has to agree
    // with GetSprite for the same number, including the negative and the very large one.
    LoginController::LoginResponse.data.logo = c.logo;
    EXPECT_EQ(avatars->GetActualSprite(), c.sprite) << c.logo;
  }
  EXPECT_EQ(AvatarController::Instance.get(), avatars);
}

TEST_F(AvatarTest, SavingSendsOnlyAPickAndAnnouncesASavedOne) {
  std::vector<std::string> order;
  AvatarController::OnAvatarChanged.Add([&] { order.push_back("changed"); });
  // Without a pick there is nothing to send and no change to announce, yet the callback still
  // runs, so a caller that waits for it can go on.
  AvatarController::SaveActualSprite([&] { order.push_back("done"); });
  Frames(3);
  EXPECT_TRUE(_server.RequestsTo("/user/edit").empty());
  EXPECT_EQ(order, std::vector<std::string>{"done"});

  order.clear();
  _server.Answer("/user/edit", ScriptedTransport::Ok(test::ProfileData(R"("logo":2)")));
  // Both the picture and its number are handed over; the number is what goes to the server as the
  // logo.
  AvatarController::SetActualSprite("Avatars/2", 2);
  AvatarController::SaveActualSprite([&] { order.push_back("done"); });
  Frames(3);
  auto sent = _server.RequestsTo("/user/edit");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].body.find(R"("logo":2)"), std::string::npos) << sent[0].body;
  // The change is announced before the callback, so listeners have been told by the time the
  // caller continues.
  EXPECT_EQ(order, (std::vector<std::string>{"changed", "done"}));
  EXPECT_EQ(avatars->GetActualSprite(), "Avatars/2");
  EXPECT_EQ(AvatarController::PickedAvatar(), 2);  // kept after the save

  order.clear();
  _server.Answer("/user/edit", ScriptedTransport::Error("refused"));
  // A refused save still runs the callback but announces nothing.
  AvatarController::SaveActualSprite([&] { order.push_back("done"); });
  Frames(3);
  EXPECT_EQ(order, std::vector<std::string>{"done"});
}

}  // namespace
