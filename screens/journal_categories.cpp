/*
 * Keeps one table that ties each money category to its text key, summary field, side and colour.
 * Values and NetTotal both walk this table, so the diagrams and the net figure cover the same
 * fields, and a category added here reaches both.
 */
#include "screens/journal_categories.h"

#include "engine/text/localization.h"
#include "screens/diagram_default_unit.h"

namespace journal_categories {

const std::vector<Category>& All() {
  using U = DiagramDefaultUnit;
  // Built on the first call and shared afterwards. The fields and colours are member pointers, so
  // a row names a field without holding any day's value. Row order is the order Values returns.
  static const std::vector<Category> all = {
      {"Journal_GoodsSell", &Day::perksell, true, &U::_goodsSellColor},
      {"Journal_DwellersRent", &Day::dwellersrentIncome, true, &U::_dwellersRentColor},
      {"Journal_Ads", &Day::ads, true, &U::_adsColor},
      {"Journal_Rewards", &Day::rewards, true, &U::_rewardsColor},
      {"Journal_Purchases", &Day::purchases, true, &U::_purchaseColor},
      {"Journal_LandlordLease", &Day::streetrentIncome, true, &U::_landLeaseColor},
      {"Journal_Deposit", &Day::deposits, true, &U::_depositeColor},
      {"Journal_HeistProfit", &Day::racket, true, &U::_heistProfitColor},
      {"Journal_GoodsExpenses", &Day::perkbuy, false, &U::_goodsExpensesColor},
      {"Journal_Construction", &Day::building, false, &U::_constructionColor},
      {"Journal_TenantLease", &Day::streetrent, false, &U::_TenentLeaseColor},
      {"Journal_LandRent", &Day::landrent, false, &U::_landRentColor},
      {"Journal_Stolen", &Day::stolen, false, &U::_StolenColor},
  };
  return all;
}

std::vector<DiagramUnit::DiagramValue> Values(const Day& day, bool income,
                                              const std::function<eng::Color(const Category&)>& color) {
  std::vector<DiagramUnit::DiagramValue> values;
  for (const Category& c : All())
    if (c.income == income) values.push_back({eng::Localization::Get(c.key), color(c), "", day.*c.field});
  return values;
}

int64_t NetTotal(const Day& day) {
  // Summed in 64 bits, since thirteen 32-bit amounts can exceed the 32-bit range.
  int64_t total = 0;
  for (const Category& c : All()) total += day.*c.field;
  return total;
}

}  // namespace journal_categories
