// Drives cmake/Bake.cmake in a throwaway project: everything bakes to the mirrored path, an
// unchanged tree does no work, an edit rebakes only its own output, new files are picked up
// without a manual re-configure, and two sources claiming one output are refused.
#include "bake_test_support.hpp"

#include <gtest/gtest.h>
#include <chrono>

namespace tools::test {
namespace {

// Ninja decides by modification time, so a source rewritten moments after a build could tie with
// its output and be skipped. The stamp lies in the future, which means the output baked next can
// still look older than its source; the test expects no idle build after calling this.
void touchLater(const fs::path& path) {
    // Well past the build's outputs, whatever the filesystem's timestamp resolution.
    fs::last_write_time(path, fs::file_time_type::clock::now() + std::chrono::seconds(5));
}

// The steps share one build tree and depend on their order: the idle check needs a finished build,
// and the rebake check needs everything else up to date.
TEST(BakeCmake, IncrementalMirroredBake) {
    TempDir dir;
    const fs::path project = dir / "project";
    const fs::path content = project / "content";
    writeText(
        project / "CMakeLists.txt",
        "cmake_minimum_required(VERSION 3.25)\nproject(bake_probe NONE)\n"
        "include(" THEO_SOURCE_DIR
        "/cmake/Bake.cmake)\n"
        "theo_bake_content(content ${CMAKE_SOURCE_DIR}/content ${CMAKE_BINARY_DIR}/content)\n");
    // One source for each kind of rule: atlas, sound, music, and two plain files that are copied,
    // one of them a .yaml without the .sfx part.
    writeText(content / "art/hero.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg"><g id="head"><circle r="2"/></g></svg>)");
    writeText(content / "sfx/tick.sfx.yaml",
              "length: 0.05\nlayers:\n  - synth: [sine, \"1000\"]\n");
    writeText(content / "music/tiny.abc", "X:1\nM:2/4\nL:1/4\nQ:1/4=240\nK:C\nCE|\n");
    writeText(content / "data/stats.yaml", "hp: 10\n");
    writeText(content / "notes.txt", "credits\n");

    const fs::path build = project / "build";
    // CMake is invoked by hand only here. Later steps run ninja alone, so anything they learn
    // about added sources must come from the build itself.
    ProcessResult r =
        runProcess({THEO_CMAKE, "-S", project.string(), "-B", build.string(), "-G", "Ninja",
                    "-DCMAKE_MAKE_PROGRAM=" THEO_NINJA, "-DTHEO_BAKE_TOOL_DIR=" THEO_BAKE_TOOL_DIR},
                   dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    r = runProcess({THEO_NINJA, "-C", build.string()}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.output;

    const fs::path out = build / "content";
    // The folder is kept and only the ending changes: sfx/tick.sfx.yaml loses both extensions and
    // becomes sfx/tick.ogg, while the atlas yields an index and a page.
    for (const char* file : {"art/hero.atlas.yaml", "art/hero.png", "sfx/tick.ogg",
                             "music/tiny.ogg", "data/stats.yaml", "notes.txt"}) {
        EXPECT_TRUE(fs::exists(out / file)) << file;
    }
    EXPECT_EQ(readFile(out / "data/stats.yaml"), "hp: 10\n");

    r = runProcess({THEO_NINJA, "-C", build.string()}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("no work to do"), std::string::npos) << r.output;

    writeText(content / "sfx/tick.sfx.yaml", "length: 0.08\nlayers:\n  - synth: [sine, \"900\"]\n");
    touchLater(content / "sfx/tick.sfx.yaml");
    r = runProcess({THEO_NINJA, "-C", build.string()}, dir.path());
    EXPECT_NE(r.output.find("Baking sound sfx/tick.sfx.yaml"), std::string::npos) << r.output;
    // The other kinds must stay silent, since a dependency that is too broad would still give
    // correct files and show up only in this output.
    EXPECT_EQ(r.output.find("Baking atlas"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Baking music"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Copying"), std::string::npos) << r.output;

    writeText(
        content / "art/shield.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg"><g id="shield"><rect width="3" height="4"/></g></svg>)");
    r = runProcess({THEO_NINJA, "-C", build.string()}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(fs::exists(out / "art/shield.atlas.yaml"))
        << "new sources need no manual re-configure";
    // 0.08 s * 44100 = 3528 frames; the first recipe's 0.05 s would give 2205, so this proves the
    // edited sound was really baked.
    EXPECT_EQ(decodeOgg(out / "sfx/tick.ogg").frames(), 3528u);

    // This tune maps to sfx/tick.ogg, the output tick.sfx.yaml already claims. It comes last
    // because it leaves the project unable to build.
    writeText(content / "sfx/tick.abc", "X:1\nM:2/4\nL:1/4\nK:C\nCE|\n");
    r = runProcess({THEO_NINJA, "-C", build.string()}, dir.path());
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("both bake"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace tools::test
