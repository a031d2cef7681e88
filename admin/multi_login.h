#pragma once
// The developers' panel of test accounts (label, login, password) kept in the preference "mLogin_69". The
// working copy is stored after every change; passwords are stored protected (PasswordVault). The list does
// not feed the sign-in.
#include <string>

#include "admin/multy_login_container.h"
#include "engine/core/component.h"

class MultiLogin : public eng::Component {
 public:
  static constexpr const char* _prefsKey = "mLogin_69";

  // The stored record with its passwords readable, or the empty record; a password found stored in the
  // clear is stored protected at once.
  static MultyLoginContainer GetMultyLoginContainer();
  static void SetMultyLoginContainer(const MultyLoginContainer& container);
  // Only when a record is stored: adds the account unless its login or password is already listed.
  static void SetAccount(const std::string& login, const std::string& pass);

  void LoadContainer();
  void SaveContainer();
  bool HaveFields() const;
  void AddField();
  void ChangeIndex(int v);
  void ChangeLabel(const std::string& label);
  void ChangeLogin(const std::string& login);
  void ChangePass(const std::string& pass);
  void RemoveField();
  void RemoveAll();

  MultyLoginContainer _multyLoginContainer;

 private:
  MultyLoginContainer::LoginContainer* Selected();
};
