// Animation content: every name that refers to something else is checked at load time and a
// fault names its file and line.
#include "anim_fixture.h"

namespace eng::test {
namespace {

// One broken Animator per case. The yaml is pasted under the Animator key of the test's shared
// head, so it has to keep that four-space indentation.
struct BadCase {
    const char* name;
    const char* yaml;     // the line marked "#<" is where the fault must be reported
    const char* message;  // part of the message
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's own.
class AnimationLoadError : public AnimFixture, public ::testing::WithParamInterface<BadCase> {};

TEST_P(AnimationLoadError, NamesFileLineAndWhat) {
    const BadCase& c = GetParam();
    addFigureArt("fig");
    std::string text = std::string(R"(components:
  Probe: {}
  Animator:
    parameters: {Run: bool, Speed: float}
    poses:
      guard: {hip: [0, 11]}
)") + c.yaml + R"(
children:
  - name: Hitbox
    components: {BoxCollider: {}}
)";
    int line = 0;
    // n is the 1-based line of the character at position at. The step moves at first and then
    // looks at the character just passed, so n grows only once a newline lies behind.
    for (size_t at = 0, n = 1; at < text.size(); ++at, n += text[at - 1] == '\n') {
        if (text.compare(at, 2, "#<") == 0) {
            line = static_cast<int>(n);
            break;
        }
    }
    ASSERT_GT(line, 0) << "case has no marked line";
    write("bad", text);
    try {
        loader->spawn("bad", {0, 0, 0});
        FAIL() << "loaded without error";
    } catch (const ContentError& e) {
        // A substring match, so the reported name may carry a directory in front.
        EXPECT_NE(e.file().find("bad.yaml"), std::string::npos) << e.what();
        EXPECT_EQ(e.line(), line) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
}

// The lambda turns each name into a test name suffix, so names must be unique and made of letters
// and digits. UnknownParameterKind and UnknownPoseKey repeat a key already in the shared head, and
// their marked line is the one in the repeat.
INSTANTIATE_TEST_SUITE_P(
    Animation, AnimationLoadError,
    ::testing::Values(
        BadCase{"UnknownHandler", R"(    states: [{clip: a}]
    clips:
      a: [{at: 0, call: ATTAK_ACTION(0)}]   #<)", "handler 'ATTAK_ACTION'"},
        BadCase{"HandlerArgumentOfWrongKind", R"(    states: [{clip: a}]
    clips:
      a: [{at: 0, call: ATTACK_ACTION(x)}]   #<)", "wants a whole number, got 'x'"},
        BadCase{"MissingArgument", R"(    states: [{clip: a}]
    clips:
      a: [{at: 0, call: SPEED}]   #<)", "needs an argument"},
        BadCase{"UnknownSound", R"(    states: [{clip: a}]
    clips:
      a: [{at: 0, call: PLAY(sounds/nope)}]   #<)", "unknown sound 'sounds/nope'"},
        BadCase{"UnknownPose", R"(    states: [{clip: a}]
    clips:
      a: [{at: 0, pose: gaurd}]   #<)", "unknown pose 'gaurd'"},
        BadCase{"UnknownClip", R"(    states:
      - {clip: rn, when: Run}   #<
    clips:
      a: [{at: 0, pose: guard}])", "unknown clip 'rn'"},
        BadCase{"UnknownParameter", R"(    states:
      - {clip: a, when: [Run, "Sped > 0.5"]}   #<
    clips:
      a: [{at: 0, pose: guard}])", "unknown parameter 'Sped'"},
        BadCase{"ComparedBool", R"(    states:
      - {clip: a, when: "Run > 1"}   #<
    clips:
      a: [{at: 0, pose: guard}])", "write Run or !Run"},
        BadCase{"SpeedNotFloat", R"(    states:
      - {clip: a, speed: Run}   #<
    clips:
      a: [{at: 0, pose: guard}])", "must be a float"},
        BadCase{"UnknownKeyInKey", R"(    states: [{clip: a}]
    clips:
      a: [{at: 0, shw: Hitbox}]   #<)", "unknown key 'shw'"},
        BadCase{"UnknownStateKey", R"(    states: [{clip: a, hodl: true}]   #<
    clips:
      a: [{at: 0, pose: guard}])", "unknown state key 'hodl'"},
        BadCase{"UnknownPath", R"(    states: [{clip: a}]
    clips:
      a: [{at: 0, collider: Hitbx, on: true}]   #<)", "'Hitbx' names no object"},
        BadCase{"PathWithoutCollider", R"(    states: [{clip: a}]
    clips:
      a: [{at: 0, collider: ., on: true}]   #<)", "has no collider"},
        BadCase{"UnknownFieldOfComponent", R"(    states: [{clip: a}]
    clips:
      a:
        - {at: 0, field: Probe.IFrame, value: 1}   #<)", "Probe has no field 'IFrame'"},
        BadCase{"UnknownEase", R"(    states: [{clip: a}]
    clips:
      a: [{at: 0, pose: guard, ease: wobble}]   #<)", "unknown ease 'wobble'"},
        BadCase{"KeyPastLength", R"(    states: [{clip: a}]
    clips:
      a:
        length: 0.5
        keys: [{at: 0.7, pose: guard}]   #<)", "past the clip's length"},
        BadCase{"UnknownParameterKind", R"(    parameters: {Run: bool, Hit: trigga}   #<
    states: [{clip: a}]
    clips:
      a: [{at: 0, pose: guard}])", "unknown kind 'trigga'"},
        BadCase{"UnknownPoseKey", R"(    poses:
      up: {hip: [0, 11], hnd: [1, 2]}   #<
    states: [{clip: a}]
    clips:
      a: [{at: 0, pose: up}])", "unknown key 'hnd'"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(AnimFixture, PuppetArtAndLayerAreCheckedAtLoad) {
    addFigureArt("fig");
    write("nofig", "components:\n  Puppet: {prefix: nobody}\n");
    EXPECT_THROW(loader->spawn("nofig", {0, 0, 0}), ContentError);
    // The prefix is the one that has art, leaving the layer name as the only difference that can
    // make this load fail.
    write("badlayer", "components:\n  Puppet: {prefix: fig, layer: Heroes}\n");
    EXPECT_THROW(loader->spawn("badlayer", {0, 0, 0}), ContentError);
    write("ok", "components:\n  Puppet: {prefix: fig, layer: Hero, weapon: weapon_sword}\n");
    Object& o = loader->spawn("ok", {0, 0, 0});
    EXPECT_EQ(o.get<Puppet>()->layer, SortLayer::Hero);
}

// Loading reads content and never writes it: a clip whose keys are sorted into time order, and
// a clip a later layer replaces, leave the file as written, so the next world that loads the
// same template (a second scene) gets the same machine and calls the same handlers.
TEST_F(AnimFixture, LoadingLeavesTheContentAsWritten) {
    // The keys of a are deliberately out of time order. No state plays b; it is here only to be
    // replaced by the template that extends this one.
    write("base", R"(components:
  Probe: {}
  Animator:
    states: [{clip: a}]
    clips:
      a: [{at: 0.3, call: AFTER}, {at: 0.1, call: START}, {at: 0.2, call: CANCEL}, {at: 0, call: ATTACK_OFF}]
      b: [{at: 0.1, call: START}]
)");
    write("over", "extends: base\ncomponents:\n  Animator:\n    clips:\n      b: [{at: 0.1, call: CANCEL}]\n");
    // Taken before the first spawn, so that changes made by the first load show up as well.
    const std::string before = YAML::Dump(lib->file("base").root);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first world" : "second world");
        // World and loader are rebuilt each round while lib is kept, so a change the first load
        // made to the content would reach the second.
        world = std::make_unique<World>(WorldConfig{1, &types});
        world->addService<AnimationSystem>();
        // Must follow the new world: the previous loader was built on the one just replaced.
        loader = std::make_unique<ContentLoader>(*world, *lib);
        Object& o = loader->spawn("over", {0, 0, 0});
        // Thirty ticks are half a second, which takes the clip past its last key at 0.3.
        ticks(30);
        // Time order 0, 0.1, 0.2, 0.3 with each handler called once; a repeated or lost call fails
        // too.
        EXPECT_EQ(o.get<Probe>()->log,
                  (std::vector<std::string>{"ATTACK_OFF", "START", "CANCEL", "AFTER"}));
        // Sorting in place would move the key at 0 to the front of a, and merging in place would
        // turn the START of b into CANCEL. Either changes the dump.
        EXPECT_EQ(YAML::Dump(lib->file("base").root), before);
    }
}

}  // namespace
}  // namespace eng::test
