// The engine's test scene played headless for ten seconds from the baked content: the block
// driven at the pillar stays out of it, the blade's trigger reaches the target in the engine's
// order, and one seed plays the same twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/demo/demo.h"
#include "app/session.h"
#include "engine/physics/collider.h"

namespace app {
namespace {

constexpr int kTicks = static_cast<int>(10.0f / eng::Time::kTick + 0.5f);  // 10 s

struct EngineTestScene : ::testing::Test {
    Session s{{{THEO_CONTENT_DIR}, 1, nullptr, nullptr}};
    eng::InputFrame frame;
    EngineTestScene() { s.loadScene("enginetest/scene"); }
    eng::Object& object(const char* path) {
        eng::Object* o = s.world().find(path);
        if (!o) throw std::runtime_error(std::string("the scene has no ") + path);
        return *o;
    }
    // Left and right faces of an object's box collider, in units, as of now.
    static std::pair<float, float> faces(const eng::Object& o) {
        eng::Shape2D sh = o.get<eng::BoxCollider2D>()->worldShape();
        b2AABB box = sh.aabb();
        return {box.lowerBound.x * eng::kUnitsPerMetre, box.upperBound.x * eng::kUnitsPerMetre};
    }
};

TEST_F(EngineTestScene, DrivenBlockNeverPassesThePillarsFace) {
    eng::Object& block = object("Block");
    const float pillarLeft = faces(object("Pillar")).first;
    // Resting contacts may overlap by the solver's slop: 0.005 m.
    const float slop = 0.005f * eng::kUnitsPerMetre;
    float deepest = -1e9f;
    for (int i = 0; i < kTicks; ++i) {
        s.tick(frame);
        float right = faces(block).second;
        deepest = std::max(deepest, right);
        ASSERT_LE(right, pillarLeft + slop) << "tick " << i;
    }
    EXPECT_GT(deepest, pillarLeft - 0.5f);  // it did reach the pillar, by velocity and by moves
}

TEST_F(EngineTestScene, BladeTriggerEntersAndLeavesTheTargetInOrder) {
    auto* witness = object("Target").get<TriggerWitness>();
    ASSERT_NE(witness, nullptr);
    ASSERT_TRUE(witness->label);
    // Order of the kinds within one step: exits, then enters, then stays.
    auto rank = [](const std::string& w) { return w == "exit" ? 0 : w == "enter" ? 1 : 2; };
    bool inside = false;
    for (int i = 0; i < kTicks; ++i) {
        int before = witness->enters + witness->stays + witness->exits;
        s.tick(frame);
        if (witness->enters + witness->stays + witness->exits == before) continue;
        std::istringstream order(witness->lastOrder);
        std::string word;
        int last = -1;
        while (order >> word) {
            ASSERT_GE(rank(word), last) << "tick " << i << ": " << witness->lastOrder;
            last = rank(word);
            // One blade, one target: enter, stays while inside, exit.
            if (word == "enter") EXPECT_FALSE(inside) << "tick " << i;
            else EXPECT_TRUE(inside) << "tick " << i << ": " << word;
            inside = word != "exit";
        }
    }
    // Two swings in ten seconds (at 2.96 s and 7.16 s), each in and out again.
    EXPECT_EQ(witness->enters, 2);
    EXPECT_EQ(witness->exits, 2);
    EXPECT_GT(witness->stays, 0);
    EXPECT_FALSE(inside);
    // The panel's readout shows the counts (the scene's own language here).
    EXPECT_NE(witness->label->text.find("вход 2"), std::string::npos) << witness->label->text;
    EXPECT_NE(witness->label->text.find("выход 2"), std::string::npos) << witness->label->text;
}

TEST_F(EngineTestScene, SameSeedPlaysTheSameTwice) {
    Session again{{{THEO_CONTENT_DIR}, 1, nullptr, nullptr}};
    again.loadScene("enginetest/scene");
    EXPECT_EQ(s.world().stateHash(), again.world().stateHash());
    for (int i = 0; i < kTicks; ++i) {
        s.tick(frame);
        again.tick(frame);
    }
    EXPECT_EQ(s.world().stateHash(), again.world().stateHash());
}

// Leaving a scene for another tells the window (so it can let go of what only that scene
// drew); the first load and a restart of the same scene do not.
TEST(SessionScenes, LeavingASceneIsToldOnlyForAnotherOne) {
    Session s{{{THEO_CONTENT_DIR}, 1, nullptr, nullptr}};
    int left = 0;
    s.onLeaveScene([&] { ++left; });
    s.loadScene(0);
    s.loadScene(0);
    EXPECT_EQ(left, 0);
    s.loadScene(1);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(s.sceneIndex(), 1);
}

}  // namespace
}  // namespace app
