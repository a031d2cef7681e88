/*
 * Shows the rating reward and claims it with one button. Init writes the description at once with
 * the place token it has, and again when the leaderboard reply brings the real place. The claim
 * does not wait for that reply.
 */
#include "screens/pop_up_award_money.h"

#include "ambience/shared_sound_controller.h"
#include "core/account/reward_claims.h"
#include "core/util/extentions.h"
#include "core/util/symbols.h"
#include "engine/core/log.h"
#include "engine/text/localization.h"
#include "engine/text/string_format.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/leaderboard_controller.h"

void PopUpAwardMoney::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  Instance = this;
}

void PopUpAwardMoney::Hide(Callback onDone) {
  if (Instance.get() == this) Instance = nullptr;
  AbstractWindow::Hide(std::move(onDone));
}

void PopUpAwardMoney::Init(const LoginController::Response::Data::Reward& reward) {
  eng::Handle<PopUpAwardMoney> self(this);
  LeaderboardController::GetLeaderboard(
      [self](const LeaderboardController::Response& board) {
        if (!self) return;
        const int place = board.data.PlaceOf(LoginController::LoginResponse.data.login);
        // Place 0 is not shown: the place text and the token keep what they had, such as the
        // template's default.
        if (place == 0) return;
        if (self->_placeTextArea) self->_placeTextArea->SetText(std::to_string(place));
        self->_placeToken = std::to_string(place);
        self->UpdateDescription();
      },
      {});
  _revardToken = Extentions::Space(std::to_string(reward.amount)) + Symbols::Get(Symbols::SymbolType::tarv);
  UpdateDescription();

  if (!_getAwardButton) return;
  _getAwardButton->onClick.RemoveAllListeners();
  // The id is copied because the click can come after the reward reference has ended.
  const std::string rewardId = reward._id;
  _getAwardButton->onClick.AddListener([this, rewardId] {
    // Both handlers only log and hold no window, so the pop-up can hide right away without waiting
    // for the server's answer.
    RewardClaims::Claim(rewardId, [] { eng::Log::Info("Reward success"); }, [] { eng::Log::Warning("Reward failure"); });
    Hide();
    SharedSoundController::Play("QuestDone");
  });
}

void PopUpAwardMoney::UpdateDescription() {
  if (_descriptionTextArea)
    _descriptionTextArea->SetText(eng::Format(eng::Localization::Get(kDescriptionKey), _placeToken, _revardToken));
}
