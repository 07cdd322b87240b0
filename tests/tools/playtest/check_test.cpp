// The content check over a small content folder of its own: a fault that would make the game
// refuse a scene, or draw it without its art, is reported with its file and line.
#include "check.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;

// A level scene at build index 2 and its line in the levels table, an atlas with one page.
struct CheckFixture : ::testing::Test {
    fs::path root;

    CheckFixture() {
        std::string tmpl = (fs::temp_directory_path() / "theo-check-XXXXXX").string();
        root = ::mkdtemp(tmpl.data());
        write("scenes.yaml", "scenes:\n  - scenes/empty\n  - ~\n  - arena/scene\n");
        write("scenes/empty.yaml", "objects: []\n");
        write("arena/scene.yaml", R"(objects:
  - name: Level
    components:
      LevelScript: {levelName: boss_1_level}
  - name: Rock
    template: arena/rock
)");
        write("arena/rock.yaml", "name: Rock\ncomponents:\n  SpriteRenderer: {sprite: arena/art/props/rock}\n");
        write("flow/levels.yaml", R"(levels:
  - scene: 1
    levelName: tutorial
    stars: 0
    place: {ru: "а", en: "a", tr: "a"}
  - scene: 2
    levelName: boss_1_level
    stars: 0
    time: "3:00"
    place: {ru: "б", en: "b", tr: "b"}
    quest: {ru: "в", en: "c", tr: "c"}
)");
        write("arena/art/props.atlas.yaml",
              "units_per_px: 0.1\npages: [props.png]\nsprites:\n  rock: {page: 0, rect: [0, 0, 8, 8], pivot: [4, 8]}\n");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < 64; ++y)  // varied pixels, so the image data spans many bytes
            for (int x = 0; x < 64; ++x)
                static_cast<Uint32*>(s->pixels)[y * 64 + x] = 0xFF000000u | static_cast<Uint32>(x * 4093 + y * 77);
        IMG_SavePNG(s, (root / "arena/art/props.png").c_str());
        SDL_FreeSurface(s);
    }
    ~CheckFixture() override { fs::remove_all(root); }

    void write(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    }

    // The findings, bar the handlers no clip calls: this small content has no clips at all.
    std::vector<std::string> findings() {
        std::vector<std::string> out;
        for (const std::string& e : playtest::checkContent(root).errors)
            if (e.find("is bound but no clip") == std::string::npos) out.push_back(e);
        return out;
    }
};

TEST_F(CheckFixture, SoundContentPasses) {
    EXPECT_EQ(findings(), std::vector<std::string>{});
    EXPECT_EQ(playtest::checkContent(root).scenes, 2);
}

// With the touch controls on, a text the jump button lies over is named, in each language and
// at each aspect where it does: here it stands right of the middle, so only 4:3 brings the
// button's corner under it. The same words on a modal panel are left alone, as the controls go
// while it is open.
TEST_F(CheckFixture, ATextUnderATouchButtonIsNamedWithItsAspects) {
    write("arena/touch.yaml", R"(objects:
  - name: HUD
    components:
      Canvas: {referenceHeight: 1080}
    children:
      - name: Touch
        components:
          TouchOnly: {}
          Rect: {anchorMin: [0, 0], anchorMax: [1, 1]}
        children:
          - name: Jump
            components:
              Rect: {anchorMin: [1, 1], anchorMax: [1, 1], pivot: [1, 1], pos: [-40, -40], size: [200, 200]}
              Button: {}
      - name: Hint
        components:
          Rect: {anchorMin: [0.5, 1], anchorMax: [0.5, 1], pivot: [0.5, 1], pos: [400, -100], size: [400, 60]}
          TranslateText: {englishText: "Jump", TurkishText: "Zıpla"}
          Text: {text: "Прыжок", size: 36, align: Right}
      - name: Pause
        active: false
        components:
          Rect: {anchorMin: [0, 0], anchorMax: [1, 1]}
          FocusScope: {modal: true}
        children:
          - name: Hint
            components:
              Rect: {anchorMin: [0.5, 1], anchorMax: [0.5, 1], pivot: [0.5, 1], pos: [400, -100], size: [400, 60]}
              TranslateText: {englishText: "Jump", TurkishText: "Zıpla"}
              Text: {text: "Прыжок", size: 36, align: Right}
)");
    const std::vector<std::string> want = {
        "arena/touch: HUD/Hint: text in en lies under the touch button HUD/Touch/Jump at 4:3: \"Jump\"",
        "arena/touch: HUD/Hint: text in ru lies under the touch button HUD/Touch/Jump at 4:3: \"Прыжок\"",
        "arena/touch: HUD/Hint: text in tr lies under the touch button HUD/Touch/Jump at 4:3: \"Zıpla\"",
    };
    EXPECT_EQ(findings(), want);
}

