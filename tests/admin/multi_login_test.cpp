// The developers' test-account panel: its list in the preferences, the selection and the stored passwords.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "admin/multi_login.h"
#include "admin/password_vault.h"
#include "core/util/player_prefs_extra.h"
#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/engine_fixture.h"

namespace {

using Entry = MultyLoginContainer::LoginContainer;
// The stored key joins the panel's own key, the type name and a suffix, the same scheme as in the
// debug storage test. A change to any of the three makes existing records unreachable.
constexpr const char* kStoredKey = "mLogin_69_MultyLoginContainer_Extra69";

class MultiLoginTest : public eng::testing::EngineTest {
 protected:
  MultiLogin* Panel() { return eng::GameObject::Create("MultiLogin")->AddComponent<MultiLogin>(); }
  // Reads through the panel's own static getter, so passwords arrive decrypted and a plain-text
  // one is rewritten on the way.
  static MultyLoginContainer Stored() { return MultiLogin::GetMultyLoginContainer(); }
  // A missing list and an empty one both give an empty vector; tests that care about the
  // difference check loginContainers itself.
  static std::vector<std::string> Logins(const MultyLoginContainer& c) {
    std::vector<std::string> logins;
    if (c.loginContainers)
      for (const Entry& e : *c.loginContainers) logins.push_back(e.login.Text());
    return logins;
  }
  // The index is taken as given and not checked against the list, so the caller must pass one that
  // fits.
  static MultyLoginContainer WithEntries(std::vector<Entry> entries, int index = 0) {
    MultyLoginContainer c;
    c.loginContainers = std::move(entries);
    c.currentIndex = index;
    return c;
  }
  eng::TempDataDir _dataDir;
};

TEST_F(MultiLoginTest, SetAccountAddsOnlyANewLoginWithANewPassword) {
  struct Case {
    const char* name;
    const char* login;
    const char* pass;
    bool added;
  };
  const Case cases[] = {{"same login", "dev1", "other", false},
                        {"same password under another login", "dev9", "pw1", false},
                        {"new login and password", "dev9", "pw9", true}};
  for (const Case& c : cases) {
    // Each case starts again from a single entry; otherwise the entry added by one case would
    // change the next.
    MultiLogin::SetMultyLoginContainer(WithEntries({{"Dev", "dev1", "pw1"}}));
    MultiLogin::SetAccount(c.login, c.pass);
    const MultyLoginContainer stored = Stored();
    ASSERT_TRUE(stored.loginContainers) << c.name;
    ASSERT_EQ(stored.loginContainers->size(), c.added ? 2u : 1u) << c.name;
    if (c.added) {
      const Entry& added = stored.loginContainers->back();
      EXPECT_EQ(added.pass.Text(), c.pass);
      const std::string label = added.label.Text();
      ASSERT_TRUE(label.starts_with("AutoSaved_")) << label;
      // "AutoSaved_" has ten characters, so the text from position 10 on is the number, which may
      // be at most 998.
      EXPECT_LE(std::stoi(label.substr(10)), 998);
    }
  }
  eng::PlayerPrefs::DeleteAll();
  // SetAccount extends an existing record but must not create one.
  MultiLogin::SetAccount("dev1", "pw1");
  EXPECT_FALSE(eng::PlayerPrefs::HasKey(kStoredKey)) << "without a stored record nothing is stored";
}

TEST_F(MultiLoginTest, ChangeIndexClampsToTheList) {
  struct Case {
    int from, by, to;
  };
  // From 1, a step of 5 would reach 6 and stops at 2, the last index; a step of -5 would reach -4
  // and stops at 0. A step of 0 changes nothing.
  for (const Case c : {Case{1, 5, 2}, Case{1, -5, 0}, Case{2, 0, 2}}) {
    MultiLogin* panel = Panel();
    panel->_multyLoginContainer = WithEntries({{"a", "l0", "p0"}, {"b", "l1", "p1"}, {"c", "l2", "p2"}}, c.from);
    panel->ChangeIndex(c.by);
    EXPECT_EQ(panel->_multyLoginContainer.currentIndex, c.to) << c.from << " by " << c.by;
    EXPECT_EQ(Stored().currentIndex, c.to) << "stored at once";
  }
}

TEST_F(MultiLoginTest, EditsAndRemovalActOnTheSelectedEntry) {
  MultiLogin* panel = Panel();
  panel->_multyLoginContainer = WithEntries({{"a", "l0", "p0"}, {"b", "l1", "p1"}, {"c", "l2", "p2"}}, 2);
  // Removing index 2 of three entries leaves indexes 0 and 1, so the selection has to move down to
  // 1.
  panel->RemoveField();
  EXPECT_EQ(panel->_multyLoginContainer.currentIndex, 1) << "the new last entry";
  EXPECT_EQ(Logins(Stored()), (std::vector<std::string>{"l0", "l1"}));
  panel->ChangeLogin("renamed");
  panel->ChangePass("secret");
  // Both edits are read back from the preferences, which shows that each is stored without a
  // separate save, and the label stays as it was.
  const Entry selected = Stored().loginContainers->at(1);
  EXPECT_EQ(selected.label.Text(), "b");
  EXPECT_EQ(selected.login.Text(), "renamed");
  EXPECT_EQ(selected.pass.Text(), "secret");
  panel->AddField();
  // The added entry goes to the end and becomes the selected one.
  EXPECT_EQ(panel->_multyLoginContainer.currentIndex, 2);
  panel->RemoveAll();
  EXPECT_FALSE(Stored().loginContainers);
  panel->RemoveField();  // nothing selected: nothing happens
  panel->ChangeLabel("x");
  EXPECT_FALSE(panel->HaveFields());
}

TEST_F(MultiLoginTest, PasswordsAreStoredEncryptedAndAPlainTextOneIsEncryptedAtOnce) {
  // An earlier version's record with the password in the clear.
  eng::PlayerPrefs::SetString(kStoredKey, R"({"active":false,"currentIndex":0,"loginContainers":[{"label":"a","login":"dev1","pass":"hunter2"}]})");
  const MultyLoginContainer read = Stored();
  EXPECT_EQ(read.loginContainers->at(0).pass.Text(), "hunter2") << "a plain-text password is still read";
  // Read raw, past the getter, because only the stored text shows that the read above has already
  // replaced the plain password.
  const std::string stored = eng::PlayerPrefs::GetString(kStoredKey);
  EXPECT_EQ(stored.find("hunter2"), std::string::npos) << stored;
  EXPECT_NE(stored.find(PasswordVault::kPrefix), std::string::npos) << stored;
  // This second read starts from the encrypted form, so it proves the round trip and not the
  // plain-text path again.
  EXPECT_EQ(Stored().loginContainers->at(0).pass.Text(), "hunter2");

  struct stat info {};
  ASSERT_EQ(stat((_dataDir.path / PasswordVault::kKeyFile).c_str(), &info), 0);
  // The mask keeps the group and other bits: a mode of 0600 gives 0, while 0644 would give 044 and
  // fail.
  EXPECT_EQ(info.st_mode & 077, 0u) << "only the user reads the key file";
}

TEST_F(MultiLoginTest, AStoredPasswordThatDoesNotDecryptReadsAsEmpty) {
  MultiLogin::SetMultyLoginContainer(WithEntries({{"a", "dev1", "pw"}}));
  std::string stored = eng::PlayerPrefs::GetString(kStoredKey);
  const size_t at = stored.find(PasswordVault::kPrefix) + 8;
  // Swaps in a different digit whatever stood there, so the stored password is sure to change.
  stored[at] = stored[at] == '0' ? '1' : '0';
  eng::PlayerPrefs::SetString(kStoredKey, stored);
  const MultyLoginContainer read = Stored();
  EXPECT_EQ(read.loginContainers->at(0).login.Text(), "dev1");
  // The damage is confined to the password: the entry and its login still load, and the
  // undecryptable text is not shown.
  EXPECT_EQ(read.loginContainers->at(0).pass.Text(), "");
}

}  // namespace
