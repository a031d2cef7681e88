/*
 * Runs two tasks side by side: MainProcess leads the player from a message to the quest window and
 * its first card, while CheckIsAllGood watches which windows are open. Either can end the run, and
 * ending it stops the other. The saved step guards the quest gift against being repeated.
 */
#include "tutorial/quests_tutorial.h"

#include <memory>

#include "core/util/extentions.h"
#include "core/util/permissions.h"
#include "engine/core/game_object.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "hud/main_main_hud.h"
#include "screens/pop_up_level_up.h"
#include "tutorial/counting_quests.h"
#include "tutorial/daily_quest_controller.h"
#include "tutorial/hand_points.h"
#include "tutorial/helper_controller.h"
#include "tutorial/open_window.h"
#include "tutorial/quest_unit.h"
#include "tutorial/second_quest_ui.h"
#include "tutorial/tutor_pop_up_mask.h"

bool QuestsTutorial::CanStart() {
  return Permissions::HavePermission(PermissionType::Quests) && !IsIComplete() && !AbstractWindow::ExtainsType<MainMainHUD>();
}

void QuestsTutorial::StartTutorialProcess(Callback, Callback) {
  AddCoroutine(CheckIsAllGood());
  AddCoroutine(MainProcess());
}

void QuestsTutorial::OnKillProcess() {
  // ShowMask leaves the mask open when it ends, so stopping the tasks would not remove it.
  if (TutorPopUpMask* mask = OpenWindow<TutorPopUpMask>()) mask->Hide();
}

eng::Task QuestsTutorial::MainProcess() {
  co_await eng::WaitForSeconds(3);
  while (AbstractWindow::ContainsType<PopUpLevelUp>()) co_await eng::NextFrame();
  co_await CuratorMessage(eng::Localization::Get("tutorial_18_1_curator_value"), {0, 110, 0},
                          TutorPopUpCurator::CuratorType::Type_2, 0.5f,
                          eng::Localization::Get("tutorial_18_1_curator_buttonLabel"));
  // A run resumed at step 1 skips this, so the quest is not replaced by a fresh one. The step is
  // saved after the quest is placed; a run cut off in between places it again.
  if (GetStep() == 0) {
    auto quest = std::make_unique<BuildingQuest>(kQuestTarget, AbstractQuest::QuestType::Building, true);
    // QuestUnit hides the reroll button for such a quest, so the player cannot swap it away from
    // the card.
    quest->Rerollable = false;
    if (DailyQuestController::Instance) DailyQuestController::Instance->SetQuestManually(std::move(quest), 0);
    co_await SaveStep(1);
  }
  if (!MainMainHUD::Instance) {
    KillProcess();
    co_return;
  }
  eng::Handle<eng::ui::Button> questsButton(MainMainHUD::Instance->GetQuestsButton());
  while (!AbstractWindow::ContainsType<SecondQuestUI>() && questsButton) {
    PointHandAt(questsButton->gameObject());
    co_await eng::NextFrame();
  }
  // Saved before the card is explained, so closing the quest window early does not bring the
  // scenario back.
  co_await SaveStep(kLastStep);
  if (!AbstractWindow::ContainsType<SecondQuestUI>()) {
    KillProcess();
    co_return;
  }
  // Looked up afresh on each call, since the window may be open before its cards exist and
  // rebuilds them after a reroll.
  auto firstCard = [] { return SecondQuestUI::Instance ? SecondQuestUI::Instance->GetUnit(0) : nullptr; };
  while (SecondQuestUI::Instance && !firstCard()) co_await eng::NextFrame();
  if (QuestUnit* card = firstCard())
    co_await ShowMask(dynamic_cast<eng::ui::RectTransform*>(card->transform()), false, true);
  while (AbstractWindow::ContainsType<SecondQuestUI>()) {
    if (QuestUnit* card = firstCard(); card && card->GetHelpButton())
      HelperController::SetHandPosition(Extentions::TrueCenter(card->GetHelpButton()), false,
                                        HelperController::Gesture::tap);
    co_await eng::NextFrame();
  }
  Succeed();
}

// After two seconds of grace, a window outside the list saves the last step before the kill, so
// the scenario does not start again.
eng::Task QuestsTutorial::CheckIsAllGood() {
  co_await eng::WaitForSeconds(2);
  while (!AbstractWindow::ExtainsType<TutorPopUpCurator, MainMainHUD, PopUpLevelUp, SecondQuestUI, TutorPopUpMask>())
    co_await eng::NextFrame();
  co_await SaveStep(kLastStep);
  KillProcess();
}
