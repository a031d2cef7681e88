/*
 * Keeps a list of accounts in one preference, with passwords readable in memory and protected in
 * storage. LoadContainer fills the working copy; the edit methods change it and write it back
 * whole, so loading has to come before the first edit. Reading and writing go through the static
 * Get and Set pair, which converts the passwords on the way. SetAccount works on the stored record
 * and leaves the working copy as it is.
 */
#include "admin/multi_login.h"

#include <algorithm>

#include "admin/password_vault.h"
#include "core/util/player_prefs_extra.h"

MultyLoginContainer MultiLogin::GetMultyLoginContainer() {
  MultyLoginContainer container = PlayerPrefsExtra::GetObject<MultyLoginContainer>(_prefsKey);
  if (!container.loginContainers) return container;
  bool inTheClear = false;
  for (MultyLoginContainer::LoginContainer& entry : *container.loginContainers) {
    const std::string stored = entry.pass.Text();
    if (stored.empty()) continue;
    // Tested before entry.pass is overwritten; one clear password is enough to have the whole
    // record stored again after the loop.
    inTheClear = inTheClear || !PasswordVault::IsProtected(stored);
    entry.pass = PasswordVault::Reveal(stored).value_or("");
  }
  if (inTheClear) SetMultyLoginContainer(container);
  return container;
}

void MultiLogin::SetMultyLoginContainer(const MultyLoginContainer& container) {
  // Only this copy gets protected text, so the caller's record stays readable.
  MultyLoginContainer stored = container;
  if (stored.loginContainers) {
    for (MultyLoginContainer::LoginContainer& entry : *stored.loginContainers) {
      const std::string pass = entry.pass.Text();
      // A password that cannot be protected is stored as empty, not in the clear.
      if (!pass.empty()) entry.pass = PasswordVault::Protect(pass).value_or("");
    }
  }
  PlayerPrefsExtra::SetObject(_prefsKey, stored);
}

void MultiLogin::SetAccount(const std::string& login, const std::string& pass) {
  if (!PlayerPrefsExtra::HasKey<MultyLoginContainer>(_prefsKey)) return;
  MultyLoginContainer container = GetMultyLoginContainer();
  if (container.SetAccount(login, pass)) SetMultyLoginContainer(container);
}

void MultiLogin::LoadContainer() { _multyLoginContainer = GetMultyLoginContainer(); }

void MultiLogin::SaveContainer() { SetMultyLoginContainer(_multyLoginContainer); }

bool MultiLogin::HaveFields() const { return _multyLoginContainer.loginContainers.has_value(); }

void MultiLogin::AddField() {
  if (!_multyLoginContainer.loginContainers) _multyLoginContainer.loginContainers.emplace();
  _multyLoginContainer.loginContainers->push_back({"", "", ""});
  // Selects the new entry: with three entries after the push, the index is 2.
  _multyLoginContainer.currentIndex = static_cast<int32_t>(_multyLoginContainer.loginContainers->size()) - 1;
  SaveContainer();
}

// v is a step from the current index, held within the list: with 3 entries at index 2, +1 stays at
// 2 and -5 gives 0.
void MultiLogin::ChangeIndex(int v) {
  const int count = HaveFields() ? static_cast<int>(_multyLoginContainer.loginContainers->size()) : 0;
  // An empty list selects -1: nothing.
  _multyLoginContainer.currentIndex = count == 0 ? -1 : std::clamp(_multyLoginContainer.currentIndex + v, 0, count - 1);
  SaveContainer();
}

// The index may come straight from storage, so it is checked against the list here. The pointer
// leads into the vector and holds only until entries are added or removed.
MultyLoginContainer::LoginContainer* MultiLogin::Selected() {
  const int index = _multyLoginContainer.currentIndex;
  if (!HaveFields() || index < 0 || index >= static_cast<int>(_multyLoginContainer.loginContainers->size())) return nullptr;
  return &(*_multyLoginContainer.loginContainers)[static_cast<size_t>(index)];
}

void MultiLogin::ChangeLabel(const std::string& label) {
  if (auto* entry = Selected()) {
    entry->ChangeLabel(label);
    SaveContainer();
  }
}

void MultiLogin::ChangeLogin(const std::string& login) {
  if (auto* entry = Selected()) {
    entry->ChangeLogin(login);
    SaveContainer();
  }
}

void MultiLogin::ChangePass(const std::string& pass) {
  if (auto* entry = Selected()) {
    entry->ChangePass(pass);
    SaveContainer();
  }
}

void MultiLogin::RemoveField() {
  MultyLoginContainer::LoginContainer* entry = Selected();
  if (!entry) return;
  _multyLoginContainer.loginContainers->erase(_multyLoginContainer.loginContainers->begin() +
                                              _multyLoginContainer.currentIndex);
  // A step of 0 just fits the index to the shortened list and saves: removing the last of 3
  // entries moves it from 2 to 1, removing the only entry gives -1.
  ChangeIndex(0);
}

void MultiLogin::RemoveAll() {
  // The fresh record has no list at all, so HaveFields turns false; removing entries one by one
  // leaves an empty list instead.
  _multyLoginContainer = MultyLoginContainer{};
  SaveContainer();
}
