// The level's quest star as a fight decides it: a quest that a forbidden act of the hero fails,
// the chime only while the quest line is on screen, and either outcome final.
#include "combat/boss/level_quest.h"
#include "combat_fixture.h"

namespace game::test {
namespace {

struct Quest : CombatFixture, ::testing::WithParamInterface<bool> {
    eng::Button* star = nullptr;
    LevelScript* level = nullptr;
    eng::Object* marker = nullptr;
    eng::Object* line = nullptr;

    void SetUp() override {
        makeHero();
        hc->QuestFailedSound = sound("QuestFailed");
        hc->QuestCompleteSound = sound("QuestComplete");
        line = &point("QuestLine", {0, 0}, canvasObj);
        canvasObj->get<CanvasScript>()->Quest = line;
        eng::Object& lvl = world->create("Level");
        level = &lvl.add<LevelScript>();
        level->setEnabled(false);
        marker = &point("QuestFailed", {0, 0});
        marker->setActive(false);
        level->questFailed = marker;
        star = &world->create("QuestStar").add<eng::Button>();
        star->interactable = false;
        sounds.played.clear();
    }
    LevelQuest quest() { return {star, level, hc}; }
};

TEST_P(Quest, AForbiddenActFailsItOnceWithTheClipOnlyWhileTheLineShows) {
    const bool shown = GetParam();
    line->setActive(shown);
    // A light ground swing: its cut has ended (no swipe) and it never turned strong.
    hc->attack = true;
    EXPECT_FALSE(quest().watch(HeroAct::Item | HeroAct::Jump)) << "not forbidden here";
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_TRUE(quest().watch(HeroAct::LightAttack | HeroAct::RollAttack));
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_EQ(sounds.take(), shown ? "QuestFailed" : "");
    // Failed for good: no second clip, and the boss's death cannot meet it.
    EXPECT_FALSE(quest().watch(HeroAct::LightAttack));
    EXPECT_FALSE(quest().meet());
    EXPECT_FALSE(star->interactable);
    EXPECT_EQ(sounds.take(), "");
}

INSTANTIATE_TEST_SUITE_P(Line, Quest, ::testing::Values(true, false),
                         [](const auto& i) { return i.param ? "line_shown" : "line_hidden"; });

TEST_F(Quest, OnceMetNoActFailsItAndAStrongSwingNeverDid) {
    hc->attack = hc->strong = true;  // a strong ground swing is no light attack
    EXPECT_FALSE(quest().watch(HeroAct::LightAttack));
    EXPECT_TRUE(quest().meet());
    EXPECT_TRUE(star->interactable);
    EXPECT_EQ(sounds.take(), "QuestComplete");
    hc->itemUse = true;
    EXPECT_FALSE(quest().watch(HeroAct::Item));
    EXPECT_FALSE(quest().fail());
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_FALSE(quest().meet()) << "met once";
    EXPECT_EQ(sounds.take(), "");
}

TEST_F(Quest, ABossEventFailsItAndALevelWithoutAMarkerCannotFail) {
    EXPECT_TRUE(quest().fail());  // a balance break, a first hit, a trap that fired
    EXPECT_TRUE(quest().failed());
    EXPECT_FALSE(LevelQuest(star, nullptr, hc).fail());
    EXPECT_FALSE(LevelQuest(nullptr, level, hc).meet());
}

TEST_F(Quest, FailedInASceneWithoutItsMarkerItStaysLost) {
    level->questFailed = nullptr;  // a scene that shows no marker
    EXPECT_TRUE(quest().fail());
    EXPECT_TRUE(quest().failed());
    EXPECT_FALSE(quest().meet()) << "the star must not be won on a missing marker";
    EXPECT_FALSE(star->interactable);
    EXPECT_FALSE(quest().fail()) << "failed once";
}

}  // namespace
}  // namespace game::test
