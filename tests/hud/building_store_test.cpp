// The building store: which types get cards and in what order, the chip bar in both modes, the tutorial
// restrictions, the carousel's selection and snapping, and what opening and closing the store change.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/text.h"
#include "hud/building_hud_perk_unit.h"
#include "hud/main_main_hud.h"
#include "core/ui/custom_scrooller.h"
#include "core/ui/swipe_hider.h"
#include "tests/hud/store_fixture.h"
#include "tests/support/hud_fakes.h"
#include "world/time_of_day.h"

namespace {
using Ids = std::vector<std::string>;

class BuildingStoreTest : public test::StoreTest {
 protected:
  static Ids Chips(const MainBuildingHUD* store, bool activeOnly = true) {
    std::vector<std::pair<int, std::string>> shown;
    for (const auto& chip : store->PerkUnits())
      if (chip && (!activeOnly || chip->gameObject()->activeSelf()))
        shown.emplace_back(chip->transform()->GetSiblingIndex(), chip->PerkCatalogId);
    std::sort(shown.begin(), shown.end());
    Ids ids;
    for (const auto& [index, id] : shown) ids.push_back(id);
    return ids;
  }
  static BuildingHUDPerkUnit* Chip(const MainBuildingHUD* store, const std::string& id) {
    for (const auto& chip : store->PerkUnits())
      if (chip && chip->PerkCatalogId == id) return chip.get();
    return nullptr;
  }

  test::FakeCityColoring coloring;
};

TEST_F(BuildingStoreTest, CardsRunByLevelWithUnboughtLuxuryLastAndNoTutorialType) {
  MainBuildingHUD* store = OpenStore();
  ASSERT_NE(store, nullptr);
  // Catalogue order is by price: farm 300, mill 600, bakery 900, luxury 950 (tutorial 100 has no card).
  EXPECT_EQ(Order(store), (Ids{"bakery", "farm", "mill", test::kLuxuryId}));
  AbstractWindow::DestroyAllwindows();

  Buy(test::kLuxuryId, "1st_build_pack");
  store = OpenStore();
  EXPECT_EQ(Order(store), (Ids{test::kLuxuryId, "bakery", "farm", "mill"}));
}

TEST_F(BuildingStoreTest, ATutorialsFirstBuildLeadsAndAGoalTypeMayBeATutorialOne) {
  SetCatalogue({test::BuildTypeJson("a", "A", 100, 1), test::BuildTypeJson("b", "B", 200, 2),
                test::BuildTypeJson("top", "Top", 300, 5), test::BuildTypeJson(test::kTutorialId, "Tutor Hut", 50, 1)});
  MainBuildingHUD* store = OpenStore();
  EXPECT_EQ(Order(store), (Ids{"a", "b", "top"}));
  store->SetFirstBuilds({"top"}, false, false);
  EXPECT_EQ(Order(store), (Ids{"top", "a", "b"}));
  store->SetFirstBuilds({test::kTutorialId}, false, false);
  EXPECT_EQ(Order(store), (Ids{test::kTutorialId, "a", "b", "top"}));
  // First builds apply to one rebuild.
  store->Init(std::nullopt);
  EXPECT_EQ(Order(store), (Ids{"a", "b", "top"}));
}

TEST_F(BuildingStoreTest, TheTutorialsFirstBuildsModeShowsOnlyItsTypesUntilTheStoreCloses) {
  MainBuildingHUD* store = OpenStore();
  store->SetFirstBuilds({test::kTutorialId, "mill"}, true, true);
  Frames(2);
  EXPECT_EQ(Order(store), (Ids{test::kTutorialId, "mill"}));
  for (const auto& root : store->_sortingRoots) EXPECT_FALSE(root->activeSelf());
  // A later rebuild in the same opening has no first builds left, so no cards.
  store->SetSotringType(false);
  EXPECT_TRUE(Order(store).empty());
  EXPECT_EQ(store->GetBuyButton("farm"), nullptr);
  Frames(2);  // an empty carousel selects nothing
  EXPECT_EQ(store->GetCurrentBuildUnit(), nullptr);

  store = OpenStore();
  EXPECT_EQ(Order(store).size(), 4u);
  for (const auto& root : store->_sortingRoots) EXPECT_TRUE(root->activeSelf());
}

TEST_F(BuildingStoreTest, ChipsFilterInBothModesAndSortByTheirFirstLetter) {
  MainBuildingHUD* store = OpenStore();
  ASSERT_TRUE(store->IsSolveProblem());
  EXPECT_FALSE(store->_solveProblemButton->interactable());
  EXPECT_TRUE(store->_findProductsButton->interactable());
  EXPECT_EQ(Chips(store), (Ids{"need_flour", "need_grain"}));  // same letter: the order the swaps leave

  // A needed perk's chip shows the types producing its counterpart and hides the other chips.
  Chip(store, "need_flour")->Click();
  EXPECT_EQ(Order(store), (Ids{"mill"}));
  EXPECT_EQ(Chips(store), (Ids{"need_flour"}));
  Chip(store, "need_flour")->Click();
  EXPECT_EQ(Order(store).size(), 4u);
  EXPECT_EQ(Chips(store).size(), 2u);

  // Find products: upper case before lower case, one letter compared.
  store->_findProductsButton->onClick.Invoke();
  EXPECT_FALSE(store->IsSolveProblem());
  EXPECT_EQ(Chips(store), (Ids{"bread", "grain", "flour"}));
  Chip(store, "bread")->Click();
  // A luxury type not bought still goes last.
  EXPECT_EQ(Order(store), (Ids{"bakery", test::kLuxuryId}));
  EXPECT_EQ(store->GetBuildUnit(1)->GetCatalogItem()._id.Text(), test::kLuxuryId);
}

TEST_F(BuildingStoreTest, ForcedPerkSetSwitchesTheModeAndClicksTheChip) {
  MainBuildingHUD* store = OpenStore();
  store->ForcedPerkSet("need_grain", true);
  EXPECT_EQ(Order(store), (Ids{"farm"}));
  EXPECT_EQ(Chips(store), (Ids{"need_grain"}));
  store->ForcedPerkSet("unknown", false);  // no chip: only the mode changes
  EXPECT_FALSE(store->IsSolveProblem());
  EXPECT_EQ(Order(store).size(), 4u);
}

TEST_F(BuildingStoreTest, CarouselSelectsEachCardOnceAndSnapsOnlyWhenLetGo) {
  MainBuildingHUD* store = OpenStore();
  eng::LogCapture log;
  Frames(1);
  ASSERT_NE(store->GetCurrentBuildUnit(), nullptr);
  EXPECT_EQ(store->GetCurrentBuildUnit(), store->GetBuildUnit(0));
  EXPECT_EQ(BuildingHUDUnit::SelectedUnitUI.get(), store->GetBuildUnit(0));

  CustomScrooller* scroll = store->_scrolRect.get();
  // Across to the third card: the second and the third are each selected once.
  eng::ui::PointerInput::Press({10, 10});
  for (float p : {0.2f, 0.34f, 0.5f, 0.67f, 0.7f}) {
    scroll->SetHorizontalNormalizedPosition(p);
    scroll->SetVelocity({0, 0});
    Frames(1);
  }
  EXPECT_EQ(store->GetCurrentBuildUnit(), store->GetBuildUnit(2));
  EXPECT_EQ(log.Count("the ghost Bakery"), 0u);
  EXPECT_EQ(log.Count("the ghost Farm"), 1u);
  EXPECT_EQ(log.Count("the ghost Mill"), 1u);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.7f, 1e-4);  // held: no snapping

