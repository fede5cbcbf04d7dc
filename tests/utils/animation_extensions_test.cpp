// Clips addressed by their position in the animation's clip order.
#include "utils/animation_extensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/scene_object.h"

namespace {

namespace AnimationExtensions = Nimbrel::Utils::AnimationExtensions;

// Clips made here differ only in their names, so the name is what tells a test which one it was
// given.
std::shared_ptr<eng::AnimationClip> Clip(std::string name) {
    auto clip = std::make_shared<eng::AnimationClip>(std::move(name), 1.0f);
    clip->SetCurve(eng::AnimatedProperty::Alpha, eng::AnimationCurve({{0, 0}, {1, 1}}));
    return clip;
}

class AnimationExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order of these calls is what the tests index: Open is 0, Close 1, Shine 2. Shine
        // alone goes to layer 1, so it can play beside the others.
        animation.AddClip(Clip("Open"));
        animation.AddClip(Clip("Close"));
        animation.AddClip(Clip("Shine")).SetLayer(1);
    }
    // Must stay ahead of `animation`: members are initialised in order of declaration, and the
    // engine has to exist when the scene object is created.
    eng::Engine engine;
    eng::LegacyAnimation& animation = eng::SceneObject::Create("Popup").AddComponent<eng::LegacyAnimation>();
};

TEST_F(AnimationExtensionsTest, AnIndexAddressesTheClipsInTheOrderTheyWereAdded) {
    struct Case {
        int index;
        const char* name;  // null: no clip there
    };
    // 3 is one past the last clip and -1 lies before the first; both ends must give null.
    for (auto [index, name] : std::vector<Case>{{0, "Open"}, {1, "Close"}, {2, "Shine"}, {3, nullptr}, {-1, nullptr}}) {
        auto* state = AnimationExtensions::GetClipByIndex(&animation, index);
        if (name == nullptr) {
            EXPECT_EQ(state, nullptr) << index;
        } else {
            ASSERT_NE(state, nullptr) << index;
            EXPECT_EQ(state->Name(), name);
        }
    }
    EXPECT_EQ(AnimationExtensions::GetClipByIndex(nullptr, 0), nullptr);
}

TEST_F(AnimationExtensionsTest, PlayClipByIndexPlaysByNameAndHonoursThePlayMode) {
    // Shine starts first, so that starting Open on the other layer would show if the default mode
    // stopped more than its own layer.
    AnimationExtensions::PlayClipByIndex(&animation, 2);
    AnimationExtensions::PlayClipByIndex(&animation, 0);
    EXPECT_TRUE(AnimationExtensions::IsPlayingByIndex(&animation, 0));
    EXPECT_TRUE(AnimationExtensions::IsPlayingByIndex(&animation, 2));  // another layer goes on

    // StopAll reaches across layers: Open on Close's own layer ends, and so does Shine on layer 1.
    AnimationExtensions::PlayClipByIndex(&animation, 1, eng::PlayMode::StopAll);
    EXPECT_TRUE(AnimationExtensions::IsPlayingByIndex(&animation, 1));
    EXPECT_FALSE(AnimationExtensions::IsPlayingByIndex(&animation, 0));
    EXPECT_FALSE(AnimationExtensions::IsPlayingByIndex(&animation, 2));
}

TEST_F(AnimationExtensionsTest, WithNoClipAtTheIndexNothingPlaysAndTheQueryAnswersFalse) {
    AnimationExtensions::PlayClipByIndex(&animation, 0);
    AnimationExtensions::PlayClipByIndex(&animation, 7);
    // The index has to be resolved before anything is stopped, otherwise StopAll would end Open
    // without starting another clip.
    AnimationExtensions::PlayClipByIndex(&animation, -1, eng::PlayMode::StopAll);
    AnimationExtensions::PlayClipByIndex(nullptr, 0);
    EXPECT_TRUE(animation.IsPlaying("Open"));  // nothing was stopped either
    EXPECT_FALSE(AnimationExtensions::IsPlayingByIndex(&animation, 7));
    EXPECT_FALSE(AnimationExtensions::IsPlayingByIndex(nullptr, 0));
}

}  // namespace
