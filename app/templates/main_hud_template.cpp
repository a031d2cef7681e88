// The main HUD "UI/MainHUD": the profile block top left, the money counter top right with the reward,
// quest and rating buttons below it, the street-lengthening button and the bottom bar (menu, journal,
// building store, information maps, home street), at the 1080 x 1920 reference size; and the named
// conditions the tutorials select.
#include "app/templates/hud_widgets_template.h"
#include "app/templates/ui_templates.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "hud/effect_build_level_up.h"
#include "hud/main_main_hud.h"
#include "hud/money_display.h"

namespace {
using eng::Color;
using eng::Localization;
using eng::ui::Button;
using eng::ui::Image;
using eng::ui::TextAnchor;
using eng::ui::UiNode;
using Condition = MainMainHUD::Condition;

// Shared backing of the profile block, the money counter and the bottom bar; at 0.86 alpha a
// little of the city still shows through.
const Color kPanel(0.1f, 0.09f, 0.12f, 0.86f);
const Color kGold(1, 0.82f, 0.35f, 1);

// Puts the text on a stretched child, so it stays centred whatever size the node is. Callers keep
// the returned pointer where the HUD has to rewrite the text later, as with the level and the
// money; fixed captions drop it.
eng::ui::Text* Label(UiNode node, const std::string& text, float size, Color color = Color::white()) {
  eng::ui::Text* label = node.Child("Label").Stretch().AddText(text, size);
  label->SetAlignment(TextAnchor::MiddleCenter);
  label->SetColor(color);
  return label;
}

// A flat button with a centred label.
Button* FlatButton(UiNode node, Color color, const std::string& textKey, float fontSize = 42) {
  node.AddImage("", color);
  Button* button = node.AddButton();
  // textKey is a localization key, not display text. It is resolved here while the button is
  // built, and the Text pointer is dropped, so the HUD gets no handle for changing the caption
  // later.
  Label(node, Localization::Get(textKey), fontSize);
  return button;
}

// A condition with every control usable, then the exceptions.
Condition Named(std::string name) {
  // Leaves the flags at the defaults that Condition declares. "Default" therefore depends on those
  // defaults meaning usable, and Locked has to switch flags off explicitly.
  Condition c;
  c.name = std::move(name);
  return c;
}

// Only the profile block shown; no control usable, no taps on buildings.
Condition Locked(std::string name) {
  Condition c = Named(std::move(name));
  // The flags are listed by hand: a control flag added to Condition later keeps its default in the
  // locked conditions until it is added to this chain.
  c.Leaders = c.Settings = c.Home = c.Layers = c.Road = c.Build = c.Log = c.DailyRevard = c.Quests = false;
  c.InteractWithEnemyBuilds = c.InteractWithMyBuilds = false;
  return c;
}

// Each tutorial condition starts from a fresh Locked copy and opens a single flag, so the steps
// cannot affect one another: Home for Scenario_1, Build for Scenario_2_0, and so on. Scenario_0
// stays fully locked and Default fully open. The name strings are the selection keys, so renaming
// one means renaming it in the tutorials too.
std::vector<Condition> Conditions() {
  Condition home = Locked("Scenario_1");
  home.Home = true;
  Condition building = Locked("Scenario_2_0");
  building.Build = true;
  Condition alliance = Locked("Scenario_3_0");
  alliance.InteractWithMyBuilds = true;
  // Carries the same flags as Scenario_3_0; only the name differs, so the two steps can be
  // selected and changed separately.
  Condition interact = Locked("Scenario_3_NoBuild_Interact");
  interact.InteractWithMyBuilds = true;
  Condition build = Locked("Scenario_3_Build");
  build.Build = true;
  // The scripted camera lesson ends on the Home button.
  Condition noBuild = Locked("Scenario_3_NoBuild");
  noBuild.Home = true;
  return {Named("Default"), Locked("Scenario_0"), home, building, alliance, noBuild, interact, build};
}

void BuildProfile(UiNode root, MainMainHUD* hud) {
  // With anchor and pivot both in the top left corner, the position is simply the margin, with y
  // pointing up. The block covers x 24 to 674; the money counter starts at 1080 - 24 - 370 = 686,
  // so 12 units separate them at the reference width. Widening either one uses up that gap.
  UiNode profile = root.Child("Profile").Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Position({24, -24}).Size({650, 250});
  profile.AddImage("", kPanel);
  hud->_profileContainer = profile.object();

  UiNode avatar = profile.Child("Avatar").Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Position({22, 0}).Size({206, 206});
  avatar.AddImage("UI/HUD/Disc", kGold);
  // The whole disc is the button, and the 188 picture sits centred on the 206 disc, which leaves a
  // gold ring 9 units wide around it.
  hud->_selectExpandedProfileButton = avatar.AddButton();
  hud->_avatarImage = avatar.Child("Picture").Size({188, 188}).AddImage("UI/HUD/Avatar");

  UiNode badge = profile.Child("LevelBadge").Anchors({0, 0}, {0, 0}).Position({206, 52}).Size({100, 100});
  hud->_playerLevelArea = badge.AddImage("UI/HUD/Disc", Color(0.93f, 0.45f, 0.16f, 1));
  hud->_playerLevelTextArea = Label(badge, "", 52);

  // The anchors stretch horizontally, so the width of -282 is relative to the parent: 650 - 282 =
  // 368. The name thus spans x 262 to 630, flush with the experience bar below it.
  eng::ui::Text* name =
      profile.Child("Name").Anchors({0, 1}, {1, 1}).Pivot({0, 1}).Position({262, -40}).Size({-282, 110}).AddText("", 46);
  name->SetAlignment(TextAnchor::MiddleLeft);
  hud->_playerNameTextArea = name;

  // The x position is that of the bar's centre: 262 is the wanted left edge and 184 is half of the
  // 368 width. Change both numbers together, or the bar no longer lines up with the name.
  UiNode bar = profile.Child("Experience").Anchors({0, 0}, {0, 0}).Position({262 + 184, 56}).Size({368, 44});
  bar.AddImage("", Color(0.24f, 0.23f, 0.28f, 1));
  Image* fill = bar.Child("Fill").Stretch().AddImage("", Color(0.36f, 0.8f, 0.42f, 1));
  // A Filled image shows progress through its fill amount, so the rectangle can stay stretched
  // over the bar and never needs resizing.
  fill->SetType(Image::Type::Filled);
  hud->_experienceImage = fill;
  Image* delta = bar.Child("Delta").Stretch().AddImage("", Color(1, 0.95f, 0.6f, 1));
  delta->SetType(Image::Type::Filled);
  // The gain overlay lies over the same rectangle as the fill and starts empty, so it shows
  // nothing until the HUD gives it an amount.
  delta->SetFillAmount(0);
  hud->_experienceDeltaImage = delta;
  // A zero-sized node whose transform just marks a point on the bar, so the origin moves along
  // when the bar is moved.
  hud->_particlesOrigin = bar.Child("ParticlesOrigin").Size({0, 0}).object()->transform();
}

// The counter's own text and button go to the MoneyDisplay on the same node, while the HUD
// receives the rectangle and a point inside it. The whole counter acts as the shop button.
void BuildMoney(UiNode root, MainMainHUD* hud) {
  UiNode money = root.Child("Money").Anchors({1, 1}, {1, 1}).Pivot({1, 1}).Position({-24, -24}).Size({370, 112});
  money.AddImage("", kPanel);
  auto* display = money.Add<MoneyDisplay>();
  display->_shopButton = money.AddButton();
  display->_moneyText = Label(money, "", 48, kGold);
  SetMoneyEffect(display);
  hud->_moneyArea = money.rect();
  // A zero-sized marker 70 units in from the counter's left edge, at half its height.
  hud->_moneyOrigin = money.Child("MoneyOrigin").Anchors({0, 0.5f}, {0, 0.5f}).Position({70, 0}).Size({0, 0}).object()->transform();
}

// The reward, quests and rating buttons below the money counter, with the quest badge and banner.
void BuildSideButtons(UiNode root, MainMainHUD* hud) {
  // `top` is the distance down from the screen's top edge. The three calls use 160, 316 and 472, a
  // step of 156: 140 of button and 16 of gap. The money counter ends at 24 + 112 = 136, so the
  // first button sits 24 below it.
  auto side = [&](const char* name, float top, Color color, const char* key) {
    UiNode node = root.Child(name).Anchors({1, 1}, {1, 1}).Pivot({1, 1}).Position({-24, -top}).Size({200, 140});
    // The node is returned along with the button because the quest button still needs its badge
    // attached; the other two callers take just the button.
    return std::pair{node, FlatButton(node, color, key)};
  };
  hud->_gotoRewardsButton = side("DailyReward", 160, Color(0.55f, 0.32f, 0.72f, 1), "MainHUD_Reward").second;
  auto [quests, questsButton] = side("Quests", 316, Color(0.22f, 0.45f, 0.78f, 1), "MainHUD_Quests");
  hud->_questsButton = questsButton;
  UiNode badge = quests.Child("Badge").Anchors({1, 1}, {1, 1}).Position({-8, -8}).Size({60, 60});
  badge.AddImage("UI/HUD/Disc", Color(0.9f, 0.2f, 0.2f, 1));
  Label(badge, "!", 44);
  // The object is handed over rather than the image, so the disc and its "!" are switched
  // together.
  hud->_questsCta = badge.object();
  hud->_forpesButton = side("Rating", 472, Color(0.16f, 0.58f, 0.56f, 1), "MainHUD_Rating").second;

  // Clipped to its own rectangle while it grows and shrinks.
  hud->_completeStringRizeLength = 400;
  // The y of -386 is the middle of the quest button (316 + 140 / 2), and x -240 leaves 16 units to
  // its left edge at -224. If the quest button moves, these numbers have to follow. The pivot on
  // the right edge keeps that side still, so a change of width extends or retracts the banner to
  // the left.
  UiNode banner = root.Child("QuestComplete").Anchors({1, 1}, {1, 1}).Pivot({1, 0.5f}).Position({-240, -386}).Size({96, 96});
  banner.AddImage("", kGold);
  // The scroll rect is here for its clipping alone; with both directions off, a drag cannot shift
  // the text.
  auto* clip = banner.Add<eng::ui::ScrollRect>();
  clip->SetHorizontal(false);
  clip->SetVertical(false);
  // The label hangs on the right edge with a fixed width of 400 - 28 = 372, so it neither rewraps
  // nor squeezes while the banner changes size. At the starting width of 96 only its right end is
  // uncovered; at 400 it has 14 units free on both sides. The length is read here, so it must be
  // assigned first.
  UiNode text = banner.Child("Label").Anchors({1, 0}, {1, 1}).Pivot({1, 0.5f}).Position({-14, 0}).Size({hud->_completeStringRizeLength - 28, 0});
  eng::ui::Text* label = text.AddText(Localization::Get("MainHUD_QuestComplete"), 38);
  label->SetAlignment(TextAnchor::MiddleCenter);
  label->SetColor(Color(0.16f, 0.12f, 0.06f, 1));
  hud->_comleteString = banner.rect();
}

void BuildBottomBar(UiNode root, MainMainHUD* hud) {
  UiNode bar = root.Child("BottomBar").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size({0, 236});
  bar.AddImage("", kPanel);
  // A strip 10 units high along the bar's top edge, registered with the HUD as an image to
  // recolour.
  hud->_iamgesToRecolor.push_back(bar.Child("State").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, 10}).AddImage());

  auto slot = [&](const char* name, int index, eng::Vector2 size, Color color, const char* key) {
    // Centres each button in one fifth of the bar, whatever the screen width: index 0 gives 0.1,
    // index 2 gives 0.5. At 1080 a fifth is 216 wide. The 220 wide middle button reaches slightly
    // beyond its own, which works because its neighbours are 196 wide: Journal ends at 422, Build
    // starts at 430.
    UiNode node = bar.Child(name).Anchors({(index + 0.5f) / 5, 0.5f}, {(index + 0.5f) / 5, 0.5f}).Position({0, -4}).Size(size);
    return FlatButton(node, color, key, index == 2 ? 52 : 40);
  };
  const Color plain(0.27f, 0.26f, 0.32f, 1);
  hud->_settingsButton = slot("Menu", 0, {196, 180}, plain, "MainHUD_Menu");
  hud->_journalButton = slot("Journal", 1, {196, 180}, plain, "MainHUD_Journal");
  hud->_buildButton = slot("Build", 2, {220, 196}, Color(0.24f, 0.7f, 0.35f, 1), "MainHUD_Build");
  hud->_heatMapsButton = slot("Maps", 3, {196, 180}, plain, "MainHUD_Maps");
  hud->_goToHomeButton = slot("Home", 4, {196, 180}, plain, "MainHUD_Home");

  // The bottom offset of 260 clears the 236 high bottom bar by 24. The HUD gets both the container
  // and the button inside it.
  UiNode road = root.Child("RoadButtons").Anchors({0, 0}, {0, 0}).Pivot({0, 0}).Position({24, 260}).Size({420, 116});
  hud->_roadButtons = road.object();
  hud->_roadLongerButton = FlatButton(road.Child("RoadLonger").Stretch(), Color(0.9f, 0.55f, 0.15f, 1), "MainHUD_RoadLonger");
}

