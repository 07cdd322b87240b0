// Content loading: layered templates and overrides, references resolved late, and every fault
// named by file and line.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/content/content_error.h"
#include "engine/content/loader.h"
#include "engine/reflect/type.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

enum class Mood { Calm, Angry };
}  // namespace
}  // namespace eng
THEO_ENUM_NAMES(eng::Mood, "Calm", "Angry");

namespace eng {
namespace {

struct Stats : ComponentOf<Stats> {
    float health = 100;
    int lives = 3;
    bool boss = false;
    Mood mood = Mood::Calm;
    std::vector<ObjectRef> points;
    ObjectRef spawn;
    ObjectRef missile;  // a template
    SoundRef hit;
};
struct Other : ComponentOf<Other> {
    CRef<Stats> stats;
};

struct ContentFixture : ::testing::Test {
    eng::test::TempDir scratch{"theo-content"};
    fs::path root = scratch.path();
    TypeRegistry types;
    ContentFixture() {
        fs::create_directories(root / "sounds");
        types.add<Stats>("Stats")
            .field("health", &Stats::health)
            .field("lives", &Stats::lives)
            .field("boss", &Stats::boss)
            .field("mood", &Stats::mood)
            .field("points", &Stats::points)
            .field("spawn", &Stats::spawn)
            .field("missile", &Stats::missile)
            .field("hit", &Stats::hit);
        types.add<Other>("Other").field("stats", &Other::stats);
        std::ofstream(root / "sounds" / "thud.ogg") << "x";
    }
    void write(const std::string& logical, const std::string& text) {
        fs::create_directories((root / logical).parent_path());
        std::ofstream(root / (logical + ".yaml")) << text;
    }
    // Loading `scene` fails in `file` at `line`, saying `says`.
    void expectRefused(const std::string& scene, const std::string& file, int line, const std::string& says) {
        World w(WorldConfig{1, &types});
        ContentLibrary lib({root}, types);
        ContentLoader loader(w, lib);
        try {
            loader.loadScene(scene);
            ADD_FAILURE() << "loaded without complaint";
        } catch (const ContentError& e) {
            EXPECT_NE(e.file().find(file), std::string::npos) << e.what();
            EXPECT_EQ(e.line(), line) << e.what();
            EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
        }
    }
};

TEST_F(ContentFixture, TemplatesExtendAndScenesOverrideLayerByLayer) {
    write("common/enemy", R"(name: Enemy
components:
  Stats: {health: 50, lives: 2, hit: sounds/thud}
children:
  - name: SpawnPos
    position: [4, 0]
)");
    write("bosses/giant", R"(extends: common/enemy
name: Giant
tag: Enemy
components:
  Stats: {health: 5200, boss: true, mood: Angry, spawn: SpawnPos, missile: "@fx/rock",
          points: [SpawnPos, Hand, .]}
children:
  - name: Hand
    position: [1, 9]
)");
    write("fx/rock", R"(name: Rock
components:
  Stats: {}
  Other: {stats: .}
)");
    write("arena", R"(objects:
  - name: Boss
    template: bosses/giant
    position: [120, -200]
    components:
      Stats: {lives: 7}
  - name: Watcher
    components:
      Other: {stats: /Boss}
)");
    World w(WorldConfig{1, &types});
    ContentLibrary lib({root}, types);
    ContentLoader loader(w, lib);
    loader.loadScene("arena");

    Object* boss = w.find("Boss");
    ASSERT_NE(boss, nullptr);
    auto* s = boss->get<Stats>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->health, 5200);     // the template's extension
    EXPECT_EQ(s->lives, 7);         // the scene's override
    EXPECT_TRUE(s->boss);
    EXPECT_EQ(s->mood, Mood::Angry);
    EXPECT_TRUE(s->hit);
    EXPECT_EQ(boss->tag(), "Enemy");
    EXPECT_EQ(s->spawn.get(), boss->find("SpawnPos"));
    ASSERT_EQ(s->points.size(), 3u);
    EXPECT_EQ(s->points[1].get(), boss->find("Hand"));
    EXPECT_EQ(s->points[2].get(), boss);
    EXPECT_FLOAT_EQ(boss->find("SpawnPos")->position().x, 124);
    ASSERT_TRUE(s->missile);
    EXPECT_TRUE(s->missile->isTemplate());
    EXPECT_EQ(w.find("Watcher")->get<Other>()->stats.get(), s);

