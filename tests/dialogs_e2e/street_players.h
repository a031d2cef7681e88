#pragma once
// Players made on the local game server for the two-player tests: each with a street at a slot of the
// authored city and, unless told otherwise, a finished, started kiosk on its first point.
#include <string>

namespace test {
class GameServer;

struct StreetPlayer {
  std::string id, token, streetId;
};

StreetPlayer MakeStreetPlayer(GameServer& server, const std::string& login, const std::string& password,
                              const std::string& name, int slot, int level, bool withKiosk = true);

}  // namespace test