// The panels a marker is moved out of: the profile block, the money counter, the side buttons, the tenant
// counter with its rows, the street-lengthening button and the bottom bar.
void KeepMarkersClear(UiNode root, UiNode dwellers, MainMainHUD* hud) {
  eng::Transform* top = root.object()->transform();
  // The panels are looked up by the child names given in the builders above, so a panel renamed
  // there must be renamed here as well. This also means that the builders have to run first.
  for (const char* name : {"Profile", "Money", "DailyReward", "Quests", "Rating", "RoadButtons", "BottomBar"})
    hud->_markerBlockers.emplace_back(eng::ui::AsRect(top->Find(name)));
  eng::Transform* block = dwellers.object()->transform();
  // The counter and its rows are registered one by one rather than as a single block. The list is
  // taken once, so children added to the block afterwards are not in it.
  for (int i = 0; i < block->childCount(); ++i) hud->_markerBlockers.emplace_back(eng::ui::AsRect(block->GetChild(i)));
}

// Template for the effect icon, handed to the HUD together with the "Effects" node as its parent;
// no icon is placed on the screen while the HUD is built.
eng::Template BuildLevelUpIcon() {
  return eng::ui::UiTemplate("BuildLevelUpIcon", [](UiNode root) {
    root.Size({110, 110});
    root.AddImage("UI/HUD/Disc", kGold);
    Label(root, "+1", 50, Color(0.3f, 0.16f, 0.02f, 1));
    root.Add<EffectBuildLevelUp>();
  });
}

