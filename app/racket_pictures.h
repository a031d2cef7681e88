#pragma once
// Pictures of the racket windows, drawn in code: "UI/Racket/Wheel" (eight sectors, winning and losing in
// turn), "UI/Racket/Pointer" (the wheel's white pointer, tinted by its image) and "UI/Racket/Radar" (rings
// with a sweep, white, tinted by its image).
void RegisterRacketPictures();
