#pragma once
// The three faces of the character of the message dialogs, drawn in code: "UI/Characters/Positive",
// "UI/Characters/Happy" and "UI/Characters/Unhappy".
void RegisterCharacterFaces();
