/*
 * Builds pieces of the HUD in code: it adds nodes under the one it is given, puts the widget's
 * component on them and stores the texts, objects and templates in that component's fields. After
 * that the components do the work, such as folding rows or running the ticker. The money effect
 * differs in that it adds no node and configures a display that already exists.
 */
#include "app/templates/hud_widgets_template.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/vertical_layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "hud/dwellers_hud.h"
#include "hud/level_act_display.h"
#include "hud/money_display.h"
#include "hud/new_day_running_string.h"
#include "hud/next_level_unlocks_display.h"

namespace {
using eng::Color;
using eng::ui::TextAnchor;
using eng::ui::UiNode;

const Color kPanel(0.1f, 0.09f, 0.12f, 0.86f);
const Color kGold(1, 0.82f, 0.35f, 1);

eng::ui::Text* Line(UiNode node, float size, TextAnchor alignment, Color color = Color::white()) {
  eng::ui::Text* text = node.AddText("", size);
  text->SetAlignment(alignment);
  text->SetColor(color);
  return text;
}
}  // namespace

void SetMoneyEffect(MoneyDisplay* display) {
  display->_floatingDeltaPrefab = eng::ui::UiTemplate("MoneyFloatingDelta", [](UiNode root) {
    // Anchored to the parent's bottom centre with its own top as pivot, so the floating change
    // starts 6 px below the counter.
    root.Anchors({0.5f, 0}, {0.5f, 0}).Pivot({0.5f, 1}).Position({0, -6}).Size({360, 64});
    Line(root, 46, TextAnchor::MiddleCenter);
  });
  display->_deltaTextUpSpeed = 60;
  // The curve is zero at both ends, so the pulse begins and finishes without a jump; it peaks at
  // 0.18 when 0.3 of the way along.
  display->_pulseCurve = eng::AnimationCurve({{0, 0}, {0.3f, 0.18f}, {1, 0}});
}

UiNode BuildDwellersHud(UiNode root) {
  UiNode block = root.Child("Dwellers").Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Position({24, -290}).Size({300, 84});
  auto* hud = block.Add<DwellersHUD>();
  UiNode total = block.Child("Total").Pivot({0, 1}).Anchors({0, 1}, {1, 1}).Size({0, 84});
  total.AddImage("", kPanel);
  eng::ui::Button* expand = total.AddButton();
  // The listener holds a plain pointer to the component. That component is on the block, the
  // parent of this button, so it exists as long as the button does.
  expand->onClick.AddListener([hud] { hud->ChangeExpand(); });
  hud->_totalDwellersTextArea = Line(total.Child("Label").Stretch().Position({24, 0}), 44, TextAnchor::MiddleLeft, kGold);

  UiNode separator = block.Child("Separator").Anchors({0, 1}, {1, 1}).Pivot({0, 1}).Position({0, -90}).Size({0, 4});
  separator.AddImage("", kGold);
  hud->_separatorGO = separator.object();
  auto row = [&](const char* name, int index) {
    // Rows start 100, 170 and 240 px down, 64 high with 6 px between them. The last ends at 304,
    // well below the 84 px block, which is sized for the folded state.
    UiNode node = block.Child(name).Anchors({0, 1}, {1, 1}).Pivot({0, 1}).Position({0, -100.0f - 70 * index}).Size({0, 64});
    node.AddImage("", kPanel);
    return std::pair{node.object(), Line(node.Child("Label").Stretch().Position({24, 0}), 38, TextAnchor::MiddleLeft)};
  };
  auto [citizens, citizenText] = row("Citizens", 0);
  auto [workers, workerText] = row("Workers", 1);
  auto [customers, customerText] = row("Customers", 2);
  hud->_citizensGO = citizens;
  hud->_workersGO = workers;
  hud->_customersGO = customers;
  hud->_citizenDwellersTextArea = citizenText;
  hud->_workerDwellersTextArea = workerText;
  hud->_customerDwellersTextArea = customerText;
  // Has to come last: folding switches the separator and the rows, whose handles are set just
  // above.
  hud->SetExpand(false);
  return block;
}

void BuildNewDayTicker(UiNode root) {
  UiNode holder = root.Child("NewDayTicker").Anchors({0.5f, 0}, {0.5f, 0}).Position({0, 470}).Size({0, 0});
  // Clipped to the band while it opens, runs and closes.
  UiNode band = holder.Child("Band").Size({96, 96});
  band.AddImage("", kPanel);
  // The scroll rect is here for its clipping; with both directions off, a drag cannot move the
  // text.
  auto* clip = band.Add<eng::ui::ScrollRect>();
  clip->SetHorizontal(false);
  clip->SetVertical(false);
  // The text's left edge is anchored to the band's right edge, so a message starts just outside
  // the band and runs in from the right. It is far wider than the band, to hold long messages on
  // one line.
  UiNode text = band.Child("Text").Anchors({1, 0}, {1, 1}).Pivot({0, 0.5f}).Position({0, 0}).Size({2600, 0});
  auto* ticker = holder.Add<NewDayRunningString>();
  ticker->_stringContainer = band.rect();
  ticker->_stringText = Line(text, 40, TextAnchor::MiddleLeft);
  // The band is built 96 wide, and this is the length it opens to.
  ticker->_containerActiveLength = 760;
  ticker->_symbolScale = 26;
}

NextLevelUnlocksDisplay* BuildLevelUnlocks(UiNode content, bool displayNext) {
  auto* layout = content.Add<eng::ui::VerticalLayoutGroup>();
  layout->SetSpacing(8);
  layout->SetChildAlignment(TextAnchor::UpperCenter);
  auto* display = content.Add<NextLevelUnlocksDisplay>();
  display->_displayNext = displayNext;
  display->_levelActsList = LevelActsList::Default();
  // Rows are created under the same node that carries the layout group, which stacks them, so they
  // need a size but no position.
  display->_content = content.object()->transform();
  display->_levelActPrefab = eng::ui::UiTemplate("LevelAct", [](UiNode row) {
    row.Size({560, 64});
    auto* act = row.Add<LevelActDisplay>();
    act->_image = row.Child("Image").Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Size({56, 56}).AddImage("", kGold);
    // The label is shifted by 76 px to clear the 56 px picture by 20.
    act->_label = Line(row.Child("Label").Stretch().Position({76, 0}), 40, TextAnchor::MiddleLeft);
  });
  return display;
}
