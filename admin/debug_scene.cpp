/*
 * Builds one of three debug panels, chosen by name. A builder first creates an object holding the
 * tool components, then the canvas and panel, then rows of buttons whose callbacks work on those
 * components. The callbacks capture raw pointers, so the tools object has to live as long as the
 * buttons. A DebugPanelView on the canvas switches the pages and fills the status line from the
 * source a builder assigns to it. Layout is plain arithmetic: a block of buttons returns the y
 * where the next one may start.
 */
#include "admin/debug_scene.h"

#include <functional>
#include <utility>

#include "admin/action_debug.h"
#include "admin/admin_widgets.h"
#include "admin/cheat_menu.h"
#include "admin/data_save_debug.h"
#include "admin/debug_panel_view.h"
#include "admin/fps_locker.h"
#include "admin/loading_info.h"
#include "admin/multi_login.h"
#include "admin/player_restarter.h"
#include "admin/table_export.h"
#include "admin/tarvosa_server_test.h"
#include "admin/test_notifications.h"
#include "admin/thread_test.h"
#include "core/account/login_controller.h"
#include "engine/core/game_object.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_node.h"
#include "game/ads_controller.h"
#include "game/streets_controller.h"

namespace {
using admin_widgets::Place;
using eng::Color;
using eng::ui::UiNode;

// Above the game's windows and dialogs, so the panel can always be reached.
constexpr int kSortingOrder = 320;
// kColumns sets the button width, but Buttons wraps its rows at a literal 3, so the two have to
// change together.
constexpr float kWidth = 1040, kLeft = 20, kTop = 200, kColumns = 3, kButtonHeight = 64, kGap = 10;
// The 40 is a margin of 20 on each side: (1040 - 40 - 2 * 10) / 3 gives about 326.7 per button.
constexpr float kButtonWidth = (kWidth - 40 - (kColumns - 1) * kGap) / kColumns;

// One button: its caption and what a click runs.
struct Action {
  const char* label;
  std::function<void()> run;
};

// Buttons in rows of three from y down; the y below the last row.
float Buttons(const UiNode& page, float y, const std::vector<Action>& actions, Color color) {
  for (size_t i = 0; i < actions.size(); ++i) {
    // The remainder picks the column and the quotient the row: i = 4 lands in column 1 of row 1,
    // at x of about 356.7 and 74 below y.
    const float x = 20 + static_cast<float>(i % 3) * (kButtonWidth + kGap);
    const float top = y + static_cast<float>(i / 3) * (kButtonHeight + kGap);
    eng::ui::Button* button = admin_widgets::Button(page, actions[i].label, x, top, kButtonWidth, kButtonHeight, color);
    // The listener gets its own copy of the function, so the action list may be a temporary of the
    // caller.
    button->onClick.AddPersistentListener(actions[i].run);
  }
  // Rounds up, so a part-filled row counts as a whole one: 9 actions give 3 rows, 4 give 2 and
  // none gives 0. The returned y already includes the gap below the last row.
  const size_t rows = (actions.size() + 2) / 3;
  return y + static_cast<float>(rows) * (kButtonHeight + kGap);
}

// The canvas with the panel's toggle, the panel, its status line and its pages (tabs on top).
struct Panel {
  UiNode canvas;
  UiNode body;
  DebugPanelView* view = nullptr;
  std::vector<UiNode> pages;
};

// Lays out the parts that the three scenes share and returns the nodes, so the caller can fill the
// pages and give the view its data source. Page i belongs to pageNames[i], in the view's list as
// in the returned one.
Panel BuildPanel(const std::string& title, const std::vector<std::string>& pageNames, float height, bool open) {
  UiNode canvas = UiNode::CreateCanvas("DebugTools", kSortingOrder);
  auto* view = canvas.Add<DebugPanelView>();
  // The toggle sits on the canvas and not on the body, because hiding the body would otherwise
  // hide the button that brings it back.
  eng::ui::Button* toggle = admin_widgets::Button(canvas, "Debug", kLeft, kTop - 76, 180, 64, Color(0.75f, 0.3f, 0.2f, 1));
  toggle->onClick.AddPersistentListener([view] { view->TogglePanel(); });
  UiNode body = Place(canvas, "DebugPanel", kLeft, kTop, kWidth, height);
  body.AddImage("", Color(0.06f, 0.07f, 0.1f, 0.95f));
  view->_panel = body.object();
  admin_widgets::Label(body, title, 20, 10, 600, 44, 30, Color(1, 0.85f, 0.5f, 1));
  std::vector<UiNode> pages;
  for (size_t i = 0; i < pageNames.size(); ++i) {
    // Tabs are 195 apart from x = 640, so two fit the width of 1040: the second spans 835 to 1020,
    // and a third would run past the edge.
    eng::ui::Button* tab = admin_widgets::Button(body, pageNames[i], 640 + static_cast<float>(i) * 195, 10, 185, 48,
                                                 Color(0.3f, 0.32f, 0.4f, 1));
    // i is captured by value, so each tab keeps its own page number after the loop has moved on.
    tab->onClick.AddPersistentListener([view, i] { view->ShowPage(i); });
    // Pages share one area below the 70-high strip of title and tabs. Button positions inside a
    // page therefore count from that strip and not from the top of the panel.
    UiNode page = Place(body, pageNames[i] + "Page", 0, 70, kWidth, height - 70);
    view->_pages.emplace_back(page.object());
    pages.push_back(page);
  }
  // Placed on the body so that it stays visible whichever page is shown. It takes the bottom of
  // the panel: at height 1560 it runs from 1410 to 1550, which is 1340 to 1480 in page
  // coordinates, so buttons have to end above that.
  eng::ui::Text* status = admin_widgets::Label(body, "", 20, height - 150, kWidth - 40, 140, 24);
  status->SetAlignment(eng::ui::TextAnchor::UpperLeft);
  view->_status = status;
  // Has to follow the loop, since it acts only on pages already in the view's list; it leaves the
  // first one active.
  view->ShowPage(0);
  // Over the game it stays closed until its button opens it, so the game and its dialogs stay reachable.
  body.object()->SetActive(open);
  return Panel{canvas, body, view, std::move(pages)};
}

// Sets up the tools that run over the game: the action page first, then the cheat page with its
// extra tools.
void BuildActions() {
  auto* tools = eng::GameObject::Create("DebugComponents");
  ActionDebug* a = tools->AddComponent<ActionDebug>();
  a->_languages = eng::Localization::Languages();
  // Makes the view add the request queue to its status text.
  a->_displayRequestQueueInfo = true;
  // The template of the temporary colours.
  a->_materials = {eng::Material::Create("Custom/TeamColorBuildingShader", "DebugTemporary")};
  auto* restarter = tools->AddComponent<PlayerRestarter>();
  auto* fps = tools->AddComponent<FpsLocker>();
  auto* notifications = tools->AddComponent<TestNotifications>();
  auto* tables = tools->AddComponent<TableExport>();

  Panel panel = BuildPanel("Action panel", {"Actions", "Cheats"}, 1560, false);
  // Without this the view has no source and the status line stays empty.
  panel.view->_actions = a;
  // One colour for each group of buttons, so the groups can be told apart on a long page.
  const Color build(0.2f, 0.45f, 0.75f, 1), game(0.25f, 0.55f, 0.4f, 1), show(0.55f, 0.4f, 0.7f, 1), stress(0.7f, 0.35f, 0.3f, 1);
  float y = 0;
  // Each call starts where the last block ended. These 9 buttons fill 3 rows of 74, so y goes from
  // 0 to 222.
  y = Buttons(panel.pages[0], y, {{"DebugCurrentBuild", [a] { a->DebugCurrentBuild(); }}, {"BuildInfo", [a] { a->BuildInfo(); }},
                                  {"RaidInfo", [a] { a->RaidInfo(); }}, {"StreetSeq", [a] { a->StreetSeq(); }},
                                  {"RaidsCreate", [a] { a->RaidsCreate(); }}, {"RaidCancel", [a] { a->RaidCancel(); }},
                                  {"GetIndividualBuildInfo", [a] { a->GetIndividualBuildInfo(); }},
                                  {"EmitEffect", [a] { a->EmitEffect(); }}, {"Repaint", [a] { a->Repaint(); }}},
              build);
  // The extra kGap sets the groups apart: this one starts at 232, and its 12 buttons take 4 rows
  // and end at 528.
  y = Buttons(panel.pages[0], y + kGap,
              {{"LoginInfo", [a] { a->LoginInfo(); }}, {"DebugQuests", [a] { a->DebugQuests(); }},
               {"ResetTutorials", [a] { a->ResetTutorials(); }}, {"SetLevelOne", [a] { a->SetLevelOne(); }},
               {"SetBalance", [a] { a->SetBalance(); }}, {"SetMoney", [a] { a->SetMoney(); }},
               {"FakeBuyOutline", [a] { a->FakeBuyOutline(); }}, {"AttackAll", [a] { a->AttackAll(); }},
               {"RemoveAllMyBuildings", [a] { a->RemoveAllMyBuildings(); }}, {"GetLog", [a] { a->GetLog(); }},
               {"Racket", [a] { a->Racket(); }}, {"GetRacketList", [a] { a->GetRacketList(); }}},
              game);
  // 21 buttons in 7 rows, from 538 to 1056. Adding a button to a full last row moves the group
  // below down by 74.
  y = Buttons(panel.pages[0], y + kGap,
              {{"ShowMainHud", [a] { a->ShowMainHud(); }}, {"GoToTutorStore", [a] { a->GoToTutorStore(); }},
               {"MafiaMainHUD", [a] { a->MafiaMainHUD(); }}, {"ShowBank", [a] { a->ShowBank(); }},
               {"ShowVictimLose", [a] { a->ShowVictimLose(); }}, {"ShowReport", [a] { a->ShowReport(); }},
               {"ForceLevelWindow", [a] { a->ForceLevelWindow(); }}, {"SetLanguage", [a] { a->SetLanguage(); }},
               {"OnExperienceChanged", [a] { a->OnExperienceChanged(); }}, {"OnLevelChanged", [a] { a->OnLevelChanged(); }},
               {"OnRatingChanged", [a] { a->OnRatingChanged(); }}, {"OnRewardsChanged", [a] { a->OnRewardsChanged(); }},
               {"OnquestComplete", [a] { a->OnquestComplete(); }}, {"DebugArk", [a] { a->DebugArk(); }},
               {"EmissionOff", [a] { a->EmissionOff(); }}, {"EmissionOn", [a] { a->EmissionOn(); }},
               {"SetTemporaly", [a] { a->SetTemporaly(); }}, {"UnsetTemporaly", [a] { a->UnsetTemporaly(); }},
               {"GoRoundDebug", [a] { a->GoRoundDebug(); }}, {"GoRoundLate", [a] { a->GoRoundLate(); }},
               {"DebugAllMarkers", [a] { a->DebugAllMarkers(); }}},
              show);
  // The two Deserialize buttons only set a flag on the component, while the other two call it
  // directly. The block starts at 1066 and its two rows of buttons end at 1204, above the status
  // line at 1340.
  Buttons(panel.pages[0], y + kGap,
          {{"DeserializeDefaultStress", [a] { a->_defTest = true; }}, {"DeserializeThreadStress", [a] { a->_threadTest = true; }},
           {"ManualCrash", [a] { a->ManualCrash(); }}, {"MemoryStress", [a] { a->MemoryStress(); }}},
          stress);

  // The cheat menu: its info line and its cheat buttons (hidden until "ShowHide").
  UiNode cheats = panel.pages[1];
  eng::ui::Text* info = admin_widgets::Label(cheats, "", 20, 0, kWidth - 40, 44, 24, Color(0.7f, 0.9f, 1, 1));
  // A container of its own keeps these buttons apart from "ShowHide", which has to stay visible
  // while they are hidden.
  UiNode cheatButtons = Place(cheats, "CheatButtons", 0, 60, kWidth, 160);
  // Sits on the page's own object, so switching to or from the page also enables or disables the
  // menu.
  auto* menu = cheats.object()->AddComponent<CheatMenu>();
  menu->_infoText = info;
  float cy = Buttons(cheats, 60, {{"ShowHide", [menu] { menu->ShowHide(); }}}, game);
  // The 74 counts from the container's top at 60, so the row appears at 134 on the page, just
  // under "ShowHide". The buttons have to exist before the loop below collects the container's
  // children for the menu.
  Buttons(cheatButtons, 74, {{"UnlockAll", [menu] { menu->UnlockAll(); }}, {"AddLevel", [menu] { menu->AddLevel(); }},
                             {"FlipHumand", [menu] { menu->FlipHumand(); }}},
          game);
  // The page is hidden: the menu's enable, when the page shows, hides the cheat buttons.
  for (eng::Transform* child : cheatButtons.object()->transform()->children()) menu->_cheatButtons.emplace_back(child->gameObject());
  // Moves cy from 134 to 298, past the cheat container, which ends at 220.
  cy += kButtonHeight + 2 * kGap + 80;
  auto* loading = tools->AddComponent<LoadingInfo>();
  loading->_textArea = admin_widgets::Label(cheats, "", 20, cy, kWidth - 40, 44, 24);
  // Starts at 352, below the 44-high loading text. The last two buttons capture nothing: they read
  // the user id and the streets response at the click, so they use the values of that moment and
  // not those from when the panel was built.
  Buttons(cheats, cy + 54,
          {{"NextModeDebug", [fps] { fps->NextModeDebug(); }}, {"RestartScene", [restarter] { restarter->RestartScene(); }},
           {"ChangePlayer", [restarter] { restarter->ChangePlayer(); }},
           {"ChangePlayerOld", [restarter] { restarter->ChangePlayerOld(); }},
           {"CreateNotification", [notifications] { notifications->CreateNotification(); }},
           {"ReadFile", [tables] { tables->ReadFile(); }}, {"CreateFileCSV", [tables] { tables->CreateFileCSV(); }},
           {"TestReward", [] { AdsController::TestReward(LoginController::GetUserId()); }},
           {"DebugMultyAccount", [] { StreetsController::DebugMultyAccount(StreetsController::StreetsResponse); }}},
          show);
}

// Its panel starts open, unlike the action panel, since no game lies under it.
void BuildAccounts() {
  auto* tools = eng::GameObject::Create("DebugComponents");
  MultiLogin* accounts = tools->AddComponent<MultiLogin>();
  // Loads the stored accounts before the view is given them.
  accounts->LoadContainer();
  tools->AddComponent<TarvosaServerTest>();
  Panel panel = BuildPanel("Test accounts", {"Accounts"}, 1100, true);
  panel.view->_accounts = accounts;
  UiNode page = panel.pages[0];
  // Three fields with gaps of 10 between margins of 20: 980 / 3 is about 326.7 each.
  const float fieldWidth = (kWidth - 60) / 3;
  const char* captions[] = {"Label", "Login", "Password"};
  for (int i = 0; i < 3; ++i) {
    eng::ui::InputField* field = admin_widgets::Field(page, captions[i], 20 + static_cast<float>(i) * (fieldWidth + 10), 0, fieldWidth);
    // The number of the field decides which part of the account an edit changes, so the captions
    // and these three cases have to keep the same order.
    field->onEndEdit.AddPersistentListener([accounts, i](const std::string& text) {
      if (i == 0) accounts->ChangeLabel(text);
      if (i == 1) accounts->ChangeLogin(text);
      if (i == 2) accounts->ChangePass(text);
    });
  }
  // "Previous" and "Next" share one method and differ only in the step, -1 or 1.
  Buttons(page, 90,
          {{"AddField", [accounts] { accounts->AddField(); }}, {"Previous", [accounts] { accounts->ChangeIndex(-1); }},
           {"Next", [accounts] { accounts->ChangeIndex(1); }}, {"RemoveField", [accounts] { accounts->RemoveField(); }},
           {"RemoveAll", [accounts] { accounts->RemoveAll(); }}, {"LoadContainer", [accounts] { accounts->LoadContainer(); }}},
          Color(0.25f, 0.55f, 0.4f, 1));
}

// The view gets no source here, so its status line stays empty. ThreadTest has no button in this
// panel.
void BuildStorage() {
  auto* tools = eng::GameObject::Create("DebugComponents");
  DataSaveDebug* storage = tools->AddComponent<DataSaveDebug>();
  ThreadTest* threads = tools->AddComponent<ThreadTest>();
  // A template whose build function adds nothing to the object.
  threads->templateObject = eng::Template{"ThreadPoint", [](eng::GameObject&) {}, {}};
  Panel panel = BuildPanel("Storage test", {"Storage"}, 700, true);
  Buttons(panel.pages[0], 0,
          {{"Save", [storage] { storage->Save(); }}, {"Load", [storage] { storage->Load(); }},
           {"Clear", [storage] { storage->Clear(); }}, {"Contains", [storage] { storage->Contains(); }},
           {"Dbh", [storage] { storage->Dbh(); }}, {"wtf", [storage] { storage->wtf(); }}},
          Color(0.2f, 0.45f, 0.75f, 1));
}
}  // namespace

const std::vector<std::string>& DebugScene::Names() {
  // Built on the first call and kept, so the returned reference stays valid for callers.
  static const std::vector<std::string> names{"actions", "accounts", "storage"};
  return names;
}

bool DebugScene::Known(const std::string& name) {
  // The match is exact, case included: "Actions" is not known.
  for (const std::string& known : Names())
    if (known == name) return true;
  return false;
}

bool DebugScene::WithGame(const std::string& name) { return name == "actions"; }

// A name that matches none of the three builds nothing and reports nothing; Known tells
// beforehand.
void DebugScene::Build(const std::string& name) {
  if (name == "actions") BuildActions();
  if (name == "accounts") BuildAccounts();
  if (name == "storage") BuildStorage();
}
