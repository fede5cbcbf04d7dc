#pragma once
// The game's view: the part of the output the game is laid out and drawn in.
#include "engine/render/geometry.h"

namespace eng::render {

// A rectangle of an output, in the output's pixels (y down), with the output's size:
// the UI's root canvases fill it and a camera draws into it; outside it the frame's
// clear colour is a backdrop. Pointer positions stay in output pixels, and so does
// everything laid out in the view, so a tap lands where its target was drawn.
struct GameView {
    // Not an aggregate, so that {width, height} means a Size where both would take it.
    GameView() = default;
    GameView(Rect inOutput, Size outputSize) : rect(inOutput), output(outputSize) {}

    Rect rect;
    Size output;

    // All of `output`.
    static GameView Whole(Size output);
    Size ViewSize() const;
    friend bool operator==(const GameView&, const GameView&) = default;
};

// The view of a game made for screens no wider than `widestAspect` (width ÷ height):
// the whole output when it is that narrow or narrower (a phone, a tall window); a wider
// one (a landscape window, a tablet on its side) gets the output's full height and
// height × widestAspect pixels of width (rounded down), centred, the rest left as bars either
// side. A `widestAspect` that is not above 0 and finite means any shape: the whole output.
GameView FitGameView(Size output, float widestAspect);

}  // namespace eng::render