    // A copy of the rock points at itself, not at the template.
    Object& rock = w.instantiate(*s->missile);
    EXPECT_EQ(rock.get<Other>()->stats.get(), rock.get<Stats>());
}

struct BadCase {
    const char* what;
    const char* text;  // the scene; line 3 or later holds the fault
    int line;
    const char* says;
};

TEST_F(ContentFixture, FaultsNameFileLineAndName) {
    write("t/ok", "name: Ok\ncomponents:\n  Stats: {}\n");
    const BadCase cases[] = {
        {"unknown component", "objects:\n  - name: A\n    components:\n      Statz: {}\n", 4, "Statz"},
        {"unknown field", "objects:\n  - name: A\n    components:\n      Stats: {healht: 1}\n", 4, "healht"},
        {"wrong type", "objects:\n  - name: A\n    components:\n      Stats:\n        lives: many\n", 5, "many"},
        {"unknown enum value", "objects:\n  - name: A\n    components:\n      Stats: {mood: Sad}\n", 4, "Sad"},
        {"dangling reference", "objects:\n  - name: A\n    components:\n      Stats: {spawn: Nowhere}\n", 4, "Nowhere"},
        {"unknown sound", "objects:\n  - name: A\n    components:\n      Stats: {hit: sounds/none}\n", 4, "sounds/none"},
        {"unknown template", "objects:\n  - name: A\n\n    template: t/missing\n", 4, "t/missing"},
        {"unknown object key", "objects:\n  - name: A\n    colour: red\n", 3, "colour"},
        {"component on the wrong object", "objects:\n  - name: A\n    components:\n      Other: {stats: /B}\n  - name: B\n", 4, "no such component"},
        {"broken yaml", "objects:\n  - name: A\n    components: {Stats: {lives: [1,}\n", 3, ""},
        {"empty scene", "", 1, "empty"},
        // YAML reads .nan and .inf as numbers; no place, turn, size or field of the game is one.
        {"nan position", "objects:\n  - name: A\n    position: [.nan, 0]\n", 3, "not finite"},
        {"infinite turn", "objects:\n  - name: A\n    rotation: -.inf\n", 3, "not finite"},
        {"infinite scale", "objects:\n  - name: A\n    scale: .Inf\n", 3, "not finite"},
        {"nan in a list", "objects:\n  - name: A\n    scale: [1, .NaN]\n", 3, "not finite"},
        {"nan field", "objects:\n  - name: A\n    components:\n      Stats: {health: .nan}\n", 4, "not finite"},
        {"nan in a child", "objects:\n  - name: A\n    children:\n      - {name: B, position: [0, 1, .inf]}\n", 4, "not finite"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write("bad", c.text);
        expectRefused("bad", "bad.yaml", c.line, c.says);
    }
}

TEST_F(ContentFixture, AFaultInsideATemplateNamesTheTemplateFile) {
    write("t/broken", "name: Broken\ncomponents:\n  Stats: {lives: 1.5x}\n");
    write("scene", "objects:\n  - name: A\n    template: t/broken\n");
    expectRefused("scene", "t/broken.yaml", 3, "1.5x");
}

// A template that extends itself, or a circle of them, is named at the `extends` that closes it.
TEST_F(ContentFixture, TemplatesThatExtendInACircleNameTheExtends) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> files;
        const char* file;
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"itself", {{"t/self", "name: Self\n\nextends: t/self\n"}}, "t/self.yaml", 3, "extends itself"},
        {"two", {{"t/self", "name: A\nextends: t/b\n"}, {"t/b", "name: B\n\n\nextends: t/self\n"}},
         "t/b.yaml", 4, "'t/self' extends 't/b' extends 't/self'"},
        {"three, entered below the circle",
         {{"t/self", "name: A\nextends: t/b\n"}, {"t/b", "name: B\nextends: t/c\n"},
          {"t/c", "name: C\nextends: t/b\n"}},
         "t/c.yaml", 2, "'t/b' extends 't/c' extends 't/b'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [name, text] : c.files) write(name, text);
        write("scene", "objects:\n  - name: A\n    template: t/self\n");
        expectRefused("scene", c.file, c.line, c.says);
    }
}

