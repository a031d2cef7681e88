// The racket windows "UI/MafiaMainHUD" (gather-intel panel with the radar, then the victim rows) and
// "UI/FortuneWheel" (the wheel that spins for the heist), at the 1080 x 1920 reference size.
#include "app/templates/sheet_layout.h"
#include "app/templates/ui_templates.h"
#include "app/templates/wheel_spin.h"
#include "core/ui/swipe_hider.h"
#include "engine/core/game_object.h"
#include "engine/scene3d/animator.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/vertical_layout_group.h"
#include "screens/fortune_wheel.h"
#include "screens/mafia_main_hud.h"
#include "screens/mafia_victim_unit.h"

namespace {
using eng::Color;
using eng::Localization;
using eng::ui::TextAnchor;
using eng::ui::UiNode;

using namespace sheet_layout;

// Builds two window trees in code. Each function at the end hands a build callback to
// `UiTemplate`; the callback puts the window component on the root, creates the child nodes and
// stores pointers to the parts in the window's fields. `WideButton`, `Figure` and `Panel` make the
// repeated pieces, and `VictimRow` is a template of its own that the main window keeps for its
// rows. Order matters where one component is set up from another's fields: the animator, for
// example, is stored in the window before the radar or the wheel takes it from there.
const Color kMafia(0.42f, 0.16f, 0.3f, 1);
// Alpha is 1, so whatever lies behind the window does not show through its background.
const Color kOpaqueSheet(0.11f, 0.1f, 0.13f, 1);

// Turns an existing node into a button: background image, a caption stretched over the whole node,
// then the button component, which is returned. The caption's pointer goes out through `text` only
// when the caller passes one. An empty label still creates the caption, so its text can be filled
// in later.
eng::ui::Button* WideButton(UiNode node, Color color, const std::string& label, eng::ui::Text** text = nullptr) {
  node.AddImage("", color);
  eng::ui::Text* caption = node.Child("Label").Stretch().AddText(label, 46);
  caption->SetAlignment(TextAnchor::MiddleCenter);
  if (text) *text = caption;
  return node.AddButton();
}

// A caption over a value, in a column of the row.
eng::ui::Text* Figure(UiNode row, const char* name, float x, const std::string& caption) {
  // The caption takes 100 to 140 and the value 140 to 196, so they touch without overlapping. The
  // joined name is a temporary that lives until the call ends, which is long enough for `c_str()`.
  Label(row, (std::string(name) + "Caption").c_str(), x, 100, 220, caption, 28, TextAnchor::MiddleLeft, kMuted, 40);
  return Label(row, name, x, 140, 220, "", 38, TextAnchor::MiddleLeft, kGold, 56);
}

// One row for a victim, 960 by 220. The name and the chance share the upper line; the three
// figures and the heist button take the lower part.
eng::Template VictimRow() {
  return eng::ui::UiTemplate("MafiaVictimUnit", [](UiNode root) {
    root.Size({960, 220});
    // Repeats the height from `Size` for the layout group that holds the rows, so change both
    // together.
    root.Add<eng::ui::LayoutElement>()->SetPreferredHeight(220);
    root.AddImage("", kRow);
    auto* row = root.Add<MafiaVictimUnit>();
    row->_playerName = Label(root, "Name", 30, 20, 560, "", 46, TextAnchor::MiddleLeft, Color::white(), 70);
    row->_chanceImage = At(root, "ChanceDot", 600, 42, {28, 28}).AddImage("UI/HUD/Disc", kMuted);
    row->_chanceLabel = Label(root, "Chance", 640, 20, 290, Localization::Get("MafiaMainHUD_ChanceUnknown"), 36,
                              TextAnchor::MiddleLeft, kMuted, 70);
    // The levels run from low to high, with their numbers rising from 0 through 0.3 to 0.6; keep
    // that order when adding one. The texts are looked up when the row is built.
    row->_chances = {{Localization::Get("MafiaMainHUD_ChanceLow"), Color(0.88f, 0.33f, 0.28f, 1), 0},
                     {Localization::Get("MafiaMainHUD_ChanceFair"), Color(0.95f, 0.7f, 0.25f, 1), 0.3f},
                     {Localization::Get("MafiaMainHUD_ChanceHigh"), Color(0.4f, 0.82f, 0.45f, 1), 0.6f}};
    // Each figure is 220 wide, so the columns start at 30, 250 and 470 and the last ends at 690,
    // 10 short of the button at 700.
    row->_wealthValue = Figure(root, "Wealth", 30, Localization::Get("MafiaMainHUD_Wealth"));
    row->_heistGoalValue = Figure(root, "Goal", 250, Localization::Get("MafiaMainHUD_Goal"));
    row->_mafiaTaxValue = Figure(root, "Tax", 470, Localization::Get("MafiaMainHUD_Tax"));
    eng::ui::Text* label = nullptr;
    row->_heistButton = WideButton(At(root, "Heist", 700, 100, {230, 96}), kMafia, "", &label);
    // `WideButton` sets its caption at size 46; this button is only 230 wide, so the text is made
    // smaller. `label` is set by then, because the helper fills it whenever it gets a pointer.
    label->SetFontSize(34);
    row->_heistButtonlabel = label;
  });
}

// A panel of the window's column that folds away.
UiNode Panel(UiNode column, const char* name, float height, CoroutineAnimation::LayoutScaleble& fold) {
  // The height is used three times: as the node's size, as the preferred height the column reads,
  // and as the full height given to `FoldFade`. `fold` refers to a field of the window and is
  // overwritten with a wrapper around the same layout element, so folding through it and the fade
  // work from one element.
  UiNode panel = column.Child(name).Size({1000, height});
  auto* element = panel.Add<eng::ui::LayoutElement>();
  element->SetPreferredHeight(height);
  fold = CoroutineAnimation::LayoutScaleble(element);
  auto* fade = panel.Add<FoldFade>();
  fade->_element = element;
  fade->_group = panel.Add<eng::ui::CanvasGroup>();
  fade->_height = height;
  return panel;
}

// Builds the sheet with its title, then the column with the two folding panels, and last the
// hider. The hider comes at the end because it needs the sheet, the hide button and the two
// points.
void BuildMafiaMain(UiNode root) {
  root.Add<eng::ui::Canvas>()->SetSortingOrder(ui_sorting::kMainLayer);
  auto* window = root.Add<MafiaMainHUD>();
  window->SetScreenOverlap(true);
  UiNode sheet = root.Child("Sheet").Stretch();
  sheet.AddImage("", kOpaqueSheet);
  Label(sheet, "Title", 60, 70, 800, Localization::Get("MafiaMainHUD_Title"), 72, TextAnchor::MiddleLeft, kGold, 100);
  Label(sheet, "Subtitle", 60, 170, 960, Localization::Get("MafiaMainHUD_Subtitle"), 36, TextAnchor::MiddleLeft, kMuted, 60);
  window->_hideButton = WideButton(At(sheet, "Hide", 880, 70, {150, 100}), Color(0.3f, 0.3f, 0.36f, 1), "X");

  // At full height the panels need 760 + 20 + 1300 = 2080, more than the column's 1600, so the
  // layout counts on one of them being folded. With the first at zero height, the second needs
  // 1320 with the spacing and fits.
  UiNode column = At(sheet, "Column", 40, 260, {1000, 1600});
  auto* layout = column.Add<eng::ui::VerticalLayoutGroup>();
  layout->SetSpacing(20);
  layout->SetChildControlHeight(true);  // a folded panel gives its room to the next
  layout->SetChildAlignment(TextAnchor::UpperCenter);

  // The window's field is passed by reference, and `Panel` fills it with the fold handle.
  UiNode intel = Panel(column, "GatherIntelPanel", 760, window->_gatherIntelContent);
  intel.AddImage("", kRow);
  UiNode radar = At(intel, "Radar", 320, 40, {360, 360});
  radar.AddImage("UI/Racket/Radar", Color(0.4f, 0.82f, 0.45f, 1));
  window->_animator = radar.Add<eng::Animator>();
  // The sweep and the window share one animator, so the field has to be set on the line before.
  radar.Add<RadarSweep>()->_animator = window->_animator;
  Label(intel, "Hint", 60, 430, 880, Localization::Get("MafiaMainHUD_GatherIntelHint"), 38, TextAnchor::MiddleCenter,
        Color::white(), 120);
  eng::ui::Text* intelLabel = nullptr;
  window->_gatherIntel = WideButton(At(intel, "GatherIntel", 200, 580, {600, 130}), kMafia, "", &intelLabel);
  window->_gatherIntelLabel = intelLabel;

  UiNode victims = Panel(column, "VictimsPanel", 1300, window->_victimsContent);
  Label(victims, "VictimsTitle", 20, 0, 900, Localization::Get("MafiaMainHUD_Victims"), 44, TextAnchor::MiddleLeft, kMuted, 70);
  // Only the rows go under this node. The title and the empty notice are its siblings, so the
  // layout group does not move them. Five rows need 5 * 220 + 4 * 16 = 1164 of the 1200.
  UiNode rows = At(victims, "Rows", 20, 90, {960, 1200});
  auto* rowLayout = rows.Add<eng::ui::VerticalLayoutGroup>();
  rowLayout->SetSpacing(16);
  rowLayout->SetChildAlignment(TextAnchor::UpperCenter);
  window->_unitsParent = rows.object()->transform();
  window->_unitToClone = VictimRow();
  eng::ui::Text* none = Label(victims, "NoVictims", 20, 300, 960, Localization::Get("MafiaMainHUD_NoVictims"), 44,
                              TextAnchor::MiddleCenter, kMuted, 200);
  // The window gets the object, not the text, so it can switch the whole notice on and off. It
  // starts hidden.
  window->_noVictimsDimmer = none->gameObject();
  none->gameObject()->SetActive(false);

  // Both points hang from the root and not from the sheet, so they stay in place when the sheet
  // moves. One is at the centre, the other 300 below it.
  UiNode showPoint = root.Child("ShowPoint").Anchors({0.5f, 0.5f}, {0.5f, 0.5f}).Size({0, 0});
  UiNode pressPoint = root.Child("PressPoint").Anchors({0.5f, 0.5f}, {0.5f, 0.5f}).Position({0, -300}).Size({0, 0});
  auto* hider = sheet.Add<SwipeHider>();
  hider->SetHideButton(window->_hideButton.get());
  hider->SetRoot(sheet.object()->transform());
  hider->SetShowPoint(showPoint.object()->transform());
  hider->SetPressPoint(pressPoint.object()->transform());
  window->_hider = hider;
}

// Lays out the wheel, its pointer and the texts, and connects the wheel's spin to the window's
// settings. The animator sits on the root, while the spin component sits on the wheel itself.
void BuildFortuneWheel(UiNode root) {
  root.Add<eng::ui::Canvas>()->SetSortingOrder(ui_sorting::kMainLayer);
  auto* window = root.Add<FortuneWheel>();
  window->SetScreenOverlap(true);
  root.Child("Background").Stretch().AddImage("", kOpaqueSheet);
  // The anchors span the full width, so the -80 is taken off it: 1000 at the reference width of
  // 1080.
  eng::ui::Text* title = root.Child("Title").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Position({0, -120}).Size({-80, 110})
                             .AddText(Localization::Get("FortuneWheel_Title"), 72);
  title->SetAlignment(TextAnchor::MiddleCenter);
  title->SetColor(kGold);
  UiNode wheel = root.Child("Wheel").Anchors({0.5f, 0.5f}, {0.5f, 0.5f}).Position({0, 60}).Size({860, 860});
  wheel.AddImage("UI/Racket/Wheel");
  window->_animator = root.Add<eng::Animator>();
  auto* spin = wheel.Add<WheelSpin>();
  // These values are taken from the window once, while building. The window component and its
  // animator must therefore exist first, and a later change to the window's fields has to be made
  // here too.
  spin->_animator = window->_animator;
  spin->_successTrigger = window->_successTrigger;
  spin->_failedTrigger = window->_failedTrigger;
  spin->_time = window->_animationTime;
  // A child of the root, not of the wheel, so it stands still while the wheel turns.
  UiNode pointer = root.Child("Pointer").Anchors({0.5f, 0.5f}, {0.5f, 0.5f}).Position({0, 520}).Size({90, 120});
  pointer.AddImage("UI/Racket/Pointer", Color(0.95f, 0.95f, 0.95f, 1));
  // A point without size at the wheel's own position, (0, 60); move both together.
  window->_effectAncor = root.Child("EffectAnchor").Anchors({0.5f, 0.5f}, {0.5f, 0.5f}).Position({0, 60}).Size({0, 0})
                             .object()->transform();
  eng::ui::Text* hint = root.Child("Hint").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Position({0, 180}).Size({-120, 100})
                            .AddText(Localization::Get("FortuneWheel_Hint"), 40);
  hint->SetAlignment(TextAnchor::MiddleCenter);
  hint->SetColor(kMuted);
}
}  // namespace

eng::Template MafiaMainHudTemplate() { return eng::ui::UiTemplate("MafiaMainHUD", BuildMafiaMain); }
eng::Template FortuneWheelTemplate() { return eng::ui::UiTemplate("FortuneWheel", BuildFortuneWheel); }
