// State machines: leaving a clip silences and undoes it, attacks chain into themselves,
// triggers latch, a switched-off machine holds, unscaled machines run in a paused game, and
// events reach every component with their arguments.
#include <cmath>

#include "anim_fixture.h"
#include "engine/render/parallax_layer.h"

namespace eng::test {
namespace {

struct Animated : AnimFixture {
    Animator& anim(Object& o) { return *o.get<Animator>(); }
    Probe& probe(Object& o) { return *o.get<Probe>(); }
    // Matches whole log entries, arguments included.
    int count(const Probe& p, const std::string& what) {
        return static_cast<int>(std::count(p.log.begin(), p.log.end(), what));
    }
};

// --- a clip that is left -------------------------------------------------------------------

struct LeaveCase {
    const char* name;
    bool viaStagger;   // the event raises a state listed above (else it clears the clip's bool)
    float timeScale;   // 30: the whole clip passes within one tick
};

// GoogleTest finds this by argument lookup and prints the name in messages instead of the raw
// bytes of the struct.
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class LeftClip : public Animated, public ::testing::WithParamInterface<LeaveCase> {};

// The CANCEL handler changes a parameter while the swing is firing its events. AFTER, at the same
// time in the clip, and ATTACK_OFF, later in it, must then stay silent, and what the keys changed
// must go back.
TEST_P(LeftClip, FiresNothingMoreAndRestoresWhatItKeyed) {
    const LeaveCase& c = GetParam();
    addFigureArt("fig");
    // hold is true only in the stagger cases: Attack stays set there, so the state listed first
    // has to cut a swing that would otherwise go on. IFrames starts at 0.25, not the member's
    // default 0, so the test can tell which of the two is restored.
    Object& o = spawn("fighter", std::string(R"(name: Fighter
components:
  Probe: {IFrames: 0.25}
  Puppet: {prefix: fig}
  Animator:
    parameters: {Attack: bool, Stagger: bool}
    poses:
      rest: {hip: [0, 10]}
    states:
      - {clip: stagger, when: Stagger, hold: true}
      - {clip: swing, when: Attack, hold: )") + (c.viaStagger ? "true" : "false") + R"(}
      - {clip: idle}
    clips:
      idle: {length: 1, loop: true, keys: [{at: 0, pose: rest}]}
      stagger: [{at: 0, pose: rest}, {at: 0.5, pose: rest}]
      swing:
        length: 1
        keys:
          - {at: 0.1, show: fx, collider: Hitbox, on: true, field: Probe.IFrames, value: 1}
          - {at: 0.1, color: ., value: "#ff0000", place: fx, pos: [3, 4]}
          - {at: 0.2, call: CANCEL}
          - {at: 0.2, call: AFTER}
          - {at: 0.3, call: ATTACK_OFF, hide: fx}
children:
  - name: fx
    active: false
  - name: Hitbox
    components:
      BoxCollider: {enabled: false}
)");
    Object& fx = *o.find("fx");
    BoxCollider& box = *o.find("Hitbox")->get<BoxCollider>();
    Probe& p = probe(o);
    p.onCall = [&](Probe&, const std::string& s) {
        if (s != "CANCEL") return;
        if (c.viaStagger)
            anim(o).setBool("Stagger", true);
        else
            anim(o).setBool("Attack", false);
    };
    anim(o).setBool("Attack", true);
    world->time().timeScale = c.timeScale;

    // Only at normal speed is there a moment between the keys at 0.1 and the cancel at 0.2 to look
    // at. At scale 30 a single tick covers 30/60 = 0.5 s, past the last key at 0.3.
    if (c.timeScale == 1) {
        ticks(9);  // 0.15 s into the swing: every key of 0.1 has been applied
        EXPECT_EQ(anim(o).currentClip(), "swing");
        EXPECT_TRUE(fx.activeSelf());
        EXPECT_TRUE(box.enabled());
        EXPECT_FLOAT_EQ(p.IFrames, 1);
        EXPECT_FLOAT_EQ(o.get<Puppet>()->color.g, 0);
        EXPECT_FLOAT_EQ(fx.localPosition().x, 3);
        // 15 ticks in all make 0.25 s, past the events at 0.2 but short of 0.3, so here AFTER is
        // the one that could wrongly fire. The one-tick cases cover ATTACK_OFF too.
        ticks(6);
    } else {
        ticks(1);
    }

    EXPECT_EQ(p.log, std::vector<std::string>{"CANCEL"});
    EXPECT_EQ(anim(o).currentClip(), c.viaStagger ? "stagger" : "idle");
    EXPECT_FALSE(fx.activeSelf());
    EXPECT_FALSE(box.enabled());
    EXPECT_FLOAT_EQ(p.IFrames, 0.25f);
    EXPECT_EQ(o.get<Puppet>()->color, Color::white());
    EXPECT_EQ(fx.localPosition(), Vec3(0, 0, 0));
}

// The last argument turns each case's name into the test's suffix, for which GoogleTest takes only
// letters, digits and underscores, without duplicates.
INSTANTIATE_TEST_SUITE_P(Animation, LeftClip,
                         ::testing::Values(LeaveCase{"BoolClearedAcrossTicks", false, 1},
                                           LeaveCase{"BoolClearedInOneTick", false, 30},
                                           LeaveCase{"HeldSwingCutByStagger", true, 1},
                                           LeaveCase{"HeldSwingCutByStaggerInOneTick", true, 30}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(Animated, AColourKeyFadesABackdropInAndHoldsAtTheClipsEnd) {
    // The fixture does not bind this type, so it is added before the spawn whose text names it.
    types.add<ParallaxLayer>("ParallaxLayer").field("color", &ParallaxLayer::color);
    Object& o = spawn("heavens", R"(name: Heavens
components:
  Animator:
    parameters: {}
    states:
      - {clip: turn}
    clips:
      turn:
        - {at: 0, color: Sky, value: "#ffffff00"}
        - {at: 1, color: Sky, value: "#ffffffff"}
children:
  - name: Sky
    components:
      ParallaxLayer: {}
)");
    const ParallaxLayer& sky = *o.find("Sky")->get<ParallaxLayer>();
    ticks(30);
    // 30 ticks are 0.5 s, halfway from alpha 00 to ff. The tolerance of 0.05 covers about three
    // ticks of offset. Red is ff in both keys, so it must not move.
    EXPECT_NEAR(sky.color.a, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(sky.color.r, 1);
    // Now at 1.5 s, half a second past the last key: the clip does not loop, so its end value has
    // to stay.
    ticks(60);
    EXPECT_FLOAT_EQ(sky.color.a, 1);
}

// --- attacks chaining into themselves --------------------------------------------------------

struct ChainCase {
    const char* name;
    bool clear, set;       // what ATTACK_OFF does to the bool
    int starts;            // START events after 1.17 s
    const char* clipAfter;
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class Chain : public Animated, public ::testing::WithParamInterface<ChainCase> {};

// ClearedAndSet and LeftSet both end the event with Attack true, yet only the first may restart.
// The machine therefore has to notice the clearing in between; looking at the final value is not
// enough.
TEST_P(Chain, ClearedAndSetInOneEventRestartsTheClip) {
    const ChainCase& c = GetParam();
    Object& o = spawn("chain", R"(components:
  Probe: {}
  Animator:
    parameters: {Attack: bool}
    states:
      - {clip: attack, when: Attack, hold: true}
      - {clip: idle}
    clips:
      idle: {length: 1, loop: true}
      attack:
        - {at: 0, call: START}
        - {at: 0.5, call: ATTACK_OFF}
)");
    probe(o).onCall = [&](Probe&, const std::string& s) {
        // START comes through the same callback and must leave the bool alone.
        if (s != "ATTACK_OFF") return;
        // Clearing comes first: the other way round, ClearedAndSet would end with the bool false.
        if (c.clear) anim(o).setBool("Attack", false);
        if (c.set) anim(o).setBool("Attack", true);
    };
    anim(o).setBool("Attack", true);
    // 70 ticks are about 1.17 s. A clip restarted at each ATTACK_OFF begins at 0, 0.5 and 1.0,
    // which makes 3 starts; one that is held begins once.
    ticks(70);
    EXPECT_EQ(count(probe(o), "START"), c.starts);
    EXPECT_EQ(anim(o).currentClip(), c.clipAfter);
}

INSTANTIATE_TEST_SUITE_P(Animation, Chain,
                         ::testing::Values(ChainCase{"ClearedAndSet", true, true, 3, "attack"},
                                           ChainCase{"LeftSet", false, false, 1, "attack"},
                                           ChainCase{"SetAgainOnly", false, true, 1, "attack"},
                                           ChainCase{"Cleared", true, false, 1, "idle"}),
                         [](const auto& i) { return std::string(i.param.name); });

// --- triggers, switching off -------------------------------------------------------------------

TEST_F(Animated, TriggersLatchUntilUsedAndASwitchedOffMachineHoldsItsPose) {
    addFigureArt("fig");
    // Run and Kind appear in no state: they are there to show that a bool and an int written while
    // the machine is off are kept. Speed starts at 1 and is overwritten with 2 below.
    Object& o = spawn("hit", R"(components:
  Probe: {}
  Puppet: {prefix: fig}
  Animator:
    startEnabled: false
    parameters: {Hit: trigger, Speed: float 1, Run: bool, Kind: int}
    poses:
      a: {hip: [0, 10]}
      b: {hip: [0, 12]}
    states:
      - {clip: hit, when: Hit, hold: true}
      - {clip: sway, speed: Speed}
    clips:
      hit: [{at: 0, call: START, pose: a}, {at: 0.3, pose: a}]
      sway: {length: 1, loop: true, keys: [{at: 0, pose: a}, {at: 0.5, pose: b}, {at: 1, pose: a}]}
)");
    Animator& a = anim(o);
    ticks(5);
    EXPECT_FALSE(a.enabled());
    // No state has been entered yet, so there is no clip name, not even that of sway, which has no
    // condition.
    EXPECT_EQ(a.currentClip(), "");

    // Written while off: kept, and a trigger stays latched however long nobody uses it.
    a.setTrigger("Hit");
    a.setFloat("Speed", 2);
    a.setBool("Run", true);
    a.setInt("Kind", 3);
    ticks(5);
    EXPECT_TRUE(a.isTriggerSet("Hit"));
    EXPECT_FLOAT_EQ(a.getFloat("Speed"), 2);
    EXPECT_TRUE(a.getBool("Run"));
    EXPECT_EQ(a.getInt("Kind"), 3);

    a.setEnabled(true);
    ticks(1);
    EXPECT_EQ(a.currentClip(), "hit");
    EXPECT_FALSE(a.isTriggerSet("Hit"));  // used by entering its state
    EXPECT_EQ(count(probe(o), "START"), 1);
    // hit lasts 0.3 s, or 18 ticks, so it is still playing here and a second START could come only
    // from a restart.
    ticks(2);
    EXPECT_EQ(count(probe(o), "START"), 1);  // no trigger, no restart
    a.setTrigger("Hit");
    ticks(1);
    EXPECT_EQ(count(probe(o), "START"), 2);  // a latched trigger restarts its state
    EXPECT_FALSE(a.isTriggerSet("Hit"));

    ticks(30);  // the hit ends; sway runs at Speed 2
    // The comparisons below mean nothing in another clip, so the test stops here if this fails.
    ASSERT_EQ(a.currentClip(), "sway");
    // By now sway is roughly 0.6 through, between the pose at 0.5 and the one at 1. The hip is
    // moving there, which the check after switching on again needs.
    ticks(7);
    a.setEnabled(false);
    // A copy, so that it stays as it was while the puppet's own pose may change.
    Pose held = o.get<Puppet>()->pose();
    float t = a.normalizedTime();
    ticks(20);
    EXPECT_EQ(o.get<Puppet>()->pose(), held);
    EXPECT_FLOAT_EQ(a.normalizedTime(), t);
    a.setEnabled(true);
    ticks(1);
    EXPECT_NE(o.get<Puppet>()->pose().hip, held.hip);
    // One tick at double speed is 2/60, about 0.033. The 20 ticks spent switched off are not
    // caught up, or the difference would be far larger.
    EXPECT_NEAR(a.normalizedTime() - t, 2.0f / 60.0f, 1e-4f);  // Speed 2 scales the clip
}

TEST_F(Animated, UnscaledMachinesRunWhileTheGameIsPaused) {
    // The two machines differ in updateMode alone, so a difference in their progress must come
    // from it.
    auto yaml = [](const std::string& mode) {
        return "components:\n  Animator:\n    updateMode: " + mode +
               "\n    states: [{clip: pulse}]\n    clips:\n      pulse: {length: 1, loop: true}\n";
    };
    Object& normal = spawn("normal", yaml("Normal"));
    Object& overlay = spawn("overlay", yaml("Unscaled"));

    world->time().timeScale = 0;
    ticks(30);
    EXPECT_NEAR(anim(overlay).normalizedTime(), 0.5f, 1e-3f);
    // At scale 0 the normal machine has not even entered its first state, while the overlay has
    // run 30/60 of its clip.
    EXPECT_EQ(anim(normal).currentClip(), "");
    EXPECT_FLOAT_EQ(anim(normal).normalizedTime(), 0);

    world->time().timeScale = 1;
    ticks(30);
    EXPECT_NEAR(anim(normal).normalizedTime(), 0.5f, 1e-3f);
    // The overlay has run through both halves, 60 ticks in all, and is expected at 1 and not back
    // at 0 although its clip loops.
    EXPECT_NEAR(anim(overlay).normalizedTime(), 1.0f, 1e-3f);
}

// --- events ----------------------------------------------------------------------------------

TEST_F(Animated, EventsReachEveryComponentWithTheHandlerDisabledOnesToo) {
    // The raw string needs its own delimiter Y, because the quoted PLAY call contains a
    // parenthesis followed by a quote, which would end a plain one.
    Object& o = spawn("caller", R"Y(components:
  Probe: {enabled: false}
  Echo: {}
  Animator:
    states: [{clip: go}]
    clips:
      go:
        - {at: 0, call: [ATTACK_ACTION(2), SPEED(1.5), "PLAY(sounds/parry)", SAY(hello)]}
        - {at: 0, call: ATTACK_OFF}
)Y");
    ticks(1);
    // The log holds the sound's id, so the expected entry is built from the id the same library
    // gives for that name.
    const uint32_t parry = lib->assets().sound("sounds/parry").id;
    EXPECT_FALSE(probe(o).enabled());
    // Calls arrive in list order, then those of the next key at the same time. to_string writes
    // 1.5 with six decimals, so the expected text is made the same way as in the probe.
    EXPECT_EQ(probe(o).log,
              (std::vector<std::string>{"ATTACK_ACTION 2", "SPEED " + std::to_string(1.5f),
                                        "PLAY " + std::to_string(parry), "SAY hello",
                                        "ATTACK_OFF"}));
    // Echo has a handler for just one of the five calls, and the others must pass it by without an
    // error.
    EXPECT_EQ(o.get<Echo>()->heard, std::vector<int>{2});
    ticks(10);  // a clip that does not loop fires its events once
    EXPECT_EQ(probe(o).log.size(), 5u);
}

TEST_F(Animated, PlayTakesOverUntilItsClipEndsAndUnknownNamesThrow) {
    Object& o = spawn("player", R"(components:
  Probe: {}
  Animator:
    parameters: {Run: bool}
    states: [{clip: run, when: Run}, {clip: idle}]
    clips:
      idle: {length: 1, loop: true}
      run: {length: 1, loop: true}
      taunt: [{at: 0, call: START}, {at: 0.25, call: ATTACK_OFF}]
)");
    Animator& a = anim(o);
    ticks(1);
    // No state names taunt, so play() is the only way into it.
    ASSERT_TRUE(a.play("taunt"));
    // This makes the run state eligible at once, yet it has to wait for taunt to end.
    a.setBool("Run", true);
    ticks(5);
    EXPECT_EQ(a.currentClip(), "taunt");
    // 20 ticks are 0.33 s, past the end of taunt at 0.25. ATTACK_OFF sits on that very end and
    // must still fire before the machine moves on to run.
    ticks(15);
    EXPECT_EQ(a.currentClip(), "run");
    EXPECT_EQ(probe(o).log, (std::vector<std::string>{"START", "ATTACK_OFF"}));

    // An unknown clip is reported by the return value, whereas a parameter throws, both for a name
    // that does not exist and for a setter of the wrong type: Run is a bool, not a float.
    EXPECT_FALSE(a.play("nope"));
    EXPECT_THROW(a.setBool("Runn", true), std::invalid_argument);
    EXPECT_THROW(a.setFloat("Run", 1), std::invalid_argument);
}

}  // namespace
}  // namespace eng::test
