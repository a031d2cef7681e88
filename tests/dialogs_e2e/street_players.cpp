/*
 * Creates a player with a street through the server's control requests, adds a finished kiosk if
 * asked, and hands back the ids and the token from the reply.
 */
#include "tests/dialogs_e2e/street_players.h"

#include <gtest/gtest.h>

#include "tests/support/game_server.h"

namespace test {

StreetPlayer MakeStreetPlayer(GameServer& server, const std::string& login, const std::string& password,
                              const std::string& name, int slot, int level, bool withKiosk) {
  eng::json::Document reply = server.Control("/_control/players", {{"login", login}, {"password", password}, {"name", name},
                                                                   {"level", level}, {"balance", 100000},
                                                                   {"street", {{"x", slot}}}});
  EXPECT_EQ(reply.value("status", ""), "ok") << reply.dump();
  // The values follow the order of the struct's fields: id, token, streetId. All three are
  // strings, so a swapped pair would still compile.
  StreetPlayer player{reply["data"]["profile"]["_id"].get<std::string>(), reply["data"]["profile"]["token"].get<std::string>(),
                      reply["data"]["street"]["_id"].get<std::string>()};
  if (withKiosk)
    server.Control("/_control/builds", {{"owner", player.id}, {"typeId", "kiosk"}, {"built", true}, {"started", true},
                                        {"position", {{"x", 1}, {"y", 1}, {"angle", 0}}}});
  return player;
}

}  // namespace test
