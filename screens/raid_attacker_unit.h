#pragma once
// One attacker's row in the raid windows: his name, up to five order coins and "orders/needed"; the coins
// break one by one when orders are repelled.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "engine/core/task.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

class RaidAttackerUnit : public eng::Component {
 public:
  static constexpr const char* kClassName = "RaidAttackerUnit";
  static constexpr int _maxCoins = 5;

  // With activeLastCoin the last coin is drawn as the one a repel breaks next.
  void Init(const std::string& userId, int ordersCount, int maxOrders, bool activeLastCoin);
  void InitOrdersNumbers(int orders, int maxOrders);
  // Breaks the last coin after timeOffset seconds; with killAll every coin, the offset shared among them.
  // Ignored while a break runs.
  void KillCoins(float timeOffset, bool killAll);
  void ClearCoins();

  int OrdersCount() const { return _intOrdersCount; }
  size_t CoinCount() const { return _spawnedCoins.size(); }
  bool IsPlayer() const { return _isPlayer; }

  // Set by the template.
  eng::Handle<eng::ui::Text> _palyerName, _ordersCount;
  eng::Template _coinToCopy, _activeCoinToCopy;
  eng::Handle<eng::Transform> _coinsParent;
  eng::Handle<eng::ui::Image> _rowImage;
  eng::Color _isPlayerColor = eng::Color::white();

 private:
  eng::Task KillCoinsProcess(float timeOffset, bool killAll);

  std::vector<eng::Handle<eng::GameObject>> _spawnedCoins;
  int _intOrdersCount = 0, _intOrdersMax = 0;
  bool _isPlayer = false;
  eng::TaskHandle _killCoinsProcess;
};
