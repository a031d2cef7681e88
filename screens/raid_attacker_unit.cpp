/*
 * Fills one attacker's row and plays the breaking of its coins. Init rebuilds the coins from the
 * templates, writes the order count and asks for the name, which a callback fills in. KillCoins
 * starts a coroutine that takes coins off the end of the list and lowers the count with each one.
 * Both work on the same list and count, so the coroutine checks the list again after its wait.
 */
#include "screens/raid_attacker_unit.h"

#include <algorithm>

#include "core/account/login_controller.h"
#include "core/account/user_info_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/text/rich_text_escape.h"
#include "engine/text/string_format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "world/dynamic_canvas_effect.h"

void RaidAttackerUnit::Init(const std::string& userId, int ordersCount, int maxOrders, bool activeLastCoin) {
  ClearCoins();
  // The row draws between 0 and _maxCoins coins: 7 orders give 5 coins, while the label still
  // shows 7.
  const int coins = std::clamp(ordersCount, 0, _maxCoins);
  for (int i = 0; i < coins; ++i) {
    const eng::Template& coin = i == coins - 1 && activeLastCoin ? _activeCoinToCopy : _coinToCopy;
    if (!coin) continue;
    eng::GameObject* copy = eng::Instantiate(coin, _coinsParent ? _coinsParent.get() : transform());
    copy->SetActive(true);
    _spawnedCoins.emplace_back(copy);
  }
  InitOrdersNumbers(ordersCount, maxOrders);

  _isPlayer = false;
  if (_palyerName) _palyerName->SetText("Loading...");
  eng::Handle<RaidAttackerUnit> self(this);
  UserInfoController::TryToGetUserInfoCashed(
      userId,
      [self, userId](const UserInfoController::Response& info) {
        if (!self) return;
        if (self->_palyerName) self->_palyerName->SetText(eng::EscapeRichText(info.data.name));
        if (userId != LoginController::GetUserId()) return;
        self->_isPlayer = true;
        // Moves the player's own row to the front of its siblings; the window's list of rows keeps
        // its order.
        self->transform()->SetAsFirstSibling();
        if (self->_rowImage) self->_rowImage->SetColor(self->_isPlayerColor);
        if (self->_palyerName) self->_palyerName->SetColor(eng::Color::black());
      },
      {});
}

void RaidAttackerUnit::InitOrdersNumbers(int orders, int maxOrders) {
  _intOrdersCount = orders;
  _intOrdersMax = maxOrders;
  if (_ordersCount) _ordersCount->SetText(eng::Format("{0}/{1}", orders, maxOrders));
}

void RaidAttackerUnit::ClearCoins() {
  for (auto& coin : _spawnedCoins)
    if (coin) eng::Destroy(coin.get());
  _spawnedCoins.clear();
}

void RaidAttackerUnit::KillCoins(float timeOffset, bool killAll) {
  if (_killCoinsProcess) return;
  _killCoinsProcess = StartCoroutine(KillCoinsProcess(timeOffset, killAll));
}

eng::Task RaidAttackerUnit::KillCoinsProcess(float timeOffset, bool killAll) {
  // Splits the offset over the orders: 2 seconds and 4 orders give 0.5 seconds before each break.
  if (killAll && _intOrdersCount > 0) timeOffset /= static_cast<float>(_intOrdersCount);
  while (!_spawnedCoins.empty() && _intOrdersCount != 0) {
    co_await eng::WaitForSeconds(timeOffset);
    // ClearCoins or Init may have emptied the list during the wait, and back() on an empty vector
    // is undefined.
    if (_spawnedCoins.empty()) break;
    eng::Handle<eng::GameObject> coin = _spawnedCoins.back();
    _spawnedCoins.pop_back();
    if (coin) {
      coin->SetActive(false);
      DynamicCanvasEffect::PlayInScreenSpace("CoinBreak", coin->transform()->position(), true);
      eng::Destroy(coin.get());
    }
    InitOrdersNumbers(_intOrdersCount - 1, _intOrdersMax);
    if (!killAll) break;
  }
  _killCoinsProcess = {};
}
