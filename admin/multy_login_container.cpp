/*
 * Grows the account list by one entry after a scan of the present ones, making the list first when
 * the record has none.
 */
#include "admin/multy_login_container.h"

#include <algorithm>
#include <random>

bool MultyLoginContainer::SetAccount(const std::string& login, const std::string& pass) {
  if (!loginContainers) loginContainers.emplace();
  const bool known = std::any_of(loginContainers->begin(), loginContainers->end(), [&](const LoginContainer& entry) {
    return entry.login.Text() == login || entry.pass.Text() == pass;
  });
  if (known) return false;
  std::random_device device;
  // Labels are not compared, so two entries can carry the same one.
  const int label = std::uniform_int_distribution<int>(0, 998)(device);
  loginContainers->push_back({"AutoSaved_" + std::to_string(label), login, pass});
  return true;
}
