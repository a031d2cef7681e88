// The bank windows "UI/BankMainHUD" (account, the deposit and its progress), "UI/BankNewDepositHUD" (a row per
// deposit type) and the pop-up "UI/BankDepositAmountPopUp" (the amount slider), at the 1080 x 1920 reference
// size.
#include "app/templates/card_builder.h"
#include "app/templates/sheet_layout.h"
#include "app/templates/ui_templates.h"
#include "core/ui/swipe_hider.h"
#include "engine/core/game_object.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/vertical_layout_group.h"
#include "screens/bank_deposit_amount_pop_up.h"
#include "screens/bank_deposit_unit.h"
#include "screens/bank_main_hud.h"
#include "screens/bank_new_deposit_hud.h"

namespace {
using eng::Color;
using eng::Localization;
using eng::ui::TextAnchor;
using eng::ui::UiNode;

using namespace sheet_layout;

const Color kBank(0.22f, 0.45f, 0.78f, 1);
const Color kGreen(0.24f, 0.7f, 0.35f, 1);
const Color kGrey(0.3f, 0.3f, 0.36f, 1);
const Color kOpaqueSheet(0.11f, 0.1f, 0.13f, 1);

// The colour goes on the node itself and the caption on a stretched child, so one rect sets both
// the button's size and the caption's area. With no using for eng::ui::Button in this file, the
// bare name means this function, and the component type has to be spelled out in full.
eng::ui::Button* Button(UiNode node, Color color, const std::string& label, float fontSize = 46) {
  node.AddImage("", color);
  node.Child("Label").Stretch().AddText(label, fontSize)->SetAlignment(TextAnchor::MiddleCenter);
  return node.AddButton();
}

// A slider without a handle: its value is shown by the Fill child alone, which is why the fill has
// to exist before SetFillRect. It serves two uses, the deposit's progress with interactable false
// and the amount choice in the pop-up with true.
eng::ui::Slider* Bar(UiNode track, Color color, bool interactable) {
  track.AddImage("", Color(0.08f, 0.08f, 0.1f, 1));
  UiNode fill = track.Child("Fill").Stretch();
  fill.AddImage("", color);
  auto* slider = track.Add<eng::ui::Slider>();
  slider->SetFillRect(fill.rect());
  slider->SetInteractable(interactable);
  return slider;
}

// The full-screen sheet of a bank window with its title and hide button, dismissed by a drag down.
UiNode Sheet(UiNode root, const std::string& title, eng::Handle<SwipeHider>& hider, eng::Handle<eng::ui::Button>& hide) {
  root.Add<eng::ui::Canvas>()->SetSortingOrder(ui_sorting::kMainLayer);
  UiNode sheet = root.Child("Sheet").Stretch();
  sheet.AddImage("", kOpaqueSheet);
  // The title spans x 60 to 860 and the hide button 880 to 1030, so a title may use its full 800
  // without running under the button.
  Label(sheet, "Title", 60, 70, 800, title, 72, TextAnchor::MiddleLeft, kGold, 100);
  hide = Button(At(sheet, "Hide", 880, 70, {150, 100}), kGrey, "X");
  // Both points hang from root, beside the sheet: the sheet is what the hider gets as its root,
  // and points inside it would travel along. The show point is the centre, the press point lies
  // 300 below it.
  UiNode showPoint = root.Child("ShowPoint").Anchors({0.5f, 0.5f}, {0.5f, 0.5f}).Size({0, 0});
  UiNode pressPoint = root.Child("PressPoint").Anchors({0.5f, 0.5f}, {0.5f, 0.5f}).Position({0, -300}).Size({0, 0});
  auto* swipe = sheet.Add<SwipeHider>();
  // The button has to be built before the hider is wired to it. Both handles are the caller's
  // fields, so this function also sets _hider and _hideButton of the window.
  swipe->SetHideButton(hide.get());
  swipe->SetRoot(sheet.object()->transform());
  swipe->SetShowPoint(showPoint.object()->transform());
  swipe->SetPressPoint(pressPoint.object()->transform());
  hider = swipe;
  return sheet;
}

// Builds the states of the account screen all at once and over each other: CreateAccount (y 420 to
// 570), the create group (300 to 720) and the deposit group (300 to 840) share one area. Nothing
// is hidden here; BankMainHUD gets a handle to each, so a new block in this area needs one as
// well.
void BuildBankMain(UiNode root) {
  auto* window = root.Add<BankMainHUD>();
  window->SetScreenOverlap(true);
  UiNode sheet = Sheet(root, Localization::Get("BankMainHUD_Title"), window->_hider, window->_hideButton);

  window->_createAccount = Button(At(sheet, "CreateAccount", 190, 420, {700, 150}), kBank,
                                  Localization::Get("BankMainHUD_CreateAccount"));
  window->_playerName = Label(sheet, "Account", 60, 190, 960, "", 46, TextAnchor::MiddleLeft, Color::white(), 70);

  UiNode create = At(sheet, "CreateDepositGroup", 40, 300, {1000, 420});
  create.AddImage("", kRow);
  Label(create, "NoDeposit", 40, 40, 920, Localization::Get("BankMainHUD_NoDeposit"), 40, TextAnchor::MiddleCenter,
        kMuted, 120);
  window->_createDeposit = Button(At(create, "CreateDeposit", 200, 220, {600, 140}), kGreen,
                                  Localization::Get("BankMainHUD_CreateDeposit"));
  window->_createDepositGroup = create.object();

  UiNode deposit = At(sheet, "DepositGroup", 40, 300, {1000, 540});
  deposit.AddImage("", kRow);
  window->__depositType = Label(deposit, "Type", 40, 30, 600, "", 48, TextAnchor::MiddleLeft, Color::white(), 70);
  window->_growth = Label(deposit, "Growth", 640, 30, 320, "", 44, TextAnchor::MiddleRight, Color(0.4f, 0.82f, 0.45f, 1), 70);
  Label(deposit, "DepositedCaption", 40, 140, 440, Localization::Get("BankMainHUD_Deposited"), 34, TextAnchor::MiddleLeft, kMuted, 50);
  window->_depositedValue = Label(deposit, "Deposited", 40, 190, 440, "", 60, TextAnchor::MiddleLeft, kGold, 80);
  Label(deposit, "ReturnCaption", 520, 140, 440, Localization::Get("BankMainHUD_ExpectedReturn"), 34, TextAnchor::MiddleLeft, kMuted, 50);
  window->_expectedReturnValue = Label(deposit, "Return", 520, 190, 440, "", 60, TextAnchor::MiddleLeft, kGold, 80);

  // ProgressGroup (320 to 520) and the Collect button below (320 to 470) take the same place
  // inside the deposit group, because time left and collecting belong to different moments. Each
  // has its own handle for that reason.
  UiNode progress = At(deposit, "ProgressGroup", 40, 320, {920, 200});
  Label(progress, "ProgressCaption", 0, 0, 500, Localization::Get("BankMainHUD_TimeLeft"), 34, TextAnchor::MiddleLeft, kMuted, 50);
  window->_progressTime = Label(progress, "TimeLeft", 500, 0, 420, "", 44, TextAnchor::MiddleRight, Color::white(), 50);
  window->_progressSlider = Bar(At(progress, "Progress", 0, 80, {920, 40}), kBank, false);
  window->_progressGroup = progress.object();
  window->_closeDeposit = Button(At(deposit, "Collect", 200, 320, {600, 150}), kGreen,
                                 Localization::Get("BankMainHUD_Collect"));
  window->_depositGroup = deposit.object();

  window->_goToStore = Button(At(sheet, "GoToStore", 190, 1600, {700, 130}), kGrey,
                              Localization::Get("BankMainHUD_GoToStore"), 40);
}

// The row that BankNewDepositHUD gets as its _unitToClone. The texts that differ per deposit start
// empty and are reached through the unit's handles; only the button caption is fixed here.
eng::Template DepositRow() {
  return eng::ui::UiTemplate("BankDepositUnit", [](UiNode root) {
    root.Size({960, 230});
    // The 230 of Size again, as the preferred height for the layout group in Rows; change both
    // together.
    root.Add<eng::ui::LayoutElement>()->SetPreferredHeight(230);
    root.AddImage("", kRow);
    auto* row = root.Add<BankDepositUnit>();
    row->_days = Label(root, "Days", 30, 20, 420, "", 52, TextAnchor::MiddleLeft, Color::white(), 70);
    row->_growth = Label(root, "Growth", 30, 100, 420, "", 40, TextAnchor::MiddleLeft, Color(0.4f, 0.82f, 0.45f, 1), 56);
    row->_minAmount = Label(root, "Min", 460, 30, 480, "", 36, TextAnchor::MiddleLeft, Color::white(), 50);
    row->_maxAmount = Label(root, "Max", 460, 80, 480, "", 36, TextAnchor::MiddleLeft, kMuted, 50);
    row->_applyButton = Button(At(root, "Apply", 640, 140, {290, 72}), kGreen, Localization::Get("BankNewDepositHUD_Apply"), 36);
    row->_disabledColor = Color(0.9f, 0.3f, 0.28f, 1);
  });
}

void BuildNewDeposit(UiNode root) {
  auto* window = root.Add<BankNewDepositHUD>();
  window->SetScreenOverlap(true);
  UiNode sheet = Sheet(root, Localization::Get("BankNewDepositHUD_Title"), window->_hider, window->_hideButton);
  Label(sheet, "Subtitle", 60, 170, 960, Localization::Get("BankNewDepositHUD_Subtitle"), 36, TextAnchor::MiddleLeft, kMuted, 60);
  // Ends at 1520, above the store button at 1600. Five rows fit: 5 x 230 plus 4 gaps of 20 make
  // 1230 of the 1250. There is no scroll view here, so a sixth row (1480 in all) would reach down
  // over the button.
  UiNode rows = At(sheet, "Rows", 60, 270, {960, 1250});
  auto* layout = rows.Add<eng::ui::VerticalLayoutGroup>();
  layout->SetSpacing(20);
  layout->SetChildAlignment(TextAnchor::UpperCenter);
  window->_unitsParent = rows.object()->transform();
  window->_unitToClone = DepositRow();
  window->_goToStore = Button(At(sheet, "GoToStore", 190, 1600, {700, 130}), kGrey,
                              Localization::Get("BankMainHUD_GoToStore"), 40);
}

void BuildAmountPopUp(UiNode root) {
  auto* window = root.Add<BankDepositAmountPopUp>();
  Card card = BuildCard(root, ui_sorting::kPopUp, {940, 900}, Localization::Get("BankDepositAmountPopUp_Title"),
                        Localization::Get("BankDepositAmountPopUp_Apply"));
  window->_apply = card.button;
  // The dimmed background doubles as the hide button, so a tap beside the card is enough and the
  // card gets no close button of its own.
  window->_hideButton = card.background->gameObject()->AddComponent<eng::ui::Button>();
  window->_currentValue = Label(card.panel, "Current", 70, 200, 800, "", 80, TextAnchor::MiddleCenter, kGold, 110);
  window->_slider = Bar(At(card.panel, "Slider", 70, 360, {800, 60}), kBank, true);
  // The two captions split the slider's 800 in half, 70 to 470 and 470 to 870, and are aligned
  // outwards so that each sits under its end.
  window->_minValue = Label(card.panel, "Min", 70, 440, 400, "", 38, TextAnchor::MiddleLeft, kMuted, 60);
  window->_maxValue = Label(card.panel, "Max", 470, 440, 400, "", 38, TextAnchor::MiddleRight, kMuted, 60);
}
}  // namespace

eng::Template BankMainHudTemplate() { return eng::ui::UiTemplate("BankMainHUD", BuildBankMain); }
eng::Template BankNewDepositHudTemplate() { return eng::ui::UiTemplate("BankNewDepositHUD", BuildNewDeposit); }
eng::Template BankDepositAmountPopUpTemplate() {
  return eng::ui::UiTemplate("BankDepositAmountPopUp", BuildAmountPopUp);
}
