// Widgets written in content: calls resolve against the handlers of their targets, and a
// wrong handler, argument or language fails the load with its line.
#include <filesystem>
#include <fstream>

#include "engine/content/content_error.h"
#include "engine/content/library.h"
#include "engine/content/loader.h"
#include "ui_fixture.h"
#include "support/temp_dir.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

// Writes YAML scenes into a scratch folder, loads them into the fixture's world and checks either
// the widgets that result or the error that is raised. Both tests go through write and then load,
// and a load failure travels out of load as a ContentError for the test to catch. Scenes carry a
// Menu object with a Probe, which records the calls it receives, so a simulated press shows which
// handlers ran and in what order.
struct ContentTest : UiFixture {
    eng::test::TempDir scratch{"theo-ui-content"};
    // Initialised from scratch, so it has to stay declared after it.
    fs::path dir = scratch.path();
    void write(const std::string& logical, const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before load reads it.
        std::ofstream(dir / (logical + ".yaml")) << text;
    }
    void load(const std::string& logical) {
        ContentLibrary lib({dir}, types);
        ContentLoader loader(*world, lib);
        loader.loadScene(logical);
    }
    // A scene with one button whose onClick is `call`.
    static std::string sceneWith(const std::string& call) {
        // The onClick entry lands on the 14th line of this text, the number the failure test
        // expects; adding or removing a line above it means changing that number too.
        return "settings: {}\nobjects:\n"
               "  - name: Menu\n"
               "    components:\n"
               "      Probe: {}\n"
               "  - name: Hud\n"
               "    components:\n"
               "      Canvas: {sortOrder: 2}\n"
               "    children:\n"
               "      - name: Play\n"
               "        components:\n"
               "          Rect: {anchorMin: [0.5, 1], anchorMax: [0.5, 1], pivot: [0.5, 1], pos: "
               "[0, -40], size: [300, 120]}\n"
               "          Button:\n"
               "            onClick: [" +
               call + "]\n";
    }
};

TEST_F(ContentTest, ScenesBuildWidgetsWithCallsTranslationsAndSlices) {
    write("hud",
          "settings: {}\nobjects:\n"
          "  - name: Menu\n"
          "    components:\n"
          "      Probe: {}\n"
          "  - name: Hud\n"
          "    components:\n"
          "      Canvas: {sortOrder: 2}\n"
          "    children:\n"
          "      - name: Play\n"
          "        components:\n"
          "          Rect: {anchorMin: [0.5, 1], anchorMax: [0.5, 1], pivot: [0.5, 1], pos: [0, "
          "-40], size: [300, 120]}\n"
          "          Image: {color: '#15122b', nineSlice: [12, 8], fillMethod: Radial360}\n"
          "          Button:\n"
          "            hitPadding: 20\n"
          "            onClick: [{target: /Menu, call: 'SET(3)'}, {target: /Menu, call: SET, arg: "
          "4}]\n"
          "            onPress: [{target: ../../Menu, call: PRESS}]\n"
          "          Text: {text: Играть, align: Left, fit: true}\n");
    load("hud");
    Object* play = world->find("Hud/Play");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->get<Image>()->nineSlice.top, 8);
    EXPECT_EQ(play->get<Image>()->fillMethod, FillMethod::Radial360);
    EXPECT_EQ(play->get<Text>()->text, "Играть");
    EXPECT_EQ(play->get<Text>()->align, TextAlign::Left);
    // The anchor and pivot are both bottom centre, so the box hangs from (960, 1080): x runs from
    // 960 - 150 = 810 to 1110, and the -40 offset puts the bottom at 1040.
    UiBox b;
    layoutBoxOf(*play, 1920, 1080, b);
    EXPECT_FLOAT_EQ(b.min.x, 810);
    EXPECT_FLOAT_EQ(b.max.y, 1040);

    Probe* menu = world->find("Menu")->get<Probe>();
    step(pointers(
        {ptr(PointerEvent::Kind::Down, 1, 960, 980), ptr(PointerEvent::Kind::Up, 1, 960, 980)}));
    // The press handler comes first, then the clicks in list order. 'SET(3)' and a separate arg of
    // 4 both arrive as numbers, and ../../Menu climbs from Play past Hud to reach the root object.
    EXPECT_EQ(menu->joined(), "press,set 3,set 4");
}

TEST_F(ContentTest, WrongHandlersArgumentsAndKeysFailWithTheirLine) {
    struct Bad {
        std::string call;
        std::string message;
    };
    const Bad cases[] = {
        {"{target: /Menu, call: JUMP}", "no component of 'Menu' has a handler 'JUMP'"},
        {"{target: /Menu, call: 'SET(three)'}", "takes a whole number"},
        {"{target: /Menu, call: SET}", "needs an argument"},
        {"{target: /Menu, call: 'CLICK(1)'}", "takes no argument"},
        {"{target: /Nowhere, call: CLICK}", "names no object"},
        {"{target: /Menu, cal: CLICK}", "unknown call key 'cal'"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.call);
        write("bad", sceneWith(c.call));
        try {
            load("bad");
            // Reached only when a bad scene loads without throwing; the failure is recorded and
            // the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_EQ(e.line(), 14);  // the onClick line
        }
    }
}

}  // namespace
}  // namespace eng::test