  eng::ui::PointerInput::Release();
  scroll->SetVelocity({0, 0});
  Frames(60);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 2.0f / 3, 0.01f);
  EXPECT_EQ(BuildingHUDUnit::SelectedUnitUI.get(), store->GetBuildUnit(2));
}

TEST_F(BuildingStoreTest, OpeningAndClosingSwitchTheCityMaskAndLighting) {
  std::vector<std::string> calls;
  coloring.changeColorMask = [&](CityColoring::ColorMask mask) { calls.push_back("mask " + std::to_string(static_cast<int>(mask))); };
  coloring.updateAllTeamColors = [&] { calls.push_back("team colours"); };
  CityColoring::Install(&coloring);
  auto* clock = eng::GameObject::Create("Day clock")->AddComponent<TimeOfDay>();
  Frames(1);
  ASSERT_TRUE(clock->IsChanging());
  MainBuildingHUD* store = OpenStore();
  ASSERT_TRUE(MainBuildingHUD::Instance);
  EXPECT_EQ(calls, (Ids{"mask 6"}));
  EXPECT_FALSE(clock->IsChanging());  // the build lighting holds
  bool opened = false;
  for (const auto& event : AnalyticsServices::Primary()) opened = opened || event.name == "Builds_Store_Opened";
  EXPECT_TRUE(opened);

  calls.clear();
  store->_swipeHider->OnPressed.Raise();  // the swipe-down panel shows the HUD in the store's place
  Frames(1);
  EXPECT_FALSE(MainBuildingHUD::Instance);
  EXPECT_TRUE(MainMainHUD::Instance);
  // The hide destroys the window at once: its disabling raises the mask first.
  EXPECT_EQ(calls, (Ids{"mask 0", "mask 0", "team colours"}));
  EXPECT_TRUE(clock->IsChanging());
}

}  // namespace
