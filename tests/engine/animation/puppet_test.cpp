// Posing by targets: two-bone IK, planted feet, mirrored drawing, bones that carry what hangs on
// them, and the brief blend between clips.
#include "anim_fixture.h"

namespace eng::test {
namespace {

struct IkCase {
    const char* name;
    Vec2 root, target;
    float len1, len2, bend;
    bool reachable;
};

void PrintTo(const IkCase& c, std::ostream* os) { *os << c.name; }

class TwoBone : public ::testing::TestWithParam<IkCase> {};

TEST_P(TwoBone, ReachesOrClampsAlongTheLine) {
    const IkCase& c = GetParam();
    TwoBoneSolution s = solveTwoBone(c.root, c.target, c.len1, c.len2, c.bend);
    EXPECT_EQ(s.reached, c.reachable);
    // The bones keep their lengths whatever happens.
    EXPECT_NEAR(glm::length(s.mid - c.root), c.len1, 1e-3f);
    EXPECT_NEAR(glm::length(s.end - s.mid), c.len2, 1e-3f);
    if (c.reachable) {
        EXPECT_NEAR(glm::length(s.end - c.target), 0, 0.01f);
        // The middle joint is on the asked side of the root-target line.
        Vec2 d = c.target - c.root, m = s.mid - c.root;
        float side = d.x * m.y - d.y * m.x;
        if (std::fabs(side) > 1e-4f) {
            EXPECT_GT(side * c.bend, 0);
        }
    } else {
        // Pointing at the target: the end lies on the line from the root through it.
        Vec2 dir = glm::normalize(c.target - c.root);
        Vec2 e = s.end - c.root;
        EXPECT_NEAR(dir.x * e.y - dir.y * e.x, 0, 1e-3f);
        EXPECT_GT(glm::dot(dir, e), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Animation, TwoBone,
    ::testing::Values(IkCase{"LegBentForward", {0, 10}, {3, 0.6f}, 5.5f, 5, +1, true},
                      IkCase{"ArmBentBack", {1, 17}, {6, 12}, 4, 4.5f, -1, true},
                      IkCase{"ArmOverhead", {1, 17}, {-2, 24}, 4, 4.5f, -1, true},
                      IkCase{"Straight", {0, 0}, {0, -10.5f}, 5.5f, 5, +1, true},
                      IkCase{"TooFar", {0, 11}, {20, -5}, 5.5f, 5, +1, false},
                      IkCase{"TooNear", {0, 0}, {0.2f, -0.1f}, 6, 2, -1, false}),
    [](const auto& i) { return std::string(i.param.name); });

struct Posed : AnimFixture {
    Object* figure = nullptr;
    Puppet* puppet = nullptr;
    void SetUp() override {
        addFigureArt("fig");
        figure = &spawn("figure", R"(components:
  Puppet: {prefix: fig, scale: 0.1, weapon: weapon_sword, layer: Hero}
children:
  - name: weapon
    children:
      - name: Hitbox
        position: [2, 0]
)");
        puppet = figure->get<Puppet>();
    }
    Vec3 worldOf(const char* bone) { return puppet->bone(bone)->position(); }
};

TEST_F(Posed, FeetStayPlantedWhileTheHipMovesAndKneesBendForward) {
    Pose p;
    p.hip = {0, 9.5f};
    p.foot = {4, 0};
    p.footFar = {-3, 0};
    puppet->setPose(p);
    puppet->animate(Time::kTick);
    Vec2 ankle = puppet->joints().ankle, ankleFar = puppet->joints().ankleFar;
    for (float hipY : {10.0f, 9.0f, 8.0f}) {
        p.hip = {1, hipY};
        puppet->setPose(p);
        puppet->animate(Time::kTick);
        const auto& j = puppet->joints();
        EXPECT_NEAR(glm::length(j.ankle - ankle), 0, 0.01f) << hipY;
        EXPECT_NEAR(glm::length(j.ankleFar - ankleFar), 0, 0.01f) << hipY;
        // Forward of the hip-ankle line: a knee, not a bird's leg.
        Vec2 d = j.ankle - j.hipNear, m = j.knee - j.hipNear;
        EXPECT_GT(d.x * m.y - d.y * m.x, 0) << hipY;
    }
    // The sole, not the ankle, stands on the ground: the foot art reaches 0.7 below its pivot.
    EXPECT_NEAR(ankle.y, 0.7f, 1e-4f);
}

TEST_F(Posed, MirroringPutsTheNearHandOnTheOtherSide) {
    Pose p;
    p.hand = {6, 12};
    p.weapon = 30;
    figure->setPosition(Vec3(50, 0, 0));
    puppet->setPose(p);
    puppet->animate(Time::kTick);
    RenderQueue right;
    puppet->draw(right);
    Vec3 handRight = worldOf("hand");
    EXPECT_NEAR(handRight.x, 56, 0.01f);

    figure->setEuler({0, 180, 0});  // facing left
    puppet->animate(Time::kTick);
    RenderQueue left;
    puppet->draw(left);
    Vec3 handLeft = worldOf("hand");
    EXPECT_NEAR(handLeft.x, 44, 0.01f);
    EXPECT_NEAR(handLeft.y, handRight.y, 1e-4f);

    // Every quad is the mirror image about the object's x, in the same order and layer.
    ASSERT_EQ(left.items().size(), right.items().size());
    ASSERT_GE(right.items().size(), 10u);  // nine part kinds, four of them twice, the weapon
    for (size_t i = 0; i < right.items().size(); ++i) {
        EXPECT_EQ(left.items()[i].key.layer, SortLayer::Hero);
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(left.items()[i].quad.corners[k].x, 100 - right.items()[i].quad.corners[k].x, 1e-3f);
            EXPECT_NEAR(left.items()[i].quad.corners[k].y, right.items()[i].quad.corners[k].y, 1e-3f);
        }
    }
}

TEST_F(Posed, BonesCarryWhatHangsOnThemAndFarLimbsAreDarker) {
    Pose p;
    p.hand = {6, 12};
    p.weapon = 90;  // straight up
    puppet->setPose(p);
    puppet->animate(Time::kTick);
    Vec3 hand = worldOf("hand");
    EXPECT_EQ(figure->find("weapon"), puppet->bone("weapon"));  // content's child adopted
    Vec3 hit = figure->find("weapon/Hitbox")->position();
    EXPECT_NEAR(hit.x, hand.x, 1e-3f);
    EXPECT_NEAR(hit.y, hand.y + 2, 1e-3f);
    Vec3 tip = worldOf("weapon/tip");  // data-tip 70 source units along the blade
    EXPECT_NEAR(tip.y, hand.y + 7, 1e-3f);

    RenderQueue q;
    puppet->draw(q);
    const Color& farArm = q.items().front().quad.tint;  // drawn first: behind the body
    EXPECT_LT(farArm.r, 1);
    EXPECT_FLOAT_EQ(q.items().back().quad.tint.r, 1);  // near forearm drawn last, in front
}

TEST_F(Posed, ANewClipBlendsBrieflyFromThePoseItLeft) {
    write("blender", R"(components:
  Puppet: {prefix: fig}
  Animator:
    blend: 0.1
    parameters: {Up: bool}
    poses:
      low: {hip: [0, 8]}
      high: {hip: [0, 12]}
    states: [{clip: up, when: Up}, {clip: down}]
    clips:
      down: {length: 1, loop: true, keys: [{at: 0, pose: low}]}
      up: {length: 1, loop: true, keys: [{at: 0, pose: high}]}
)");
    Object& o = loader->spawn("blender", {0, 0, 0});
    Puppet& pp = *o.get<Puppet>();
    Animator& a = *o.get<Animator>();
    ticks(10);
    EXPECT_FLOAT_EQ(pp.pose().hip.y, 8);
    a.setBool("Up", true);
    ticks(2);
    EXPECT_GT(pp.pose().hip.y, 8);
    EXPECT_LT(pp.pose().hip.y, 12);
    ticks(6);  // 0.13 s in: the blend is over
    EXPECT_FLOAT_EQ(pp.pose().hip.y, 12);
}

// A statue's clip keys the figure's other art on: every part is drawn from it from the next
// update on, and leaving the clip draws the figure's own parts again.
TEST_F(Posed, AClipThatKeysTheOtherArtDrawsItUntilItIsLeft) {
    addFigureArt("figgold");
    write("statue", R"(components:
  Puppet: {prefix: fig, altPrefix: figgold}
  Animator:
    parameters: {Woken: bool}
    states: [{clip: alive, when: Woken}, {clip: cast}]
    clips:
      cast: {length: 1, loop: true, keys: [{at: 0, field: Puppet.altArt, value: 1}]}
      alive: {length: 1, loop: true, keys: [{at: 0, field: Puppet.clothLag, value: 1}]}
)");
    Object& o = loader->spawn("statue", {0, 0, 0});
    Animator& a = *o.get<Animator>();
    const Assets& art = lib->assets();
    auto drawsFrom = [&](const char* prefix) {
        RenderQueue q;
        o.get<Puppet>()->draw(q);
        int of = 0;
        for (const auto& it : q.items())
            of += it.quad.sprite == art.sprite(std::string(prefix) + "_torso") ||
                  it.quad.sprite == art.sprite(std::string(prefix) + "_head");
        return of;
    };
    ticks(2);
    EXPECT_EQ(drawsFrom("figgold"), 2);
    EXPECT_EQ(drawsFrom("fig"), 0);
    a.setBool("Woken", true);
    ticks(2);
    EXPECT_EQ(drawsFrom("fig"), 2);
    EXPECT_EQ(drawsFrom("figgold"), 0);
}

}  // namespace
}  // namespace eng::test
