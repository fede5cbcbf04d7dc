// The warm-up module: the collection is warm before the contract can be resolved, a second
// warm-up does nothing, and a missing renderer or collection is handled.
#include "graphics/m_shaders_warm_up_helper.h"

#include <gtest/gtest.h>

#include <regex>

#include "engine/quality/shader_variant_collection.h"
#include "engine/render/offscreen_target.h"
#include "graphics/quality_scene.h"

namespace {

using namespace graphics_test;
using Nimbrel::GameGraphics::CShadersWarmUpHelper;
using Nimbrel::GameGraphics::MShadersWarmUpHelper;

// Checks when the shader collection is warmed, and that the module registers even if it cannot
// warm anything. The fixture fills a collection with three texts and owns an offscreen renderer;
// AddHelper hands both to a new helper and enables it. The tests then look at the collection, the
// renderer's text cache and the captured log, and use the resolved contract's WarmUp command to
// ask again.
class ShaderWarmUp : public QualityScene {
protected:
    ShaderWarmUp() : shaders(std::make_shared<eng::quality::ShaderVariantCollection>()) {
        shaders->AddText(eng::render::FontFace::Sans, 24, "PLAY");
        shaders->AddText(eng::render::FontFace::Sans, 40, "LEVEL 12");
        shaders->AddText(eng::render::FontFace::SansBold, 32, "WIN");
    }
    // The module with the collection and the offscreen renderer, enabled at once.
    MShadersWarmUpHelper& AddHelper(bool withRenderer = true) {
        auto& object = eng::SceneObject::Create("Shaders");
        // The object is inactive while the helper is added and filled, so enabling happens at
        // SetActive(true) with the collection and renderer in place. On an active object the
        // helper would be enabled before it had either.
        object.SetActive(false);
        auto& helper = object.AddComponent<MShadersWarmUpHelper>();
        helper.Shaders = shaders;
        if (withRenderer) helper.SetRenderer(&target.GetRenderer());
        object.SetActive(true);
        return helper;
    }
    std::vector<std::string> WarmedLines() const {
        std::vector<std::string> lines;
        for (const auto& m : log.OfType(eng::LogType::Log)) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            if (m.condition.rfind("Shaders ", 0) == 0) lines.push_back(m.condition);
        }
        return lines;
    }

    std::shared_ptr<eng::quality::ShaderVariantCollection> shaders;
    eng::render::OffscreenTarget target{32, 32};
};

TEST_F(ShaderWarmUp, TheCollectionIsWarmByTheTimeTheContractResolves) {
    // The waiter subscribes before the helper exists and notes the state at the very moment the
    // contract arrives. Registering first and warming afterwards would leave this false, even
    // though the collection ends up warm.
    bool warmWhenResolved = false;
    auto waiter = Corvane::Common::Modules::Modules::All().ResolveAsync<CShadersWarmUpHelper>().Subscribe(
        [&](const std::shared_ptr<CShadersWarmUpHelper>&) { warmWhenResolved = shaders->IsWarmedUp(); });
    AddHelper();
    EXPECT_TRUE(warmWhenResolved);
    EXPECT_EQ(target.GetRenderer().TextCacheStats().entries, 3u);
    const auto lines = WarmedLines();
    if constexpr (Nimbrel::Utils::NimbrelLog::WritesEnabled) {
        ASSERT_EQ(lines.size(), 1u);
        // The fixture's three texts use two faces, Sans and SansBold, hence 2 and 3; the time
        // varies from run to run, so any number is accepted.
        EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(Shaders 2 with variants 3 were warmed\. \([0-9.e+-]+ ms\))")))
            << lines[0];
    } else {
        EXPECT_TRUE(lines.empty());
    }
    waiter.Dispose();
}

TEST_F(ShaderWarmUp, AskingAgainOnceWarmDoesNothing) {
    AddHelper();
    // A second real warm-up would have to go through the renderer's text cache, so an unchanged
    // miss count shows that no new text was prepared.
    const auto misses = target.GetRenderer().TextCacheStats().misses;
    Corvane::Common::Modules::Modules::All().Resolve<CShadersWarmUpHelper>()->WarmUp.Execute();
    EXPECT_EQ(target.GetRenderer().TextCacheStats().misses, misses);
    EXPECT_LE(WarmedLines().size(), 1u);
}

TEST_F(ShaderWarmUp, WithoutARendererItSaysHowToGiveItOneAndWarmsWhenAskedLater) {
    auto& helper = AddHelper(false);
    EXPECT_FALSE(shaders->IsWarmedUp());
    ExpectLoggedContaining(eng::LogType::Error, {"no renderer", "SetRenderer"});
    ASSERT_NE(Corvane::Common::Modules::Modules::All().Resolve<CShadersWarmUpHelper>(), nullptr)
        << "registered all the same: start-up must not hang on it";
    // Once the renderer is handed over, the command finishes the warm-up that enabling could not
    // do.
    helper.SetRenderer(&target.GetRenderer());
    Corvane::Common::Modules::Modules::All().Resolve<CShadersWarmUpHelper>()->WarmUp.Execute();
    EXPECT_TRUE(shaders->IsWarmedUp());
}

TEST_F(ShaderWarmUp, WithoutACollectionThereIsNothingToDoAndItStillRegisters) {
    // Must come before AddHelper, which copies this pointer into the helper.
    shaders.reset();
    AddHelper();
    EXPECT_NE(Corvane::Common::Modules::Modules::All().Resolve<CShadersWarmUpHelper>(), nullptr);
    EXPECT_TRUE(WarmedLines().empty());
    EXPECT_TRUE(log.OfType(eng::LogType::Error).empty());
}

TEST_F(ShaderWarmUp, ADisabledHelperIsUnregisteredAndIgnoresTheCommand) {
    auto& helper = AddHelper(false);
    // Taken while the helper is still enabled, since resolving gives null afterwards; a caller may
    // keep such a pointer, and its command must then do nothing.
    auto contract = Corvane::Common::Modules::Modules::All().Resolve<CShadersWarmUpHelper>();
    helper.SetEnabled(false);
    EXPECT_EQ(Corvane::Common::Modules::Modules::All().Resolve<CShadersWarmUpHelper>(), nullptr);
    // With a renderer in place, a missing one cannot be the reason the collection stays cold: the
    // disabled state has to be.
    helper.SetRenderer(&target.GetRenderer());
    contract->WarmUp.Execute();
    EXPECT_FALSE(shaders->IsWarmedUp());
}

}  // namespace
