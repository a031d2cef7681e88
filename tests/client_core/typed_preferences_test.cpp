/*
 * Covers two ways of keeping typed values in the string preferences: PlayerPrefsExtra stores one
 * entry per caller key and type, and DataSave keeps one list of objects under a single key. Both
 * write JSON text, so the tests use the raw PlayerPrefs calls to inspect what was stored and to
 * plant broken content. DataSave is emptied after each test so that its list does not carry over
 * to the next one.
 */
#include <gtest/gtest.h>

#include "admin/multy_login_container.h"
#include "core/util/data_save.h"
#include "core/util/player_prefs_extra.h"
#include "engine/prefs/player_prefs.h"
#include "tests/prefs/temp_data_dir.h"

namespace {

// The record macro lists the fields that go into the JSON text. The zero initialisers matter too:
// they are what a load returns when nothing is stored.
struct Info2 {
  static constexpr const char* kTypeName = "Info2";
  int i1 = 0;
  int i2 = 0;
  TARVOSA_RECORD(i1, i2)
};

class TypedPreferencesTest : public ::testing::Test {
 protected:
  void TearDown() override { DataSave::Clear(); }
  eng::TempDataDir _dataDir;
};

TEST_F(TypedPreferencesTest, StoredKeysCarryTheTypeName) {
  // The type part is a fixed name such as Boolean or Int64, not the C++ spelling. Changing a name
  // or the suffix would make values that are already saved impossible to find.
  EXPECT_EQ(PlayerPrefsExtra::GetTrueKey<bool>("GraphicsShadow"), "GraphicsShadow_Boolean_Extra69");
  EXPECT_EQ(PlayerPrefsExtra::GetTrueKey<int64_t>("LastSaveTime"), "LastSaveTime_Int64_Extra69");
  EXPECT_EQ(PlayerPrefsExtra::GetTrueKey<MultyLoginContainer>("mLogin_69"), "mLogin_69_MultyLoginContainer_Extra69");
}

TEST_F(TypedPreferencesTest, BooleanIsJsonTextAndTheDefaultHoldsUntilWritten) {
  // Reading with a default must not write it, so the key is still absent afterwards.
  EXPECT_TRUE(PlayerPrefsExtra::GetObject<bool>("GraphicsShadow", true));
  EXPECT_FALSE(PlayerPrefsExtra::HasKey<bool>("GraphicsShadow"));
  PlayerPrefsExtra::SetObject("GraphicsShadow", false);
  EXPECT_EQ(eng::PlayerPrefs::GetString("GraphicsShadow_Boolean_Extra69"), "false");
  // The default is the opposite of the stored value, so a read that failed could not pass
  // unnoticed.
  EXPECT_FALSE(PlayerPrefsExtra::GetObject<bool>("GraphicsShadow", true));
  EXPECT_TRUE(PlayerPrefsExtra::HasKey<bool>("GraphicsShadow"));
}

TEST_F(TypedPreferencesTest, OneCallerKeyHoldsTwoTypesSideBySide) {
  PlayerPrefsExtra::SetObject("X", true);
  // The number exceeds the 32-bit range, and the type name in the key keeps it from overwriting
  // the boolean.
  PlayerPrefsExtra::SetObject<int64_t>("X", 4'000'000'000LL);
  EXPECT_TRUE(PlayerPrefsExtra::GetObject<bool>("X"));
  EXPECT_EQ(PlayerPrefsExtra::GetObject<int64_t>("X"), 4'000'000'000LL);
  EXPECT_EQ(eng::PlayerPrefs::GetString("X_Int64_Extra69"), "4000000000");
}

TEST_F(TypedPreferencesTest, UnreadableStoredTextGivesTheDefault) {
  // The whole text has to parse: "12abc" must not yield 12, "1.5" is no integer, and the twenty
  // nines overflow 64 bits. The default 77 occurs in none of these texts, so it can only come from
  // the fallback.
  const char* garbage[] = {"soon", "", "12abc", "1.5", "99999999999999999999", "{\"a\":1}", "tru"};
  for (const char* text : garbage) {
    eng::PlayerPrefs::SetString("LastSaveTime_Int64_Extra69", text);
    EXPECT_EQ(PlayerPrefsExtra::GetObject<int64_t>("LastSaveTime", 77), 77) << text;
    eng::PlayerPrefs::SetString("RaidAttackerIntroWasOpen_Boolean_Extra69", text);
    EXPECT_FALSE(PlayerPrefsExtra::GetObject<bool>("RaidAttackerIntroWasOpen", false)) << text;
  }
  eng::PlayerPrefs::SetString("mLogin_69_MultyLoginContainer_Extra69", "[1,2");
  // A record that cannot be parsed comes back in its default state, with no list at all rather
  // than an empty one.
  EXPECT_FALSE(PlayerPrefsExtra::GetObject<MultyLoginContainer>("mLogin_69").loginContainers.has_value());
}

TEST_F(TypedPreferencesTest, RecordIsStoredWholeAndReadBack) {
  MultyLoginContainer container;
  container.active = true;
  container.currentIndex = 2;
  // The optional list is stored inside the record's own JSON, so one key holds everything.
  container.loginContainers = std::vector<MultyLoginContainer::LoginContainer>{{"Dev", "dev1", "pw"}};
  PlayerPrefsExtra::SetObject("mLogin_69", container);
  MultyLoginContainer back = PlayerPrefsExtra::GetObject<MultyLoginContainer>("mLogin_69");
  EXPECT_TRUE(back.active);
  EXPECT_EQ(back.currentIndex, 2);
  ASSERT_TRUE(back.loginContainers);
  EXPECT_EQ((*back.loginContainers)[0].login.Text(), "dev1");
}

TEST_F(TypedPreferencesTest, DataSaveReplacesTheFirstObjectOfATypeAndClearEmptiesIt) {
  EXPECT_FALSE(DataSave::Contains<Info2>());
  DataSave::Save(Info2{1, 2});
  DataSave::Save(Info2{3, 4});
  // Each element is itself JSON text inside a string, hence the escaped quotes. The second save
  // replaced the first, so one element remains, and it carries no type name.
  EXPECT_EQ(eng::PlayerPrefs::GetString("SavedData69"), R"({"Objects":["{\"i1\":3,\"i2\":4}"]})");
  EXPECT_EQ(DataSave::Load<Info2>().i1, 3);
  EXPECT_TRUE(DataSave::Contains<Info2>());
  EXPECT_TRUE(DataSave::Contains(Info2{7, 7})) << "the argument only names the type";
  EXPECT_TRUE(DataSave::IsType<Info2>(Info2{}));
  EXPECT_FALSE(DataSave::IsType<Info2>(7));
  DataSave::Clear();
  // Clearing writes an empty list instead of removing the key, and loading then gives a default
  // object.
  EXPECT_EQ(eng::PlayerPrefs::GetString("SavedData69"), R"({"Objects":[]})");
  EXPECT_EQ(DataSave::Load<Info2>().i1, 0);
  EXPECT_FALSE(DataSave::Contains<Info2>());
}

TEST_F(TypedPreferencesTest, DataSaveSkipsElementsThatAreNotObjectsAndSurvivesBrokenContent) {
  // The element "7" is valid JSON but no object, so the search moves on. The next one is accepted
  // although it lacks i2.
  eng::PlayerPrefs::SetString("SavedData69", R"({"Objects":["7","{\"i1\":5}"]})");
  EXPECT_EQ(DataSave::Load<Info2>().i1, 5);
  DataSave::Clear();
  eng::PlayerPrefs::SetString("SavedData69", "not json");
  EXPECT_FALSE(DataSave::Contains<Info2>());
  // Content that cannot be parsed counts as an empty list, so saving over it works and starts
  // afresh.
  DataSave::Save(Info2{9, 9});
  EXPECT_EQ(DataSave::Load<Info2>().i2, 9);
}

}  // namespace