void BuildMainHud(UiNode root) {
  root.Add<eng::ui::Canvas>()->SetSortingOrder(ui_sorting::kMainLayer);
  // The component is added before the builders run, since each of them stores its buttons, texts
  // and rectangles in its fields.
  auto* hud = root.Add<MainMainHUD>();
  // Created before the panels and stretched over the screen, so the markers come ahead of the
  // panels in child order; "Effects" is created last, after them.
  hud->_markersParent = root.Child("Markers").Stretch().rect();
  BuildProfile(root, hud);
  BuildMoney(root, hud);
  BuildSideButtons(root, hud);
  BuildBottomBar(root, hud);
  UiNode dwellers = BuildDwellersHud(root);
  BuildNewDayTicker(root);
  // Has to come after the panels and the tenant counter are built, because it searches for
  // existing children.
  KeepMarkersClear(root, dwellers, hud);
  UiNode effects = root.Child("Effects").Stretch();
  hud->_buildLevelUpEffectParent = effects.object()->transform();
  hud->_defaultBuildLevelUpEffect = BuildLevelUpIcon();
  hud->_conditions = Conditions();
  // A separate copy with the same values as the "Default" entry in the list; a change to one does
  // not reach the other.
  hud->_defaultCondition = Named("Default");
}
}  // namespace

eng::Template MainHudTemplate() { return eng::ui::UiTemplate("MainHUD", BuildMainHud); }
