/*
 * Requests a thirty-day summary on Show and turns the reply into a latest-period block and a set
 * of period rows. Fill replaces the rows of the previous reply, and a coroutine started by Show
 * switches the layout group off and on over the following frames. The advert button's listener is
 * added in Show and removed in Hide.
 */
#include "screens/second_expanded_graph_ui.h"

#include "core/ui/main_layer_controller.h"
#include "core/ui/swipe_hider.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/json/json_write.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "screens/diagram_default_unit.h"
#include "screens/diagram_main_unit.h"
#include "screens/main_journal_hud.h"
#include "screens/spawned_rows.h"

void SecondExpandedGraphUI::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  if (_swiper) {
    _swiper->OnPressed.RemoveAll();
    _swiper->OnPressed.Add([this] { Hide(); });
  }
  if (_adsWatchButton) {
    _adsWatchButton->gameObject()->SetActive(true);
    _adsWatchButton->onClick.AddListener([this] { ShowAds(); });
  }
  Instance = this;
  eng::Handle<SecondExpandedGraphUI> self(this);
  UserLogController::GetSummarise(
      [self](const UserLogController::SummariseResponse& reply) {
        if (self) self->Fill(reply);
      },
      {}, 30);
  StartCoroutine(RelayoutProcess());
}

void SecondExpandedGraphUI::Hide(Callback onDone) {
  if (_adsWatchButton) _adsWatchButton->onClick.RemoveAllListeners();
  if (Instance.get() == this) Instance = nullptr;
  AbstractWindow::Hide(std::move(onDone));
}

void SecondExpandedGraphUI::ShowAds() {
  eng::Handle<SecondExpandedGraphUI> self(this);
  MainJournalHUD::ShowAds([self] {
    // The panel may be gone when the advert callback runs; the main HUD is shown either way.
    if (self) self->Hide();
    MainLayerController::ShowWindow("MainHUD");
  });
}

void SecondExpandedGraphUI::Fill(const UserLogController::SummariseResponse& reply) {
  eng::Log::Debug(eng::json::Write(reply));
  // An empty reply leaves the current rows in place, and it must return here because last would
  // otherwise be -1 and be used as an index.
  if (reply.data.empty()) return;
  spawned_rows::DestroyAll(_diagramUnits);
  const int last = static_cast<int>(reply.data.size()) - 1;
  if (_defaultDiagramUnit) _defaultDiagramUnit->Init(last, reply.data[static_cast<size_t>(last)]);
  // Each period only when the one before it was taken; the month spans all days past today.
  std::vector<int> periods{1};
  // With 30 entries last is 29, giving periods 1, 7, 14, 21 and 29. With 10 entries last is 9, so
  // the loop stops at 14 and leaves 1 and 7.
  for (int span : {7, 14, 21, 28}) {
    if (last < span) break;
    periods.push_back(span == 28 ? last : span);
  }
  for (int days : periods) {
    if (auto* row = spawned_rows::Spawn<DiagramMainUnit>(_historyDefaultUnit, _historyParent)) {
      row->Init(days);
      _diagramUnits.emplace_back(row);
    }
  }
}

// The group stays disabled for one frame between the two switches; enabling it again makes it lay
// out its children afresh.
eng::Task SecondExpandedGraphUI::RelayoutProcess() {
  co_await eng::NextFrame();
  if (_vertGroup) _vertGroup->SetEnabled(false);
  co_await eng::NextFrame();
  if (_vertGroup) _vertGroup->SetEnabled(true);
}
