/*
 * Declares the window templates' factory functions, their two registration calls and the canvas
 * order of each template family. A build function puts one of these orders on its root canvas, and
 * that order, not the time of creation, decides what covers what. The gaps between the values
 * leave room for canvases in between: the tutorial skip button uses kDialog - 10, which is 290 and
 * falls between kPopUp and kDialog.
 */
#pragma once
// The game's window templates, registered in the resource catalogue under their "UI/..." paths.
#include "engine/core/resources.h"

// Canvas sorting orders of the template families: later families draw over earlier ones.
namespace ui_sorting {
constexpr int kBanner = 90;
constexpr int kMainLayer = 100;
constexpr int kSecondLayer = 150;
constexpr int kPopUp = 250;
constexpr int kDialog = 300;
constexpr int kAdvert = 350;
// The highest of these orders, so the waiter's blocker lies over dialogs and adverts too and
// catches taps meant for them. A new family has to stay below it, or its buttons could be tapped
// while a reply is awaited.
constexpr int kWaiter = 400;
}  // namespace ui_sorting

void RegisterUiTemplates();
// The screen-space marker templates under "ScreenSpaceMarkers/".
void RegisterMarkerTemplates();

// A factory returns its template by value. WaiterTemplate and YesNoDialogTemplate pair a name with
// a build function through UiTemplate; the build function gets the root node, sets the canvas
// order and adds the window's component before the child nodes.
eng::Template YesNoDialogTemplate();
eng::Template WaiterTemplate();
eng::Template SplashScreenTemplate();
eng::Template PolicySignTemplate();
eng::Template LastBankrouptTemplate();
eng::Template CheckReportDialogTemplate();
eng::Template LevelUpMessageTemplate();
eng::Template AdvertVideoTemplate();
eng::Template AdvertBannerTemplate();
eng::Template MainHudTemplate();
eng::Template QuestUiTemplate();
eng::Template BuildingHudTemplate();
eng::Template PurchasePopUpTemplate();
eng::Template MenuTemplate();
eng::Template SettingsTemplate();
eng::Template ShopTemplate();
eng::Template CustomPerkPriceTemplate();
eng::Template PerkingHudTemplate();
eng::Template NeighbourBuildingTemplate();
eng::Template InformationMapsTemplate();
eng::Template BankDialogTemplate();
eng::Template MafiaDialogTemplate();
eng::Template LockedActionPopUpTemplate();
eng::Template PerkingUiTemplate();
eng::Template PurchaseDialogTemplate();
eng::Template PurchaseSuccessTemplate();
eng::Template SellingDialogTemplate();
eng::Template CreateAllianceDialogTemplate();
eng::Template ChangeNamePopUpTemplate();
eng::Template ProfilePicChangeDialogTemplate();
eng::Template ColorPickingDialogTemplate();
eng::Template RaidAttackerIntroTemplate();
eng::Template RaidAttackerLosingTemplate();
eng::Template RentOwnerTemplate();
eng::Template RentPriceTemplate();
eng::Template RentClientTemplate();
eng::Template RentCongratulationTemplate();
eng::Template RentDeconstructionTemplate();
eng::Template RentContractTemplate();
eng::Template LeaseTemplate();
eng::Template LeaseOwnerTemplate();
eng::Template RentInputRequestsTemplate();
eng::Template RaidAttackerMainTemplate();
eng::Template RaidAttackerCongratulationTemplate();
eng::Template RaidVictimMainTemplate();
eng::Template RaidVictimLosingTemplate();
eng::Template MafiaMainHudTemplate();
eng::Template FortuneWheelTemplate();
eng::Template BankMainHudTemplate();
eng::Template BankNewDepositHudTemplate();
eng::Template BankDepositAmountPopUpTemplate();
eng::Template TutorPopUpCuratorTemplate();
eng::Template TutorPopUpGestureTemplate();
eng::Template TutorPopUpMaskTemplate();
eng::Template TutorMainHudTemplate();
eng::Template IntroSeqTemplate();
eng::Template DailyRewardDialogTemplate();
eng::Template ExpandedProfileTemplate();
eng::Template LeaderBoardTemplate();
eng::Template JournalHudTemplate();
eng::Template ExpandedJournalTemplate();
eng::Template EventsTemplate();
eng::Template StatisticsGraphsTemplate();
eng::Template AwardMoneyTemplate();
eng::Template SurvivalOfferingTemplate();
eng::Template BoostBuildingTemplate();
