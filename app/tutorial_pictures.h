#pragma once
// The pointing hand of the tutorials, drawn in code: "UI/Tutorial/Hand", its fingertip at the top centre.
void RegisterTutorialPictures();
