/*
 * Fills the resource registry with the game's interface templates. Each entry calls a function
 * that returns an eng::Template and stores the result under a path, which is the key other code
 * uses to ask for that window. The marker templates are registered by a function of their own, and
 * the marker pass is installed at the very end. A new window needs its template function and an
 * entry here, under the exact path its caller uses.
 */
#include "app/templates/ui_templates.h"

#include "hud/marker_pass.h"

// Every template function is called right here, as an argument of its entry, so whatever those
// functions need has to be ready before this call. It should also run before any code looks up one
// of these paths.
void RegisterUiTemplates() {
  eng::Resources::Register("UI/YesNoDialog", YesNoDialogTemplate());
  eng::Resources::Register("UI/Waiter", WaiterTemplate());
  eng::Resources::Register("UI/SplashScreen", SplashScreenTemplate());
  eng::Resources::Register("UI/PolicySign", PolicySignTemplate());
  // A path is matched as text, so its spelling is part of the contract. Correcting it here alone
  // would leave code that asks for the old spelling without a template. The same goes for the
  // other unusual spellings further down.
  eng::Resources::Register("UI/LastBankroupt", LastBankrouptTemplate());
  eng::Resources::Register("UI/CheckReportDialog", CheckReportDialogTemplate());
  eng::Resources::Register("UI/LevelUpMessage", LevelUpMessageTemplate());
  // The two advert entries are filed under "Adverts/" and not under "UI/" like the rest.
  eng::Resources::Register("Adverts/RewardedVideo", AdvertVideoTemplate());
  eng::Resources::Register("Adverts/Banner", AdvertBannerTemplate());
  eng::Resources::Register("UI/MainHUD", MainHudTemplate());
  eng::Resources::Register("UI/QuestUI", QuestUiTemplate());
  eng::Resources::Register("UI/BuildingHUD", BuildingHudTemplate());
  eng::Resources::Register("UI/PurchasePopUp", PurchasePopUpTemplate());
  eng::Resources::Register("UI/CustomPerkPrice", CustomPerkPriceTemplate());
  eng::Resources::Register("UI/PerkingHUD", PerkingHudTemplate());
  eng::Resources::Register("UI/NeighbourBuildingInfo", NeighbourBuildingTemplate());
  eng::Resources::Register("UI/InformationMaps", InformationMapsTemplate());
  eng::Resources::Register("UI/BankDialog", BankDialogTemplate());
  eng::Resources::Register("UI/MafiaDialog", MafiaDialogTemplate());
  eng::Resources::Register("UI/LockedActionPopUp", LockedActionPopUpTemplate());
  eng::Resources::Register("UI/PerkingUI", PerkingUiTemplate());
  // The four trade dialogs. Their functions drop words from the path, for example
  // PurchaseSuccessTemplate for "UI/PurchaseSuccessPopUp", so search by path and not by function
  // name.
  eng::Resources::Register("UI/PurchaseDialog", PurchaseDialogTemplate());
  eng::Resources::Register("UI/PurchaseSuccessPopUp", PurchaseSuccessTemplate());
  eng::Resources::Register("UI/SellingDialog", SellingDialogTemplate());
  eng::Resources::Register("UI/CreateAllianceDialog", CreateAllianceDialogTemplate());
  eng::Resources::Register("UI/ChangeNamePopUp", ChangeNamePopUpTemplate());
  eng::Resources::Register("UI/ProfilePicChangeDialog", ProfilePicChangeDialogTemplate());
  eng::Resources::Register("UI/ColorPickingDialog", ColorPickingDialogTemplate());
  eng::Resources::Register("UI/RaidAttackerIntro", RaidAttackerIntroTemplate());
  eng::Resources::Register("UI/RaidAttackerLosing", RaidAttackerLosingTemplate());
  // In the rent entries path and function name differ even more, as with RentOwnerTemplate for
  // "UI/ExpandedRentOwner", so the pairing can be read only from these lines.
  eng::Resources::Register("UI/ExpandedRentOwner", RentOwnerTemplate());
  eng::Resources::Register("UI/PopUpChangeRentPriceDialog", RentPriceTemplate());
  eng::Resources::Register("UI/ExpandedRentClient", RentClientTemplate());
  eng::Resources::Register("UI/RentClientCongratulation", RentCongratulationTemplate());
  eng::Resources::Register("UI/RentClientDeconstruction", RentDeconstructionTemplate());
  eng::Resources::Register("UI/RentContract", RentContractTemplate());
  eng::Resources::Register("UI/PoUpLease", LeaseTemplate());
  eng::Resources::Register("UI/PopUpLeaseOwner", LeaseOwnerTemplate());
  eng::Resources::Register("UI/PopUpRentInputRequests", RentInputRequestsTemplate());
  eng::Resources::Register("UI/RaidAttackerMain", RaidAttackerMainTemplate());
  eng::Resources::Register("UI/RaidAttackerCongratulation", RaidAttackerCongratulationTemplate());
  eng::Resources::Register("UI/RaidVictimMain", RaidVictimMainTemplate());
  eng::Resources::Register("UI/RaidVictimLosing", RaidVictimLosingTemplate());
  eng::Resources::Register("UI/MafiaMainHUD", MafiaMainHudTemplate());
  eng::Resources::Register("UI/FortuneWheel", FortuneWheelTemplate());
  eng::Resources::Register("UI/BankMainHUD", BankMainHudTemplate());
  eng::Resources::Register("UI/BankNewDepositHUD", BankNewDepositHudTemplate());
  eng::Resources::Register("UI/BankDepositAmountPopUp", BankDepositAmountPopUpTemplate());
  // The three tutorial overlays and the tutorial's main HUD. The HUD's path has "Main" twice while
  // its function has it once.
  eng::Resources::Register("UI/TutorPopUpCurator", TutorPopUpCuratorTemplate());
  eng::Resources::Register("UI/TutorPopUpGesture", TutorPopUpGestureTemplate());
  eng::Resources::Register("UI/TutorPopUpMask", TutorPopUpMaskTemplate());
  eng::Resources::Register("UI/TutorMainMainHUD", TutorMainHudTemplate());
  eng::Resources::Register("UI/IntroSeq", IntroSeqTemplate());
  eng::Resources::Register("UI/DailyRewardDialog", DailyRewardDialogTemplate());
  eng::Resources::Register("UI/ExpandedProfileContainer", ExpandedProfileTemplate());
  eng::Resources::Register("UI/LeaderBoard", LeaderBoardTemplate());
  eng::Resources::Register("UI/MenuUI", MenuTemplate());
  eng::Resources::Register("UI/SettingsUI", SettingsTemplate());
  eng::Resources::Register("UI/PremiumShop", ShopTemplate());
  eng::Resources::Register("UI/JournalHUD", JournalHudTemplate());
  eng::Resources::Register("UI/ExpandedJournalUI", ExpandedJournalTemplate());
  eng::Resources::Register("UI/Events", EventsTemplate());
  // Registering only makes the template available by path. It doesn't open the window.
  eng::Resources::Register("UI/StatisticsGraphs", StatisticsGraphsTemplate());
  eng::Resources::Register("UI/AwardMoney_YesNoDialog", AwardMoneyTemplate());
  eng::Resources::Register("UI/SurvivalOfferingDialog", SurvivalOfferingTemplate());
  eng::Resources::Register("UI/BoostBuildingDialog", BoostBuildingTemplate());
  // The markers over the city and the HUD's services that spawn them.
  RegisterMarkerTemplates();
  // Comes after all the registrations, so the markers' templates are already in place when the
  // pass starts to work.
  MarkerPass::Install();
}
