/*
 * Opens the journal window, wires its buttons afresh and asks for a log summary, whose net total
 * is written when the reply comes. The buttons lead to second-layer windows or, through ShowAds,
 * to a question that starts a rewarded video. Both the swipe and the advert end in BackToMainHud.
 * Instance points at the window from Show until Hide.
 */
#include "screens/main_journal_hud.h"

#include <cstdio>
#include <cstdlib>

#include "core/account/settings_controller.h"
#include "core/services/analytics_manager.h"
#include "core/services/rewarded.h"
#include "core/ui/main_layer_controller.h"
#include "core/ui/second_layer_controller.h"
#include "core/ui/swipe_hider.h"
#include "core/ui/yes_no_dialog.h"
#include "core/util/colors.h"
#include "core/util/extentions.h"
#include "core/util/symbols.h"
#include "engine/core/game_object.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads_controller.h"
#include "screens/journal_categories.h"

void MainJournalHUD::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  Instance = this;
  if (_swipeHider) {
    _swipeHider->OnPressed.RemoveAll();
    _swipeHider->OnPressed.Add(BackToMainHud);
  }
  if (_moreInfoButton) {
    _moreInfoButton->onClick.RemoveAllListeners();
    _moreInfoButton->onClick.AddListener([] { SecondLayerController::ShowWindow("ExpandedJournalUI"); });
  }
  if (_eventsButton) {
    _eventsButton->onClick.RemoveAllListeners();
    _eventsButton->onClick.AddListener([] { SecondLayerController::ShowWindow("Events"); });
  }
  if (_adsButton) {
    _adsButton->gameObject()->SetActive(true);
    _adsButton->onClick.RemoveAllListeners();
    _adsButton->onClick.AddListener([] { ShowAds(BackToMainHud); });
  }
  eng::Handle<MainJournalHUD> self(this);
  UserLogController::GetSummarise(
      [self](const UserLogController::SummariseResponse& reply) {
        // The reply can come after the window is gone, so the handle is tested before its fields.
        // The first record may be read only once the list is known not to be empty; otherwise the
        // text stays as it was.
        if (!self || reply.data.empty() || !self->_totalIncomeTextArea) return;
        self->_totalIncomeTextArea->SetText(TotalText(journal_categories::NetTotal(reply.data[0])));
      },
      {}, 1);
  AnalyticsManager::SendSimpleEvent("Graphs_Opened");
}

void MainJournalHUD::Hide(Callback onDone) {
  // Cleared only while it still points here, so a window shown later keeps its own entry.
  if (Instance.get() == this) Instance = nullptr;
  AbstractWindow::Hide(std::move(onDone));
}

void MainJournalHUD::BackToMainHud() { MainLayerController::ShowWindow("MainHUD"); }

std::string MainJournalHUD::TotalText(int64_t total) {
  char amount[32];
  // The sign is added separately, so the digits come from the absolute value: -40 gives "-
  // $40.00". Nineteen digits, ".00" and the terminator take 23 of the 32 bytes.
  std::snprintf(amount, sizeof amount, "%lld.00", static_cast<long long>(std::llabs(total)));
  return std::string(total > 0 ? "+" : "-") + " $" + amount;
}

void MainJournalHUD::ShowAds(Callback onDone) {
  const std::string description =
      eng::Localization::Get("YesNoDialog_ShowAds", Extentions::Space(SettingsController::GetAdPrice(), false),
                             Symbols::Get(Symbols::SymbolType::tarv));
  // The button actions are built before the dialog exists, so they share this holder, which is
  // filled when Show returns. A plain handle captured by value would stay empty in them.
  auto dialog = std::make_shared<eng::Handle<YesNoDialog>>();
  YesNoDialog::ActionButtonParams watch(
      Symbols::Get(Symbols::SymbolType::ad) + eng::Localization::Get("YesNoDialog_WatchAd"),
      [dialog, onDone] {
        AdsController::ShowAds(
            "fixed",
            [dialog, onDone](const AdsController::Response& response) {
              // The video needs the id from this reply, so it is started here and not at the
              // click.
              Rewarded::ShowRewardedVideo(response.data._id);
              if (*dialog) (*dialog)->Hide();
              if (onDone) onDone();
            },
            {});
      },
      false, Colors::green());
  *dialog = YesNoDialog::Show(YesNoDialog::DialogType::Dialog, description, {}, std::nullopt, watch, std::nullopt,
                              "UI/YesNoDialog", [dialog] {
                                if (*dialog) (*dialog)->Hide();
                              });
}
