// The Showcase author's scene: opened alone it shows what its file places (checked in
// the headless screenshot against colours worked out by hand), and its fighter falls.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "app/component_types.h"
#include "app/run_main.h"
#include "app/showcase_turns.h"
#include "engine/content/content.h"
#include "engine/content/content_error.h"
#include "engine/content/field_reader.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/platform.h"
#include "engine/render/image_file.h"
#include "engine/scene.h"
#include "engine/scene/object_builder.h"
#include "engine/scene/object_def.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/ui/object_path.h"
#include "engine/world/camera.h"
#include "../engine/render/temp_dir.h"

namespace {
using eng::render::Color;

constexpr eng::render::Size kScreen{540, 960};  // the headless output
constexpr int kFrames = 150;                    // 2.5 s at the headless 60 Hz: after the fall at 1.2 s
constexpr double kFrame = 1.0 / 60;

// The scene's light as written in Showcase.json: ambient #5A6480, a sun of #FFF4E0 at
// intensity 0.75 pitched 50° down. On a face looking straight up the sun counts sin 50°
// = 0.766044, so the factor on an upward face is ambient + 0.574533 × sun colour:
//   R 90/255 + 0.574533 × 1        = 0.927473
//   G 100/255 + 0.574533 × 244/255 = 0.941909
//   B 128/255 + 0.574533 × 224/255 = 1.006647
constexpr float kAmbient[3] = {90 / 255.0f, 100 / 255.0f, 128 / 255.0f};
constexpr float kUpFactor[3] = {0.927473f, 0.941909f, 1.006647f};

int Scaled(int byte, float factor) { return std::min(255, static_cast<int>(byte * factor + 0.5f)); }

// Within `slack` of the channel range [low, high].
void ExpectChannelsBetween(Color c, Color low, Color high, const char* what) {
    constexpr int slack = 2;
    EXPECT_TRUE(c.r + slack >= low.r && c.r <= high.r + slack && c.g + slack >= low.g && c.g <= high.g + slack &&
                c.b + slack >= low.b && c.b <= high.b + slack)
        << what << ": (" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ") is not between (" << int(low.r)
        << ", " << int(low.g) << ", " << int(low.b) << ") and (" << int(high.r) << ", " << int(high.g) << ", "
        << int(high.b) << ")";
}

// The engine with the game's component types and content, the Showcase scene loaded alone.
struct ShowcaseRun {
    ShowcaseRun() {
        eng::Log::SetConsoleEnabled(false);
        duelwise::RegisterGameComponentTypes();
        eng::Content::SetRoot(DW_CONTENT_DIR);
        eng::SceneManager::LoadScene("Showcase");
    }
    ~ShowcaseRun() { eng::Log::SetConsoleEnabled(true); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    eng::SceneObject& Find(std::string_view root, std::string_view path) {
        for (const auto& object : eng::SceneManager::GetActiveScene().Roots()) {
            if (object->Name() != root) continue;
            if (auto* found = eng::ui::FindByPath(*object, path)) return *found;
        }
        ADD_FAILURE() << "no " << root << "/" << path << " in the Showcase scene";
        throw std::runtime_error("missing object");
    }
    eng::Engine engine;
};

glm::ivec2 Projected(glm::vec3 world) {
    const glm::vec3 p = eng::world::Camera::Main()->WorldToScreenPoint(world, kScreen);
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
}

TEST(ShowcaseScene, TheHeadlessScreenshotShowsSkyGroundAndAFighterWhereTheFileSetsThem) {
    dwtest::TempDir dir;
    const auto shot = dir / "showcase.png";
    std::ostringstream out, err;
    const int code = duelwise::RunMain({"--scene", "Showcase", "--headless", "--frames", std::to_string(kFrames),
                                        "--data-dir", (dir / "data").string(), "--screenshot", shot.string()},
                                       out, err);
    eng::Platform::SetUserDataDir({});
    ASSERT_EQ(code, duelwise::kExitOk) << err.str();
    const auto image = eng::render::LoadImageFile(shot);

    ShowcaseRun run;  // the same file, for its camera
    run.Frames(1);
    ASSERT_NE(eng::world::Camera::Main(), nullptr) << "the scene's camera is tagged MainCamera";

    // The top row looks 3° above the horizon (pitch 24°, half the field of view 21°): the
    // camera's background, #8CCBF2, with nothing in front of it.
    EXPECT_EQ(image.At(270, 4), (Color{0x8C, 0xCB, 0xF2, 255})) << "the sky above the horizon";

    // The meadow (#7CC35A) just before the tiles, 8 m from the camera, before the fog starts at 16 m, lit from above.
    const auto meadow = Projected({-0.8f, 0, -2.6f});
    ASSERT_TRUE(meadow.x >= 0 && meadow.x < kScreen.width && meadow.y >= 0 && meadow.y < kScreen.height)
        << meadow.x << ", " << meadow.y;
    const Color meadowLit{static_cast<std::uint8_t>(Scaled(0x7C, kUpFactor[0])),
                          static_cast<std::uint8_t>(Scaled(0xC3, kUpFactor[1])),
                          static_cast<std::uint8_t>(Scaled(0x5A, kUpFactor[2])), 255};  // (115, 184, 91)
    ExpectChannelsBetween(image.At(meadow.x, meadow.y), meadowLit, meadowLit, "the meadow");

    // The ground tiles under the fighters, in front of the first one's feet: white, its
    // squares' vertex shades from linear 201/255 (sRGB 0.9003) to 1, lit from above.
    const auto tile = Projected({0.8f, 0, -1.2f});
    const Color tileDark{static_cast<std::uint8_t>(Scaled(230, kUpFactor[0])),
                         static_cast<std::uint8_t>(Scaled(230, kUpFactor[1])),
                         static_cast<std::uint8_t>(Scaled(230, kUpFactor[2])), 255};  // 0.9003 × 255 = 230
    const Color tileLight{static_cast<std::uint8_t>(Scaled(255, kUpFactor[0])),
                          static_cast<std::uint8_t>(Scaled(255, kUpFactor[1])),
                          static_cast<std::uint8_t>(Scaled(255, kUpFactor[2])), 255};
    ExpectChannelsBetween(image.At(tile.x, tile.y), tileDark, tileLight, "the ground tile");

    // The wardrobe's fighter stands idle at (-1.6, 0, -0.6); at 2.5 s it wears its second
    // outfit, the blue skin, whose shirt (`Body`, linear 0.0331, 0.1706, 0.7874) is sRGB
    // (51, 115, 230). Its chest at 1.2 m faces the camera more or less: lit by the ambient
    // alone at the least, by the ambient and the whole sun at the most.
    const auto chest = Projected({-1.6f, 1.2f, -0.6f});
    const Color shirt = image.At(chest.x, chest.y);
    const Color darkest{static_cast<std::uint8_t>(Scaled(51, kAmbient[0])),
                        static_cast<std::uint8_t>(Scaled(115, kAmbient[1])),
                        static_cast<std::uint8_t>(Scaled(230, kAmbient[2])), 255};
    const Color brightest{static_cast<std::uint8_t>(Scaled(51, kUpFactor[0])),
                          static_cast<std::uint8_t>(Scaled(115, kUpFactor[1])),
                          static_cast<std::uint8_t>(Scaled(230, kUpFactor[2])), 255};
    ExpectChannelsBetween(shirt, darkest, brightest, "the blue shirt at the fighter's projected centre");
    EXPECT_TRUE(shirt.b > shirt.g && shirt.g > shirt.r) << "blue over green over red";
}

TEST(ShowcaseScene, TheFallingFighterIsUpUntilItsMomentThenLiesLowWithItsHatThrownOff) {
    ShowcaseRun run;
    run.Frames(1);
    auto& head = run.Find("Fighters", "Faller/Fighter/Hips/Spine/Head");
    auto& wornHat = run.Find("Fighters", "Faller/Fighter/Hips/Spine/Head/HatSlot/Hat");
    auto& looseHat = run.Find("Fighters", "Faller/LooseHat");
    // The neck's pivot stands 1.42 m up on a fighter; the stagger bends it a little.
    const float standing = head.GetTransform().Position().y;
    EXPECT_GT(standing, 1.2f);
    EXPECT_TRUE(wornHat.ActiveInHierarchy());
    EXPECT_FALSE(looseHat.ActiveSelf());

    run.Frames(60);  // 1.02 s: not yet
    EXPECT_GT(head.GetTransform().Position().y, 1.2f) << "still on its feet before 1.2 s";
    EXPECT_FALSE(looseHat.ActiveSelf());

    run.Frames(90);  // 2.52 s: fallen
    const float fallen = head.GetTransform().Position().y;
    EXPECT_LT(fallen, standing - 0.8f) << "the head from " << standing << " m to " << fallen << " m";
    EXPECT_FALSE(wornHat.ActiveInHierarchy()) << "the worn hat is hidden";
    EXPECT_TRUE(looseHat.ActiveSelf()) << "its loose copy is shown";
    const glm::vec3 hatAt = looseHat.Child(0).GetTransform().Position();
    const glm::vec3 headAt = head.GetTransform().Position();
    EXPECT_GT(glm::length(hatAt - headAt), 0.3f) << "the hat came off the head";
}

TEST(ShowcaseScene, TheWardrobeShowsOneOutfitAtATimeEachForASecondAndAHalfRoundAndRound) {
    ShowcaseRun run;
    run.Frames(1);
    auto& wardrobe = run.Find("Fighters", "Wardrobe");
    ASSERT_EQ(wardrobe.ChildCount(), 7u) << "one outfit per hat";
    const auto shown = [&] {
        int active = 0;
        for (std::size_t i = 0; i < wardrobe.ChildCount(); ++i) active += wardrobe.Child(i).ActiveSelf() ? 1 : 0;
        EXPECT_EQ(active, 1) << "exactly one outfit at a time";
        return wardrobe.GetComponent<duelwise::ShowcaseTurns>()->Shown();
    };
    EXPECT_EQ(shown(), 0u);
    // (frame, outfit): the turns start at the first frame (time 1/60 s), so outfit k shows from
    // frame 1 + 90k; each case is a frame or two past a change, clear of float rounding.
    const struct {
        int toFrame;
        std::size_t outfit;
    } cases[] = {{89, 0}, {92, 1}, {182, 2}, {633, 0}, {723, 1}};
    int at = 1;
    for (const auto& c : cases) {
        run.Frames(c.toFrame - at);
        at = c.toFrame;
        EXPECT_EQ(shown(), c.outfit) << "at frame " << c.toFrame;
        EXPECT_TRUE(wardrobe.Child(c.outfit).ActiveSelf());
    }
}

}  // namespace

namespace {

// Mistakes in the showcase components' fields name the file and the field.
TEST(ShowcaseScene, BadShowcaseFieldsAreContentErrorsNamingTheField) {
    eng::Engine engine;
    eng::Log::SetConsoleEnabled(false);
    duelwise::RegisterGameComponentTypes();
    eng::Content::SetRoot(DW_CONTENT_DIR);
    const struct {
        const char* components;
        const char* error;
    } cases[] = {
        {R"([{"type": "Animator", "fields": {"controller": "Fighter"}}, {"type": "ShowcaseClip", "fields": {"state": "Kik9"}}])",
         "probe.json: components[1].fields.state: the animator's controller has no state 'Kik9'"},
        {R"([{"type": "ShowcaseClip", "fields": {"state": "Idle1", "every": -1}}])",
         "probe.json: components[0].fields.every: must be 0 or more (seconds)"},
        {R"([{"type": "ShowcaseFall", "fields": {"looseHat": "/LooseHat"}}])",
         "probe.json: components[0].fields.looseHat: '/LooseHat' is not a path of names joined by '/'"},
        {R"([{"type": "ShowcaseFall", "fields": {"radius": 0}}])",
         "probe.json: components[0].fields.radius: must be above 0 (metres)"},
        {R"([{"type": "ShowcaseTurns", "fields": {"seconds": 0}}])",
         "probe.json: components[0].fields.seconds: must be above 0 (seconds)"},
    };
    for (const auto& c : cases) {
        const auto json = nlohmann::json::parse(std::string(R"({"name": "Probe", "components": )") + c.components + "}");
        try {
            eng::ValidateObjectTree(eng::ReadObjectDef(eng::FieldReader(json, "probe.json")));
            ADD_FAILURE() << "accepted: " << c.components;
        } catch (const eng::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
    eng::Log::SetConsoleEnabled(true);
}

}  // namespace
