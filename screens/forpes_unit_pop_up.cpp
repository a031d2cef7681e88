/*
 * Writes one rating row and binds its button. A click first hides the board and moves the camera
 * from the hide callback.
 */
#include "screens/forpes_unit_pop_up.h"

#include "core/account/login_controller.h"
#include "engine/text/rich_text_escape.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/pop_up_leader_board.h"
#include "world/cam_mover.h"
#include "world/team_color_controller.h"

void ForpesUnitPopUp::Init(const std::string& place, const std::string& playerName, const std::string& score,
                           const std::string& userId, PopUpLeaderBoard* popUpLeaderBoard) {
  if (_placeTextArea) _placeTextArea->SetText(place);
  // Escaping keeps markup typed into a name from being read as rich text tags.
  if (_nameTextArea) _nameTextArea->SetText(eng::EscapeRichText(playerName));
  if (_scoreTextArea) _scoreTextArea->SetText(score);
  if (_teamColorImage && userId == LoginController::GetUserId()) {
    _teamColorImage->SetColor(TeamColorController::GetColorByOwnerId(userId));
    _teamColorImage->SetEnabled(true);
  }
  if (!_goToStreetButton) return;
  // Drops the listener of an earlier Init, which would lead to the previous player's street.
  _goToStreetButton->onClick.RemoveAllListeners();
  // The listener holds a handle, so a click after the board is destroyed does nothing.
  eng::Handle<PopUpLeaderBoard> board(popUpLeaderBoard);
  _goToStreetButton->onClick.AddListener([board, userId] {
    if (!board) return;
    board->Hide([userId] {
      if (CamMover::Instance) CamMover::Instance->GoToStreet(userId);
    });
  });
}
