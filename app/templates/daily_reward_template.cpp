// The daily login-reward chain "UI/DailyRewardDialog": a card with a week row of four cells above a day row
// of seven, each with its count and money, the "done" label, the claim button and a close button.
#include "app/templates/card_builder.h"
#include "app/templates/ui_templates.h"
#include "engine/text/localization.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/pop_up_daily_reward_dialog.h"

namespace {
using eng::Color;
using eng::Localization;
using eng::ui::TextAnchor;
using eng::ui::UiNode;

const Color kGold(1, 0.82f, 0.35f, 1);
const Color kMuted(0.75f, 0.75f, 0.8f, 1);

// The text goes on the node itself, not on a child, so the caller places and sizes the node first
// and gives each label a node of its own.
eng::ui::Text* Label(UiNode node, const std::string& text, float size, Color color, TextAnchor alignment) {
  eng::ui::Text* label = node.AddText(text, size);
  label->SetAlignment(alignment);
  label->SetColor(color);
  return label;
}

// A cell of the chain: a tile with a word on it.
eng::Template Cell(const char* name, Color tile, const std::string& word, Color wordColor) {
  // The colours and the word are captured by value because the template outlives this call: it is
  // stored in the chain unit and run later.
  return eng::ui::UiTemplate(name, [tile, word, wordColor](UiNode root) {
    // The fixed size lets the longest row fit: seven cells and six gaps of 16 take 7 * 108 + 96 =
    // 852 of the 880 px that the row has.
    root.Size({108, 108});
    root.AddImage("UI/Panels/Card", tile);
    Label(root.Child("Word").Stretch(), word, 26, wordColor, TextAnchor::MiddleCenter);
  });
}

// One unit's block, top pixels down the content: its name, count and money over a row of cells.
PopUpDailyRewardDialog::ChainUnit Unit(UiNode content, const char* name, float top, int power, int cells) {
  PopUpDailyRewardDialog::ChainUnit unit;
  unit.name = name;
  unit._unitPower = power;
  // One more than the cells asked for: 5 for the week row and 8 for the day row. No cell is
  // created here; the unit carries the count, the parent and the templates for the window to use.
  unit._unitsCount = cells + 1;
  UiNode block = content.Child(name).Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Position({0, -top}).Size({0, 200});
  UiNode header = block.Child("Header").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({-40, 64});
  // The name doubles as the end of the text key, so "Weeks" needs an entry "DailyReward_Weeks".
  // The header is split by anchors into 45, 20 and 35 percent for name, count and money.
  Label(header.Child("Name").Anchors({0, 0}, {0.45f, 1}).Size({0, 0}), Localization::Get(std::string("DailyReward_") + name), 40,
        Color::white(), TextAnchor::MiddleLeft);
  unit._countText = Label(header.Child("Count").Anchors({0.45f, 0}, {0.65f, 1}).Size({0, 0}), "", 40, kMuted, TextAnchor::MiddleCenter);
  unit._moneyText = Label(header.Child("Money").Anchors({0.65f, 0}, {1, 1}).Size({0, 0}), "", 40, kGold, TextAnchor::MiddleRight);

  // The row starts 16 px below the 64 px header and ends at 192, inside the block's 200 px.
  UiNode row = block.Child("Cells").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Position({0, -80}).Size({-40, 112});
  auto* layout = row.Add<eng::ui::HorizontalLayoutGroup>();
  layout->SetSpacing(16);
  layout->SetChildAlignment(TextAnchor::MiddleLeft);
  unit._cellsParent = row.object()->transform();
  // The three looks of a cell share one size, so swapping one for another does not shift its
  // neighbours.
  unit._gettedUnitToClone = Cell("Getted", Color(0.24f, 0.6f, 0.33f, 1), Localization::Get("DailyReward_Getted"), Color::white());
  unit._readyUnitToClone = Cell("Ready", kGold, Localization::Get("DailyReward_Ready"), Color(0.15f, 0.1f, 0.02f, 1));
  unit._disabledUnitToClone = Cell("Disabled", Color(0.24f, 0.23f, 0.28f, 1), "", kMuted);
  return unit;
}

void BuildDailyReward(UiNode root) {
  auto* window = root.Add<PopUpDailyRewardDialog>();
  Card card = BuildCard(root, ui_sorting::kPopUp, {980, 1080}, Localization::Get("DailyReward_Title"),
                        Localization::Get("DailyReward_Get"));
  window->_getRewardButton = card.button;

  UiNode close = card.panel.Child("Close").Anchors({1, 1}, {1, 1}).Pivot({1, 1}).Position({-24, -24}).Size({96, 96});
  close.AddImage("UI/HUD/Disc", Color(0.36f, 0.37f, 0.44f, 1));
  window->_hideButton = close.AddButton();
  Label(close.Child("Label").Stretch(), "x", 48, Color::white(), TextAnchor::MiddleCenter);

  UiNode content = card.panel.Child("Content").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Position({0, -160}).Size({-60, 460});
  // Holds both units but not the "done" label, which lies below it on the card, so the chain can
  // be hidden while the label stays.
  window->_content = content.object();
  // Weeks go in first, with power 7 against 1 for days. The blocks take 0 to 200 and 240 to 440 of
  // the content's 460 px.
  window->_chainUnits.push_back(Unit(content, "Weeks", 0, 7, 4));
  window->_chainUnits.push_back(Unit(content, "Days", 240, 1, 7));

  window->_completeLabel = AddCardText(card, "", 44, 640, 160);
  window->_completeLabel->SetColor(kMuted);
}
}  // namespace

eng::Template DailyRewardDialogTemplate() {
  return eng::ui::UiTemplate(PopUpDailyRewardDialog::kWindowName, BuildDailyReward);
}