// Among many siblings a child still merges into the one of its name, in the same file as in a
// later layer, and one that names a template replaces it.
TEST_F(ContentFixture, ChildrenMergeByNameAmongManySiblings) {
    std::string base = "name: Base\nchildren:\n";
    for (int i = 0; i < 200; ++i) base += "  - {name: C" + std::to_string(i) + ", position: [" + std::to_string(i) + ", 0]}\n";
    base += "  - {name: C42, position: [42, 3]}\n";
    write("t/base", base);
    write("t/rock", "name: Rock\ncomponents:\n  Stats: {lives: 9}\n");
    write("scene", R"(objects:
  - name: A
    template: t/base
    children:
      - {name: C7, position: [7, 5]}
      - {name: C3, template: t/rock}
      - {name: New}
)");
    World w(WorldConfig{1, &types});
    ContentLibrary lib({root}, types);
    ContentLoader loader(w, lib);
    loader.loadScene("scene");
    Object* a = w.find("A");
    ASSERT_NE(a, nullptr);
    std::map<std::string, std::vector<Object*>> byName;
    for (Object* c : a->children())
        if (!c->destroyed()) byName[c->name()].push_back(c);
    EXPECT_EQ(byName.size(), 201u);
    ASSERT_EQ(byName["C42"].size(), 1u);
    EXPECT_EQ(byName["C42"][0]->localPosition(), Vec3(42, 3, 0));
    ASSERT_EQ(byName["C7"].size(), 1u);
    EXPECT_EQ(byName["C7"][0]->localPosition(), Vec3(7, 5, 0));
    ASSERT_EQ(byName["C3"].size(), 1u);
    ASSERT_NE(byName["C3"][0]->get<Stats>(), nullptr);
    EXPECT_EQ(byName["C3"][0]->get<Stats>()->lives, 9);
    EXPECT_EQ(byName["New"].size(), 1u);
}

TEST_F(ContentFixture, ContentNamesCannotLeaveTheRoots) {
    World w(WorldConfig{1, &types});
    ContentLibrary lib({root}, types);
    EXPECT_THROW(lib.file("../etc/passwd"), ContentError);
    EXPECT_THROW(lib.file("/etc/passwd"), ContentError);
}

// Atlas indexes are read when a sprite of theirs is first asked for. Whatever the order of
// asking, a name gives what reading every index at once would: a bare name belongs to the first
// atlas (by path) that has it, a qualified one to its own, and a missing one (optional art)
// reads nothing more. An index not in the baked one-sprite-a-line form is read at once.
TEST_F(ContentFixture, AtlasesAreReadWhenFirstAskedAndNamesMeanWhatAFullReadGives) {
    auto atlas = [&](const std::string& base, const std::string& sprites) {
        fs::create_directories((root / base).parent_path());
        std::ofstream(root / (base + ".atlas.yaml")) << "pages: [" << fs::path(base).filename().string()
                                                    << ".png]\nsprites:\n" << sprites;
    };
    atlas("a/art/first", "  torso: {page: 0, rect: [0, 0, 10, 10], pivot: [5, 5]}\n");
    atlas("b/art/second", "  torso: {page: 0, rect: [0, 0, 20, 20], pivot: [5, 5]}\n"
                          "  arm: {page: 0, rect: [0, 0, 30, 30], pivot: [5, 5]}\n");
    fs::create_directories(root / "c/art");
    std::ofstream(root / "c/art/third.atlas.yaml")
        << "pages: [third.png]\nsprites:\n  leg:\n    rect: [0, 0, 40, 40]\n    pivot: [1, 1]\n";
    std::ofstream(root / "d.atlas.yaml") << "pages: [d.png]\nsprites:\n  bad: {page: 3, rect: [0, 0, 1, 1], pivot: [0, 0]}\n";

    ContentLibrary lib({root}, types);
    const Assets& a = lib.assets();
    EXPECT_EQ(a.pages().size(), 1u);  // the block-style index only
    ASSERT_TRUE(a.sprite("leg"));
    EXPECT_EQ(a.info(a.sprite("leg")).w, 40);
    // The later atlas read first, by a qualified name: the bare name still goes to the first.
    ASSERT_TRUE(a.sprite("b/art/second/torso"));
    EXPECT_EQ(a.info(a.sprite("b/art/second/torso")).w, 20);
    EXPECT_EQ(a.pages().size(), 2u);
    ASSERT_TRUE(a.sprite("torso"));
    EXPECT_EQ(a.info(a.sprite("torso")).w, 10);
    EXPECT_EQ(a.info(a.sprite("a/art/first/torso")).w, 10);
    EXPECT_EQ(a.info(a.sprite("arm")).w, 30);
    EXPECT_EQ(a.pages()[a.info(a.sprite("arm")).page].file.filename(), "second.png");
    // Optional art that no atlas has reads no more indexes, so the faulty one waits...
    EXPECT_FALSE(a.sprite("torso_far"));
    EXPECT_FALSE(a.sprite("x/art/none/torso"));
    EXPECT_EQ(a.pages().size(), 3u);
    // ...until it is asked for, and then says where it is wrong, every time.
    for (int i = 0; i < 2; ++i) {
        try {
            a.sprite("d/bad");
            ADD_FAILURE() << "a sprite on a missing page was read";
        } catch (const ContentError& e) {
            EXPECT_NE(e.file().find("d.atlas.yaml"), std::string::npos) << e.what();
            EXPECT_EQ(e.line(), 3) << e.what();
        }
    }
    EXPECT_THROW(a.readAll(), ContentError);
}

}  // namespace
}  // namespace eng
