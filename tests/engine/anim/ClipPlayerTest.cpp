#include <gtest/gtest.h>

#include "engine/anim/AnimWorld.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

using namespace engine;
using Wrap = ClipPlayer::WrapMode;
using Names = std::vector<std::string>;

namespace {
struct ClipFixture : ::testing::Test {
    Scene scene;
    AnimWorld world{scene};
    GameObject* machine = scene.Create("machine");
    ClipPlayer* player = machine->AddComponent<ClipPlayer>();
    Names cues;

    void SetUp() override {
        // Cues listed out of order on purpose: they are raised in time order.
        player->clips = {
            {"Cycle", 2.0f, Wrap::Loop, {{1.5f, "Complete"}, {0.5f, "Start"}}},
            {"Open", 1.0f, Wrap::Once, {{0.0f, "Begin"}, {1.0f, "End"}, {3.0f, "Never"}}},
            {"Increase", 0.5f, Wrap::ClampForever, {{0.5f, "Full"}}},
        };
        player->OnCue.Listen([this](const std::string& cue) { cues.push_back(cue); });
    }
};
}  // namespace

TEST_F(ClipFixture, OneStepCrossingTwoCuesRaisesBothInOrder) {
    ASSERT_TRUE(player->Play("Cycle"));
    world.Step(0.4f);
    EXPECT_TRUE(cues.empty());
    world.Step(1.2f);  // 0.4 -> 1.6 crosses both
    EXPECT_EQ(cues, (Names{"Start", "Complete"}));
    EXPECT_FLOAT_EQ(player->Time(), 1.6f);
}

TEST_F(ClipFixture, LoopingClipRaisesItsCuesOncePerPass) {
    player->Play("Cycle");
    world.Step(1.0f);
    world.Step(2.0f);  // 1 -> 3: "Complete" of pass 1, "Start" of pass 2
    EXPECT_EQ(cues, (Names{"Start", "Complete", "Start"}));
    EXPECT_FLOAT_EQ(player->Time(), 1.0f);
    cues.clear();
    world.Step(4.0f);  // 1 -> 5: rest of pass 2, all of pass 3, pass 4 up to 1 s
    EXPECT_EQ(cues, (Names{"Complete", "Start", "Complete", "Start"}));
    EXPECT_FLOAT_EQ(player->Time(), 1.0f);
    EXPECT_TRUE(player->IsPlaying("Cycle"));
}

TEST_F(ClipFixture, RewindRaisesCuesAgainAndStopRewinds) {
    player->Play("Cycle");
    world.Step(1.0f);
    player->Rewind();
    world.Step(1.0f);
    EXPECT_EQ(cues, (Names{"Start", "Start"}));
    player->Play("Cycle");  // already playing: goes on where it is
    EXPECT_FLOAT_EQ(player->Time(), 1.0f);
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FLOAT_EQ(player->Time(), 0.0f);
    EXPECT_FLOAT_EQ(player->PoseTime(), 1.0f);  // the pose stays where it stopped
    world.Step(1.0f);
    EXPECT_EQ(cues.size(), 2u);
}

TEST_F(ClipFixture, WrapModesAtTheEnd) {
    Names ended;
    player->OnClipEnded.Listen([&](const std::string& clip) { ended.push_back(clip); });
    player->Play("Open");
    world.Step(0.0f);  // a cue at 0 is raised on the first step
    EXPECT_EQ(cues, Names{"Begin"});
    world.Step(2.0f);
    EXPECT_EQ(cues, (Names{"Begin", "End"}));  // a cue past the length never is
    EXPECT_EQ(ended, Names{"Open"});
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->CurrentClip(), "Open");
    EXPECT_FLOAT_EQ(player->PoseTime(), 1.0f);
    player->Play("Open");  // a finished clip starts over
    world.Step(0.1f);
    EXPECT_EQ(cues.back(), "Begin");

    cues.clear();
    player->Play("Increase");
    world.Step(1.0f);
    world.Step(1.0f);
    EXPECT_EQ(cues, Names{"Full"});
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FLOAT_EQ(player->Time(), 0.5f);
}

TEST_F(ClipFixture, AHandlerSwitchingClipsCutsTheStepShort) {
    player->OnCue.Listen([this](const std::string& cue) {
        if (cue == "Start") player->Play("Increase");
    });
    player->Play("Cycle");
    world.Step(1.9f);
    EXPECT_EQ(cues, Names{"Start"});  // "Complete" belonged to the clip left behind
    EXPECT_TRUE(player->IsPlaying("Increase"));
    EXPECT_FLOAT_EQ(player->Time(), 0.0f);
}

TEST_F(ClipFixture, DefaultClipPlaysOnEnableAndUnknownClipsAreRefused) {
    player->clip = "Cycle";
    world.Step(0.6f);
    EXPECT_EQ(cues, Names{"Start"});
    player->Stop();
    machine->SetActive(false);
    machine->SetActive(true);
    world.Step(0.6f);
    EXPECT_EQ(cues, (Names{"Start", "Start"}));

    LogCapture log;
    EXPECT_FALSE(player->Play("Nope"));
    EXPECT_TRUE(log.Contains("machine") && log.Contains("Nope"));
    EXPECT_TRUE(player->IsPlaying("Cycle"));
}
