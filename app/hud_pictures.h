#pragma once
// Pictures of the main HUD, drawn in code when first looked up: "UI/HUD/Disc" (a white disc, tinted by its
// image), "UI/HUD/Ring" (a white ring, the pickers' chosen-mark) and "UI/HUD/Avatar" (the default avatar); the
// store's configuration badges "UI/Store/ConfigStandard" and "UI/Store/ConfigInstitution"; the profile's rating badges
// "UI/Profile/RatingGood", "UI/Profile/RatingMiddle" and "UI/Profile/RatingBad".
void RegisterHudPictures();
