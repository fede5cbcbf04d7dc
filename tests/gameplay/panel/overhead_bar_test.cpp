// The overhead bar's fill image, hit by hit, as the fighting code shrinks it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/image.h"
#include "gameplay/characters/fighter_arithmetic.h"

namespace {
namespace FighterArithmetic = Nimbrel::HyperCasualTemplate::FighterArithmetic;

TEST(OverheadBar, EachHitTakesItsShareOfTheBaseHealthAndTheBarStopsEmpty) {
    eng::Engine engine;
    auto& line = eng::SceneObject::Create("lineHpBar").AddComponent<eng::ui::Image>();
    struct Case {
        const char* what;
        std::int32_t hit, hpBase;
        std::vector<float> fills;  // from full, after each hit
    };
    // Each hit takes hit / hpBase off the fill: 34 of 100 gives 0.66, then 0.32, and the third
    // would give -0.02 but ends at 0. The single hit of 120 on 100 would reach -0.2 and ends at 0
    // too.
    for (const Case& c : std::vector<Case>{
             {"34 of 100", 34, 100, {0.66f, 0.32f, 0}},
             {"50 of 150", 50, 150, {2.0f / 3, 1.0f / 3, 0}},
             {"a hit past the rest empties it", 120, 100, {0}},
             {"a hit of nothing", 0, 100, {1, 1}},
         }) {
        SCOPED_TRACE(c.what);
        line.SetFillAmount(1);
        for (float expected : c.fills) {
            // The new fill is computed from the one the image holds, so the steps build on each
            // other and rounding errors are carried along; hence the tolerance.
            line.SetFillAmount(FighterArithmetic::FillAfterHit(line.FillAmount(), c.hpBase, c.hit));
            EXPECT_NEAR(line.FillAmount(), expected, 1e-5f);
        }
    }
}

}  // namespace
