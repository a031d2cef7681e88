/*
 * Supplies the game's English interface wording as one tab-separated table compiled into the
 * program, so loading it needs no file on disk. Control takes a single step: the loading function
 * hands the whole table to the localization engine and passes back its verdict. The table is a raw
 * string, so tabs and line ends are literal characters, a backslash would not start an escape, and
 * the heading row must follow the opening delimiter directly or the data would begin with an empty
 * line. Spaces at the edges of a text are part of it, as in "Day " or " was built", so an editor
 * that trims line ends would change the wording. Numbered placeholders such as {0} and {1} are
 * also data and need not appear in numeric order: one quest text puts {1} before {0}.
 */
#include "app/content/english_texts.h"

#include <string_view>

#include "engine/text/localization.h"

namespace {
// key TAB English text, one row per key.
constexpr std::string_view kEnglishTexts = R"TSV(key	English
YesNoDialog_Warning	Warning
YesNoDialog_Error	Error
YesNoDialog_Dialog	Attention
Neighbour_Alliance	In alliance
Neighbour_BadAlliance	Weak alliance
Neighbour_Full	Warehouse full
Neighbour_NoSupplier	No supplier
Neighbour_Attack	Attack
Neighbour_Partner	Your business partner
Neighbour_Stopped	Production stopped
Neighbour_NextLevel	Next level
YesNoDialog_RemoveButton	Demolish this building? Its dwellers leave and its alliances end.
PerkingHUD_Lease	On rented land
PerkingHUD_Raid	Defend
PerkingHUD_Dwellers	Dwellers
PerkingHUD_FeePerDweller	Rent each
PerkingHUD_Rent	Rent
PerkingHUD_LandRent	Land
PerkingHUD_Alliances	Alliances
PerkingHUD_TotalPerDay	Total per day
PerkingHUD_Produced	Produces
PerkingHUD_Needed	Needs
PerkingHUD_PerLevel	Dwellers per level
PerkingHUD_Cancel	Cancel
PerkingHUD_Boost	Build faster
PerkingHUD_Removing	Being demolished
PerkingHUD_Remove	Demolish
PerkingHUD_Tooltip	Dwellers pay rent every game day. A full building is ready for the next level. Alliances with other players' buildings earn or cost money every day.
CustomPerkPrice_Title	Sale price
CustomPerkPrice_Stock	In stock
CustomPerkPrice_PerkingDescriptionNone	No buyer: the goods go to the transport centre.
CustomPerkPrice_PerkingDescriptionAnother	Supplies one of your own buildings.
CustomPerkPrice_PerkingDescription	buys these goods.
CustomPerkPrice_FreeCase	Free
CustomPerkPrice_SaleOfGoods	Sold per cycle
CustomPerkPrice_Unsold	Unsold
CustomPerkPrice_OnePrice	Price
CustomPerkPrice_PerDay	Per day
CustomPerkPrice_Market	Market: average / supplied / demanded
CustomPerkPrice_Unlock	Unlocks at level
CustomPerkPrice_Sell	Sell
CustomPerkPrice_BreakAlliance	Break alliance
CustomPerkPrice_Close	Close
CustomPerkPrice_WarningChangePrice	Changing the price breaks the alliance with your buyer.
CustomPerkPrice_WarningBreakAlliance	Break the alliance with your buyer?
CustomPerkPrice_Info	Sold per cycle: how many goods your buyer takes. Unsold: what is still in stock. The more stays unsold, the worse the mark.
CustomPerkPrice_MarketTip	The average price of these goods in the region, how many are produced and how many are needed.
CustomPerkPrice_PriceTip	Set your price within a fifth of the goods' cost. Changing it breaks an alliance with another player.
YesNoDialog_NoConnection	No connection to the server. Check your internet connection and restart the game. Error: 
YesNoDialog_OlderstVersion	A new version of the game is available. Update it to get the latest features.
YesNoDialog_OldVersion	This version of the game is no longer supported. Please update it to keep playing.
LastBankroupt_Title	Bankrupt
LastBankroupt_Text	Your business went bankrupt. The city gives you a fresh start: your street is waiting for new buildings.
LastBankroupt_Ok	Start again
CheckReport_Title	While you were away
CheckReport_Text	Your businesses kept working while you were away:
CheckReport_Ok	OK
CheckReport_Dwellers	Dwellers
CheckReport_Stolen	Stolen from you
CheckReport_Racket	Racket income
CheckReport_Total	Total
CheckReport_Detailed	Open the journal
Journal_Title	Journal
Journal_TodayNet	Today's result
Journal_MoreInfo	Income and expenses
Journal_Events	Events
Journal_Ad	 Watch an advert
Journal_GoodsSell	Goods sold
Journal_DwellersRent	Dwellers' rent
Journal_Ads	Adverts
Journal_Rewards	Rewards
Journal_Purchases	Purchases
Journal_LandlordLease	Lease income
Journal_Deposit	Deposits
Journal_HeistProfit	Heist profit
Journal_GoodsExpenses	Goods bought
Journal_Construction	Construction
Journal_TenantLease	Lease paid
Journal_LandRent	Land rent
Journal_Stolen	Stolen
Journal_Day	Day 
Journal_Today	Today
Journal_Week	Week
Journal_TwoWeeks	Two weeks
Journal_ThreeWeeks	Three weeks
Journal_Month	Month
ExpandedJournalUI_Title	Income and expenses
ExpandedJournalUI_IncomeLabel	Income
ExpandedJournalUI_ExpensesLabel	Expenses
YesNoDialog_ShowAds	Watch an advert and earn {0} {1}?
YesNoDialog_WatchAd	 Watch
Events_Title	Events
Events_Go	Go
Events_build_create	 was built
Events_build_cancel	: construction cancelled
Events_build_connectionlost	 lost its supplier
Events_build_reward	 earned a level reward
Events_build_perksell	 sold goods for 
Events_perk_start_positive	{0} started production
Events_perk_stop_positive	 stopped production
Events_perk_produced_negative	 has all it needs
Events_perk_produced_positive_all	: the warehouse is full
Events_dwellers_outdone	All tenants left 
Events_user_topchange	Your place in the rating changed
LevelUp_Title	New level!
LevelUp_Ok	Great
StartUp_RegionFull	There is no free street left in your region right now. Please try again later.
StartUp_Failed	The game could not load. Please restart it.
StartUp_NoDataFolder	The game cannot save its data in {0}. Make room on the disk or give the folder back its write permission, then restart the game.
MainHUD_Level	Level
MainHUD_Build	Build
MainHUD_Journal	Journal
MainHUD_Maps	Maps
MainHUD_Home	Home
MainHUD_Menu	Menu
MainHUD_Quests	Quests
MainHUD_Rating	Rating
MainHUD_Reward	Reward
MainHUD_RoadLonger	+ Lengthen street
MainHUD_QuestComplete	Quest complete!
Marker_NoAlliance	No supplier
Marker_BadAlliance	Weak supply
Marker_AlmostBadAlliance	Supply low
Marker_LevelUp	Reward
Marker_RaidAvailable	Raid
Marker_RaidCongratulation	Capture
Marker_RaidDefend	Defend
Marker_BuildDone	Start
Marker_Bank	Bank
Marker_Deposit	Collect
Marker_Mafia	Racket
Marker_Locked	Locked
Marker_NoRentalPrice	Set rent
Marker_RentRequest	Rent offers
Marker_RentAvailable	For rent
Marker_FullWarehouse	Sell
QuestUI_Title	Quests
QuestUI_Back	Back
QuestUI_Reroll	New quest
QuestUI_Done	Done
QuestUI_MainQuest	Quest of the day
QuestUI_MainQuestHint	Take the rewards of three quests today for the day's prize.
QuestUI_MainQuestTaken	Prize taken. New quests tomorrow!
QuestUI_GetRevardLabel	Get
Quest_BuildingQuest_Label	Builder
Quest_BuildingQuest_Description	New buildings to put up: {0}
Quest_DestroingQuest_Label	Clearing
Quest_DestroingQuest_Description	Own buildings to demolish: {0}
Quest_PerkProduceQuest_Label	Production
Quest_PerkProduceQuest_Description	Goods or services to produce: {0}
Quest_PerkBuyQuest_Label	Purchases
Quest_PerkBuyQuest_Description	Products to buy: {0}
Quest_PerkSellQuest_Label	Sales
Quest_PerkSellQuest_Description	Products to sell: {0}
Quest_AllianceCreateQuest_Label	Partners
Quest_AllianceCreateQuest_Description	Alliances to make with other players' buildings: {0}
Quest_AllianceMineCreateQuest_Label	Own supply
Quest_AllianceMineCreateQuest_Description	Alliances to make between your own buildings: {0}
Quest_BuildingSpecQuest_Label	Special order
Quest_BuildingSpecQuest_Description	Building to put up: {0}
Quest_PerkProduceSpecQuest_Label	Special production
Quest_PerkProduceSpecQuest_Description	{1} to produce: {0}
PolicySign_Title	Privacy policy
PolicySign_Text	To play, we store your game account on our server and process the data needed to run the game. Please read and accept our privacy policy.
PolicySign_Accept	Accept
BuildingHUD_SolveProblem	Solve a problem
BuildingHUD_FindProducts	Find products
BuildingHUD_Close	Close
BuildingHUD_NeedsLevel	Needs level
BuildingHUD_Produces	Makes
BuildingHUD_Needs	Needs
BuildingHUD_LandRent	Land rent a day
BuildingHUD_Capacity	Capacity
BuildingHUD_FeePerDweller	Rent per dweller
BuildingHUD_Ordinary	Ordinary version
BuildingHUD_Luxury	Luxury
BuildingHUD_Back	Back
Purchase_1st_build_pack	Luxury store
Purchase_2st_build_pack	Luxury theatre
Purchase_3st_build_pack	Luxury tower
MenuUI_Title	Menu
MenuUI_Music	Music
MenuUI_Sound	Sound
MenuUI_Graphics	Graphics settings
MenuUI_SoftRestart	Restart after bankruptcy
MenuUI_HardRestart	Start the business over
MenuUI_SocialLogin	Link your social account
MenuUI_SocialsHint	Link a social account to keep your business on another phone.
MenuUI_Support	Write to support
YesNoDialog_Bankroupted	Restart after bankruptcy? Your buildings, money and level start again; your street stays.
YesNoDialog_HardRestart	Start the whole business over? Your street, buildings, money and level are lost for good.
SettingsUI_Title	Graphics
SettingsUI_Tier	Quality
SettingsUI_Low	Low
SettingsUI_Medium	Medium
SettingsUI_High	High
SettingsUI_Shadows	Shadows
SettingsUI_PostProcessing	Post-processing
SettingsUI_Apply	Apply
PremiumShop_Title	Shop
PremiumShop_Fence	Fence colours
PremiumShop_Suit	Suit colours
PremiumShop_Advert	Watch an advert
PurchasePopUp_Buy	Buy
PurchasePopUp_Store	Store
PurchasePopUp_Theatre	Theatre
PurchasePopUp_Tower	Tower
YesNoDialog_BadServer	The server sent an unexpected answer. Please restart the game or send us a report.
YesNoDialog_MonetizationNotSupported	Adverts are not supported on this device.
YesNoDialog_MonetizationSomeProblem	Something went wrong with the adverts. Please try again in a moment.
YesNoDialog_MonetizationNotReady	There is no advert to show right now. Please try again later.
RentIndicator_Price	{0} <sprite=4>
RentOwner_Title	Your plot for rent
RentOwner_DailyRent	Rent a day
RentOwner_SetPrice	Set a price
RentOwner_EditPrice	Change price
RentOwner_Requests	Rental requests
RentOwner_NoRequests	Nobody has asked for this plot yet
RentOwner_Accept	Accept
RentOwner_Evict	Evict
RentPrice_Title	Rent a day
RentPrice_Hint	A whole number from 0 to 10000
RentPrice_Save	Save
RentClient_Title	Plot for rent
RentClient_DailyRent	Rent a day
RentClient_NoPrice	The owner has not priced this plot yet
RentClient_HereUCanBuild	Choose what you would build here
RentClient_InProcess	Waiting for the owner
RentClientCongratulation_Title	Request accepted
RentClientCongratulation_Description	{0} let you the plot: your building goes up.
RentClientDeconstruction_Title	Building removed
RentClientDeconstruction_Description	The street owner removed your {0} from his plot.
RentNotice_Ok	OK
RentContract_Title	Rent contract
RentContract_Owner	Owner
RentContract_Break	End contract
YesNoDialog_RentEvict	Evict the tenant? His building on your plot will be demolished.
YesNoDialog_RentBreakContract	End the contract? Your building on this plot will be demolished.
Lease_Title	Build on this plot
LeaseOwner_Title	Rental requests
RentInputRequests_Title	Incoming requests
Lease_Close	Close
RentIndicator_NoPrice	For rent
InformationMaps_Title	Information map
InformationMaps_My	My buildings
InformationMaps_All	All buildings
InformationMaps_Dwellers	Tenants
InformationMaps_Money	Finances
InformationMaps_Alliances	Alliances
InformationMaps_Close	Close
InformationMaps_DwellersLegend	Tenants
InformationMaps_NoTenants	No active tenants
InformationMaps_HalfFull	Half full
InformationMaps_Full	Full
InformationMaps_FullSupplied	Full, first need supplied
InformationMaps_FinancesLegend	Balance
InformationMaps_Income	Highest income
InformationMaps_Outcome	Deepest loss
InformationMaps_AlliancesLegend	Alliances
InformationMaps_Need	Building with a need
InformationMaps_Supplier	Its supplier
BankDialog_Amount	Amount
BankDialog_DepositHasExpired_Label	Your deposit has matured
BankDialog_DepositHasExpired_Message	The bank has paid out your deposit with its interest. Come and collect it.
BankDialog_DepositHasExpired_Button	To the bank
BankDialog_MafiaDoesNotSleep_Label	The mafia does not sleep
BankDialog_MafiaDoesNotSleep_Message	Someone is looking at your money. Keep it safe in the bank before the racketeers come.
BankDialog_MafiaDoesNotSleep_Button	To the bank
BankDialog_YouGotRobbed_Label	You got robbed
BankDialog_YouGotRobbed_Message	Racketeers took money from your accounts. Money in the bank is safe from them.
BankDialog_YouGotRobbed_Button	To the bank
BankDialog_CrimeInTheCity_Label	Crime in the city
BankDialog_CrimeInTheCity_Message	Racketeers are busy in the city tonight. Watch your money.
BankDialog_CrimeInTheCity_Button	Ok
MafiaDialog_Amount	Loot
MafiaDialog_Share	Mafia's share
MafiaDialog_idk_Label	Not now
MafiaDialog_idk_Message	The boys are still resting after the last job. Come back a little later.
MafiaDialog_idk_Button	Ok
MafiaDialog_NewProfit_Label	A clean job
MafiaDialog_NewProfit_Message	The racket went well. Here is your loot, less the family's share.
MafiaDialog_NewProfit_Button	Ok
MafiaDialog_HeistIsFailed_Label	The job failed
MafiaDialog_HeistIsFailed_Message	The victim was ready for us. Pick another one.
MafiaDialog_HeistIsFailed_Button	Ok
MafiaMainHUD_Title	Racket
MafiaMainHUD_Subtitle	Pay the family to rob a rich neighbour.
MafiaMainHUD_GatherIntelHint	The boys ask around who keeps money at home. The list costs a fee.
MafiaMainHUD_Victims	Possible victims
MafiaMainHUD_NoVictims	Nobody worth robbing right now.
MafiaMainHUD_Wealth	Wealth
MafiaMainHUD_Goal	Heist goal
MafiaMainHUD_Tax	Mafia's share
MafiaMainHUD_ChanceUnknown	Chance unknown
MafiaMainHUD_ChanceLow	Low chance
MafiaMainHUD_ChanceFair	Fair chance
MafiaMainHUD_ChanceHigh	High chance
FortuneWheel_Title	Fortune wheel
FortuneWheel_Hint	The boys are on the job...
BankMainHUD_Title	Bank
BankMainHUD_Account	account
BankMainHUD_CreateAccount	Open an account
BankMainHUD_NoDeposit	Lock money in a deposit and collect it grown at the end of its term.
BankMainHUD_CreateDeposit	New deposit
BankMainHUD_Growth	Growth
BankMainHUD_DepositType	deposit
BankMainHUD_Deposited	Deposited
BankMainHUD_ExpectedReturn	Expected return
BankMainHUD_TimeLeft	Time left
BankMainHUD_Collect	Collect
BankMainHUD_GoToStore	Build law and order
BankNewDepositHUD_Title	New deposit
BankNewDepositHUD_Subtitle	Pick a term. Money in the bank is safe from racketeers.
BankNewDepositHUD_MinAmountLabel	From
BankNewDepositHUD_MaxAmountLabel	Up to
BankNewDepositHUD_Apply	Choose
BankDepositAmountPopUp_Title	Deposit amount
BankDepositAmountPopUp_Apply	Deposit
LockedActionPopUp_Level	Opens at level
LockedActionPopUp_Rent_Label	Land rent is locked
LockedActionPopUp_Rent_Message	Renting out the plots of your street opens at a higher level.
LockedActionPopUp_Rent_Button	Ok
LockedActionPopUp_BankDeposit_Label	The bank is closed to you
LockedActionPopUp_BankDeposit_Message	Bank deposits open at a higher level.
LockedActionPopUp_BankDeposit_Button	Ok
LockedActionPopUp_MafiaRacket_Label	The family does not know you yet
LockedActionPopUp_MafiaRacket_Message	The racket opens at a higher level.
LockedActionPopUp_MafiaRacket_Button	Ok
YesNoDialog_BreakAlliance	Break the alliance with this supplier?
PerkingUI_Need	Need
PerkingUI_Period	Every
PerkingUI_Supplier	Supplier
PerkingUI_Delivery	Delivers in
PerkingUI_Amount	Bought
PerkingUI_Price	Price
PerkingUI_PerDay	Per day
PerkingUI_Alliance	Alliance
PerkingUI_Main	All checks
PerkingUI_ProductionTime	Fast enough
PerkingUI_Dwellers	Working
PerkingUI_Products	Enough output
PerkingUI_NoAlliance	No supplier yet
PerkingUI_GoodAlliance	Good alliance
PerkingUI_BadAlliance	Weak alliance
PerkingUI_Break	Break
PerkingUI_Partner	Partner
PerkingUI_Suppliers	Suppliers in the region
PerkingUI_NoSuppliers	Nobody in the region supplies this yet.
PerkingUI_Ally	Ally
PerkingUI_BuyProducts	Buy products
PerkingUI_BuyUnlock	Purchases unlock at level
PerkingUI_GoToStore	Build a supplier
PerkingUI_Tooltip	An alliance delivers the need every cycle. Green checks: the supplier works, is fast enough and makes enough.
PerkingUI_Owner	Owner
PerkingUI_Level	Level
PerkingUI_Rating	Rating
PurchaseDialog_Title	Buy products
PurchaseDialog_Required	Still needed
PurchaseDialog_Description	Pick an offer and the quantity.
PurchaseDialog_NotEnoughMoney	Not enough money
PurchaseDialog_NoProducts	No supplier has stock right now.
PurchaseDialog_NothingRequired	The need is fully supplied.
PurchaseDialog_Close	Close
PurchaseSuccess_Title	Purchase complete
PurchaseSuccess_Text	The products are on their way to your building.
PurchaseSuccess_Ok	OK
SellingDialog_Title	Sell to the transport centre
SellingDialog_One	One unit
SellingDialog_All	Total
SellingDialog_Sell	Sell
SellingDialog_Close	Close
CreateAllianceDialog_Title	Alliance
CreateAllianceDialog_Required	Needed per cycle
CreateAllianceDialog_Amount	Delivered per cycle
CreateAllianceDialog_OnePrice	Price per unit
CreateAllianceDialog_TotalPerDay	Per game day
CreateAllianceDialog_NeedPeriod	Need period
CreateAllianceDialog_Purchase	Supplier needs
CreateAllianceDialog_SpeedProblem	The supplier is too slow for this need.
CreateAllianceDialog_NoSpeedProblem	The supplier keeps up with this need.
CreateAllianceDialog_CreateAllianceButton	Make alliance
ChangeNamePopUp_Title	Company name
ChangeNamePopUp_Hint	Name your company (3 letters or more)
ChangeNamePopUp_Save	Save
DailyReward_Title	Daily rewards
DailyReward_Weeks	Weeks
DailyReward_Days	Days
DailyReward_Getted	Got
DailyReward_Ready	Today
DailyReward_Get	Get reward
ExpandedProfile_Title	Your company
ExpandedProfile_Level	Level
ExpandedProfile_Rating	Business rating
ExpandedProfile_Close	Close
ExpandedProfile_Color	Street colour
ExpandedProfile_Problem	A building needs you
LeaderBoard_Title	Rating
LeaderBoard_Close	Close
LeaderBoard_Tip	Places are given by the rating of your business. The board is recalculated when the countdown ends; tap a row to see that player's street.
AwardMoney_YesNoDialog_Title	Rating reward
AwardMoney_YesNoDialog_Description	Your business took place {0} on the region's rating board. Your reward: {1}
AwardMoney_YesNoDialog_Claim	Claim
SurvivalOfferingDialog_Title	Short of money?
SurvivalOfferingDialog_Text	Watch an advert and get tarvs to keep your business going.
SurvivalOfferingDialog_Watch	Watch advert
SurvivalOfferingDialog_Reset	Start over
BoostBuildingDialog_Title	Build faster
BoostBuildingDialog_Text	Watch an advert and the construction finishes sooner.
BoostBuildingDialog_Watch	Watch advert
ProfilePicChangeDialog_Title	Choose your avatar
ProfilePicChangeDialog_Done	Done
ColorPickingDialog_Title	Street colour
ColorPickingDialog_Apply	Apply
IntroSeq_Slide1_Title	Your own street
IntroSeq_Slide1_Text	The city has given you a street of your own. Every plot on it is waiting for a building.
IntroSeq_Slide2_Title	Build and trade
IntroSeq_Slide2_Text	Put up shops and workshops, buy what they need from your neighbours and sell what they make.
IntroSeq_Slide3_Title	Climb the rating
IntroSeq_Slide3_Text	Grow your company, earn more than the others and take the top of your region's rating.
IntroSeq_Next	Next
TutorPopUpCurator_ButtonLabel	OK
TutorPopUpGesture_ScriptedHint	Tap here
TutorialSkip_Label	Skip tutorial
tutorial_0_step_1_curator_value	Welcome! I am your curator and I will help you start your business in the city.
tutorial_0_step_2_curator_value	Every company needs a name. Choose the one the city will know you by.
tutorial_0_step_3_curator_value	Now choose the colour of your street: your buildings will wear it.
tutorial_0_step_4_curator_value	Last, pick a picture for your profile. Your neighbours will see it next to your name.
tutorial_1_step_8_text_value	Drag the map with your finger to look around the city.
tutorial_1_step_9_text_value	Pinch the map to zoom in and out.
tutorial_1_step_9b_text_value	With a mouse, turn its wheel.
tutorial_1_step_9c_curator_value	Lost in the city? The Home button always brings you back to your street.
tutorial_4_step_1_curator_value	This building lacks supplies. Without them its dwellers will not stay.
tutorial_4_step_1b_curator_value	Here you see who is about to leave, and why.
tutorial_4_step_2_curator_value	And here is what the building makes. Let us find it a supplier.
tutorial_4_step_3_curator_value	These are the companies that can supply this need. The best offer is on top.
tutorial_4_step_4_text_value	Tap a supplier to make an alliance with it.
tutorial_4_step_5_curator_value	Well done! Your first alliance keeps the goods coming.
tutorial_4_step_6_curator_value	Supply your buildings and they will make more. Good luck in the city!
tutorial_8_1_curator_value	Some of your plots lie in disputed territory: land that two streets claim at once.
tutorial_8_2_curator_value	The glowing cells are disputed. Whoever builds there first holds the land.
tutorial_8_3_curator_value	Build on them before your neighbours do, and the territory is yours.
tutorial_9_1_curator_value	This is your land. Other players can rent its free plots and pay you for them.
tutorial_9_2_curator_value	Done! Players who want your plot will now see its price and can ask to rent it.
tutorial_10_1_curator_value	One of your buildings has a full warehouse. While it is full, production stands still.
tutorial_10_2_curator_value	Sell the surplus to the transport centre: tap the building's marker.
tutorial_11_1_curator_value	One of your buildings runs short of supplies, and another company has them in stock. Let us buy some.
tutorial_11_2_curator_value	Choose how many units to buy. A one-off purchase fills the need at once, without an alliance.
tutorial_11_3_curator_value	Well done! Buy supplies whenever a building runs short and no alliance covers it.
tutorial_12_1_curator_value	The city is not always friendly. Buildings can be raided, and you can raid others.
tutorial_12_2_curator_value	This is a raid. Let us see what you can do about it.
tutorial_12_3_curator_value	That is how raids work. Keep your street secure and strike when the time is right.
tutorial_12_4_curator_value	This building can be raided. Send your people in to take its takings.
tutorial_12_5_curator_value	You cannot raid this building yet. Come back when the attack button lights up.
tutorial_12_6_curator_value	Your building is under raid! Repel the attackers before they get away with your money.
tutorial_15_1_curator_value	The bank keeps your money safe and pays interest on deposits. Tap the bank to visit.
tutorial_15_2_curator_value	Open a deposit here. When its term is over, collect your money with the interest.
tutorial_16_1_curator_value	The racket club has opened its doors. They know who in town has money to spare.
tutorial_16_2_curator_value	Buy a list of victims, then pick one to shake down.
tutorial_16_3_curator_value	The mafia takes its share of every job. Do not let it rob you too often.
tutorial_20_1_curator_value	Your product is in demand! Tap it to set its price yourself.
tutorial_20_2_curator_value	Here you set the price at which your product sells.
tutorial_20_3_curator_value	A higher price earns more per unit, a lower one finds buyers faster.
tutorial_20_4_curator_value	Well done! Watch the demand and adjust your prices when it changes.
tutorial_13_1_curator_value	This is the map of the city's figures. It shows at a glance where the city lives and earns.
tutorial_13_2_curator_value	Each mode colours the buildings by one figure. Let us look at them in turn.
tutorial_13_3_curator_value	The money map: the brighter a building, the more it earns. Now the alliances.
tutorial_13_4_curator_value	The alliance map shows who supplies whom. Use the maps to find good partners.
tutorial_14_1_curator_value	Your street is longer now: new plots wait for your buildings.
tutorial_17_1_curator_value	The rating shows the richest companies of your region. Tap here to see where you stand.
tutorial_18_1_curator_value	Quests give you money for what you do in the city every day. Here is your first one.
tutorial_18_1_curator_buttonLabel	Show me
tutorial_1_step_1_curator_value	Your street is ready. Before you build, let me show you around the city.
tutorial_1_step_2_curator_value	The city is big: every street belongs to a company like yours.
tutorial_1_step_3_curator_value	Let us learn to move the camera first.
tutorial_1_step_9_curator_value	Well done! Now you can see the whole city.
tutorial_1_step_9c_text_value	Tap Home to fly back to your street.
tutorial_2_step_3_curator_value	Time to build! Every business starts with its first building.
tutorial_2_step_7_text_value	Tap Build to open the building store.
tutorial_2_step_7c_curator_value	This is the building store. The building you choose follows the ghost on the map.
tutorial_2_step_7d_text_value	Drag the map until the ghost stands on a free plot of your street.
tutorial_2_step_7d_curator_value	Good spot! A building can face any side of its plot.
tutorial_2_step_7e_text_value	Tap the arrow to turn the building.
tutorial_2_step_7e_curator_value	That is how it will stand.
tutorial_2_step_7f_curator_value	Now buy it with this button.
tutorial_2_step_7f_text_value	Tap Buy.
tutorial_2_step_8_curator_value	Construction has started! It takes a while.
tutorial_2_step_9_curator_value	A construction can be stopped while it runs. Let me show you how.
tutorial_2_step_10_text_value	Long press the construction site to open it.
tutorial_2_step_10b_text_value	 left
tutorial_2_step_9_text_value	Tap the button to cancel the construction.
tutorial_2_step_11_text_value	Cancel the construction: your money comes back.
tutorial_3_step_3_curator_value	The city gives you a few buildings to start with.
tutorial_3_step_4_curator_value	Your tutorial buildings are being placed on your street...
tutorial_3_step_11_curator_value	Here they are! A finished building has to be started before it works.
tutorial_3_step_11b_curator_value	Tap each of them to start it.
tutorial_3_step_12_text_value	Tap the marker over each new building to start it.
tutorial_3_step_12b_text_value	Started:
tutorial_3_step_15_text_value	Long press one of your buildings to open it.
tutorial_3_step_19_curator_value	This is your building: its name, level and state.
tutorial_3_step_22_curator_value	Here you see its dwellers and what it earns.
tutorial_3_step_24_curator_value	These are the goods it makes. You set the price your neighbours pay.
tutorial_3_step_25_text_value	Tap the product to set its price.
tutorial_3_step_25_curator_value	A lower price brings more buyers, a higher one more money from each.
tutorial_3_step_26_text_value	Move the price and close the window.
tutorial_3_step_26_curator_value	Now the needs of this building.
tutorial_3_step_27_curator_value	A building needs goods from others to work at full power.
tutorial_3_step_28_curator_value	Find it a supplier: an alliance brings the goods every day.
tutorial_3_step_28_text_value	Tap the need to find a supplier.
tutorial_3_step_29_curator_value	These companies can supply this need.
tutorial_3_step_30_curator_value	The best offer is on top.
tutorial_3_step_30_text_value	Tap the best supplier.
tutorial_3_step_31_text_value	Create the alliance.
tutorial_3_step_32_text_value	Swipe down to close the panel.
tutorial_3_step_33_text_value	Link the needs of two of your buildings to suppliers.
tutorial_3_step_29_text_value	Buildings with a supplier: 
tutorial_3_step_31_curator_value	A building you no longer want can be demolished.
tutorial_3_step_32_curator_value	Tap the remove button to demolish this one.
tutorial_5_step_1_curator_value	This is your money. Your buildings earn it every day.
tutorial_5_step_2_curator_value	The dwellers of a building pay its rent.
tutorial_5_step_3_curator_value	And this is what the building earns.
tutorial_5_step_4_curator_value	A building that does not pay can be removed here.
tutorial_5_step_5_curator_value	The journal shows your income and expenses.
tutorial_5_step_6_curator_value	Tap More to see your figures over time.
tutorial_6_step_1_curator_value	Congratulations on the new level!
tutorial_6_step_3_curator_value	Buildings grow in level too.
tutorial_6_step_4_curator_value	A higher level brings more dwellers and more income.
tutorial_6_step_5_curator_value	Keep your buildings supplied and they will grow.
tutorial_6_step_6_curator_value	Your profile shows your level and your rating.
tutorial_6_step_7_curator_value	Here are your company's figures. Good luck!
RaidAttackerIntro_Title	Raid
RaidAttackerIntro_Description	Take the building of {0}: your raiders need time to get ready.
RaidAttackerLosing_Title	Too late
RaidAttackerLosing_Description	Another raider took this building of {0} first.
RaidAttackerMain_Title	Raid
RaidAttackerMain_Attackers	Raiders of this building
RaidAttackerMain_NextOrder	Your next order in
RaidAttackerMain_Waiting	Your raiders get ready
RaidAttackerCongratulation_Title	Raid won
RaidVictimMain_Title	Raid on your building
RaidVictimMain_Attacks	Raiders of your building
RaidVictimMain_NoAttacks	Nobody raids this building.
RaidVictimMain_FreePlace	Free place
RaidVictimMain_GoToStore	More security
RaidVictimMain_RepulseAllButton	Repel all for {0}
RaidVictimMain_AttackButtonValue	Repel the last orders
RaidVictimLosing_Title	Building lost
RaidVictimLosing_Description	Your {0} was taken by {1}.
SimpleOk_Ok	OK
)TSV";
}  // namespace

// Passes the table in one call, heading row included, and returns the loader's result unchanged,
// so reacting to a failure is left to the caller. No parsing or checking of rows happens here. The
// view points at a string literal, which lives as long as the program, so the characters stay
// valid after this function returns, even if something still refers to them.
bool LoadBuiltInTexts() { return eng::Localization::LoadTsv(kEnglishTexts); }
