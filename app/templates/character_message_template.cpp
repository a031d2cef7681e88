// The character message pop-ups "UI/BankDialog", "UI/MafiaDialog" and "UI/LockedActionPopUp": a card with the
// character's three faces above the message, the amount row and one button. Each template carries its cases.
#include "app/templates/card_builder.h"
#include "app/templates/ui_templates.h"
#include "engine/core/game_object.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/bank_dialog.h"
#include "screens/locked_action_pop_up.h"
#include "screens/mafia_dialog.h"

namespace {
using eng::Color;
using eng::Localization;
using eng::ui::TextAnchor;
using eng::ui::UiNode;
using Face = BankDialog::FaceType;

// One entry of the case tables below: name identifies the case and is also part of its text keys,
// needAmount says whether the case has an amount to show, and face picks the picture.
struct CaseText {
  const char* name;
  bool needAmount;
  Face face;
};

// Texts by key: window name + "_" + case name + "_Label", "_Message" and "_Button".
std::vector<BankDialog::Case> Cases(const std::string& window, std::initializer_list<CaseText> cases) {
  std::vector<BankDialog::Case> out;
  for (const CaseText& c : cases) {
    // For window BankDialog and case YouGotRobbed the message is read from
    // BankDialog_YouGotRobbed_Message. Renaming a case therefore means renaming its three keys.
    // The texts are looked up when this function runs and are then stored in the case.
    const std::string key = window + "_" + c.name;
    out.emplace_back(c.name, Localization::Get(key + "_Label"), Localization::Get(key + "_Message"), c.needAmount,
                     c.face, Localization::Get(key + "_Button"));
  }
  return out;
}

UiNode Row(const Card& card, const char* name, float top, float height) {
  return card.panel.Child(name).Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Position({0, -top}).Size({-100, height});
}

// The shared body; the caller adds its rows below the amount.
Card BuildMessage(UiNode root, BankDialog* window, const std::string& windowName, eng::Vector2 size,
                  const char* amountCaption) {
  // Title and button caption start empty because they change with the case; the window gets
  // handles to both instead.
  Card card = BuildCard(root, ui_sorting::kPopUp, size, "", "");
  window->_label = card.title;
  window->_okButton = card.button;
  window->_buttonLabel = card.buttonLabel;

  // Faces 150 to 490, message 510 to 760, amount 780 to 890: the rows are fixed from the top,
  // while the card's button keeps its place from the bottom. On a card 1160 high it starts at 960.
  UiNode faces = Row(card, "Faces", 150, 340);
  struct FacePicture {
    Face face;
    const char* name;
    const char* sprite;
  };
  for (const FacePicture& picture : {FacePicture{Face::positive, "Positive", "UI/Characters/Positive"},
                                     FacePicture{Face::happy, "Happy", "UI/Characters/Happy"},
                                     FacePicture{Face::unhappy, "Unhappy", "UI/Characters/Unhappy"}}) {
    // The three pictures lie on one spot and none is switched off here; _faces pairs each object
    // with its FaceType, so the window can leave one showing.
    UiNode node = faces.Child(picture.name).Anchors({0.5f, 0.5f}, {0.5f, 0.5f}).Size({340, 340});
    node.AddImage(picture.sprite);
    window->_faces.push_back({picture.face, node.object()});
  }

  eng::ui::Text* message = Row(card, "Message", 510, 250).AddText("", 44);
  message->SetAlignment(TextAnchor::MiddleCenter);
  window->_message = message;

  UiNode amount = Row(card, "Amount", 780, 110);
  amount.AddImage("", Color(1, 1, 1, 0.06f));
  // Caption and value each take a half less 40, moved 20 to the right, and are aligned towards
  // each other, so the number starts at the same x whatever the caption's length.
  UiNode caption = amount.Child("Caption").Anchors({0, 0}, {0.5f, 1}).Position({20, 0}).Size({-40, 0});
  caption.AddText(Localization::Get(windowName + "_" + amountCaption), 40)->SetAlignment(TextAnchor::MiddleRight);
  eng::ui::Text* value = amount.Child("Value").Anchors({0.5f, 0}, {1, 1}).Position({20, 0}).Size({-40, 0}).AddText("", 56);
  value->SetAlignment(TextAnchor::MiddleLeft);
  value->SetColor(Color(1, 0.82f, 0.35f, 1));
  // The row is handed over as well as its text, so that it can go as a whole, caption included, in
  // a case without an amount.
  window->_amountOfLossContainer = amount.object();
  window->_amountOfLossValue = value;
  return card;
}

void BuildBankDialog(UiNode root) {
  auto* window = root.Add<BankDialog>();
  window->_cases = Cases("BankDialog", {{"DepositHasExpired", true, Face::happy},
                                        {"MafiaDoesNotSleep", false, Face::unhappy},
                                        {"YouGotRobbed", true, Face::unhappy},
                                        {"CrimeInTheCity", false, Face::unhappy}});
  BuildMessage(root, window, "BankDialog", {940, 1160}, "Amount");
}

void BuildMafiaDialog(UiNode root) {
  auto* window = root.Add<MafiaDialog>();
  window->_cases = Cases("MafiaDialog", {{"idk", false, Face::positive},
                                         {"NewProfit", true, Face::happy},
                                         {"HeistIsFailed", true, Face::unhappy}});
  // Taller by 140 than the other two cards, to make room for the share row at 910 to 1010; the
  // button then starts at 1100. MafiaDialog is passed on as a BankDialog, whose fields the shared
  // body fills.
  Card card = BuildMessage(root, window, "MafiaDialog", {940, 1300}, "Amount");
  UiNode share = Row(card, "Share", 910, 100);
  UiNode caption = share.Child("Caption").Anchors({0, 0}, {0.5f, 1}).Position({20, 0}).Size({-40, 0});
  caption.AddText(Localization::Get("MafiaDialog_Share"), 40)->SetAlignment(TextAnchor::MiddleRight);
  eng::ui::Text* tax = share.Child("Value").Anchors({0.5f, 0}, {1, 1}).Position({20, 0}).Size({-40, 0}).AddText("", 48);
  tax->SetAlignment(TextAnchor::MiddleLeft);
  tax->SetColor(Color(0.9f, 0.35f, 0.3f, 1));
  window->_mafiaTax = tax;
}

void BuildLockedAction(UiNode root) {
  auto* window = root.Add<LockedActionPopUp>();
  window->_cases = Cases("LockedActionPopUp", {{"Rent", true, Face::positive},
                                               {"BankDeposit", true, Face::positive},
                                               {"MafiaRacket", true, Face::positive}});
  // The number in this pop-up is captioned as a level, from the key LockedActionPopUp_Level, not
  // as a sum of money.
  window->_useCoin = false;
  BuildMessage(root, window, "LockedActionPopUp", {940, 1160}, "Level");
}
}  // namespace

eng::Template BankDialogTemplate() { return eng::ui::UiTemplate("BankDialog", BuildBankDialog); }
eng::Template MafiaDialogTemplate() { return eng::ui::UiTemplate("MafiaDialog", BuildMafiaDialog); }
eng::Template LockedActionPopUpTemplate() { return eng::ui::UiTemplate("LockedActionPopUp", BuildLockedAction); }
