#pragma once
// End-to-end suites whose local game server runs on seed data of their own: MakeSeed builds the patched copy
// once per suite (see seed_copy.h), and the copy is removed when the suite ends.
#include <filesystem>
#include <system_error>

#include "tests/support/game_server_fixture.h"

namespace test {

template <std::filesystem::path (*MakeSeed)()>
class SeededGameServerTest : public GameServerTest {
 protected:
  static void SetUpTestSuite() {
    _seed = MakeSeed();
    StartServer({"--seed", _seed.string()});
  }
  static void TearDownTestSuite() {
    GameServerTest::TearDownTestSuite();
    std::error_code ignored;
    std::filesystem::remove_all(_seed, ignored);
  }

 private:
  static inline std::filesystem::path _seed;
};

}  // namespace test
