#pragma once
// The luxury building types sold for real money, which come with the application: which store product sells
// each, the ordinary type it corresponds to and its price in euros.
#include <memory>
#include <string>
#include <vector>

class LuxoryCatalog {
 public:
  struct Unit {
    std::string ProductId;
    std::string BuildTypeId;
    std::string AnalogBuildId;
    float Cost = 0;

    // The player's profile holds a bought building of this type.
    bool Purchased() const;
  };

  // Made on first use and kept.
  static const LuxoryCatalog& GetInstance();
  // The first unit of the type; none when no unit sells it.
  static const Unit* GetPurchaseUnitByBuildTypeId(const std::string& buildTypeId);

  std::vector<Unit> _units;

 private:
  static std::unique_ptr<LuxoryCatalog> _instance;
};