TEST_F(CheckFixture, WhatTheGameWouldRefuseIsNamedByFileAndLine) {
    struct Case {
        const char* what;
        std::function<void(CheckFixture&)> spoil;
        const char* at;    // "file:line:" the finding starts with, below the content folder
        const char* says;  // and a piece of what it says
    };
    const Case cases[] = {
        {"an empty scene file", [](CheckFixture& f) { f.write("arena/scene.yaml", ""); },
         "arena/scene.yaml:1:", "empty"},
        {"a scene of the table that has no file",
         [](CheckFixture& f) { f.write("scenes.yaml", "scenes:\n  - scenes/empty\n  - arena/gone\n  - arena/scene\n"); },
         "scenes.yaml:3:", "'arena/gone', which is no content file"},
        {"a level at another scene than its own",
         [](CheckFixture& f) {
             f.write("scenes.yaml", "scenes:\n  - scenes/empty\n  - ~\n  - ~\n  - arena/scene\n");
         },
         "flow/levels.yaml:6:", "'boss_1_level' is scene 2, but scenes.yaml builds it as scene 3"},
        {"a level in the scene of another",
         [](CheckFixture& f) {
             f.write("scenes.yaml", "scenes:\n  - scenes/empty\n  - arena/scene\n  - arena/scene\n");
         },
         "flow/levels.yaml:2:", "'tutorial' is scene 1, but that scene (arena/scene) is the level 'boss_1_level'"},
        {"a level past the end of the scene table",
         [](CheckFixture& f) { f.write("scenes.yaml", "scenes:\n  - scenes/empty\n  - ~\n"); },
         "flow/levels.yaml:6:", "past the end of scenes.yaml"},
        {"a missing atlas page", [](CheckFixture& f) { fs::remove(f.root / "arena/art/props.png"); },
         "arena/art/props.atlas.yaml:2:", "props.png"},
        {"a truncated atlas page",
         [](CheckFixture& f) { fs::resize_file(f.root / "arena/art/props.png", fs::file_size(f.root / "arena/art/props.png") / 2); },
         "arena/art/props.atlas.yaml:2:", "props.png"},
        {"a template that extends itself",
         [](CheckFixture& f) { f.write("arena/rock.yaml", "name: Rock\n\nextends: arena/rock\n"); },
         "arena/rock.yaml:3:", "extends itself"},
        {"a non-finite place", [](CheckFixture& f) { f.write("arena/rock.yaml", "name: Rock\nposition: [0, .inf]\n"); },
         "arena/rock.yaml:2:", "not finite"},
        {"an empty file beside them", [](CheckFixture& f) { f.write("arena/notes.yaml", "# nothing yet\n"); },
         "arena/notes.yaml:1:", "empty"},
    };
    const fs::path clean = root.string() + "-clean";
    fs::copy(root, clean, fs::copy_options::recursive);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root);
        fs::copy(clean, root, fs::copy_options::recursive);
        c.spoil(*this);
        const std::string want = (root / c.at).string();
        bool found = false;
        const auto got = findings();
        for (const std::string& e : got)
            found = found || (e.rfind(want, 0) == 0 && e.find(c.says) != std::string::npos);
        EXPECT_TRUE(found) << "wanted " << want << " ... " << c.says << "\ngot:\n"
                           << ::testing::PrintToString(got);
    }
    fs::remove_all(clean);
}

}  // namespace
