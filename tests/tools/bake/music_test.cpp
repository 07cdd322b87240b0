#include "bake_test_support.hpp"

#include <gtest/gtest.h>

namespace tools::test {
namespace {

// Two bars at one bar per second: a bar of rest, then a chord held to the very end. The chord's
// release and reverb ring past the loop point and must reappear over the opening rest.
constexpr const char* kRingingTune = R"(X:1
T:ring
M:4/4
L:1/4
Q:1/4=240
K:C
%%MIDI program 0
z4 | [CEGc]4 |
)";

TEST(MusicBake, LoopIsScoreLengthAndTailWrapsOntoStart) {
    TempDir dir;
    writeText(dir / "ring.abc", kRingingTune);
    const ProcessResult r = runTool("bake_music", {"ring.abc", "out/ring.ogg"}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const Pcm pcm = decodeOgg(dir / "out/ring.ogg");
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_EQ(pcm.rate, 44100);
    EXPECT_EQ(pcm.frames(), 88200u) << "two bars at 240 bpm";
    // Without the wrap the first 30 ms would be digital silence (the score rests there).
    EXPECT_GT(rmsDb(pcm, 0, 1323), -45.0);
    // Normalised: peak capped at -3 dBFS; RMS at the -14 target unless the cap bound first.
    const double peak = peakDb(pcm);
    const double rms = rmsDb(pcm, 0, pcm.frames());
    EXPECT_LE(peak, -2.7);
    EXPECT_TRUE(std::abs(rms + 14.0) < 0.5 || std::abs(peak + 3.0) < 0.3) << rms << " " << peak;
}

TEST(MusicBake, DirectivesOverrideLoopAndUnknownOnesFail) {
    TempDir dir;
    std::string tune = kRingingTune;
    tune.insert(tune.find("K:C"), "%%theo-loop-seconds 1.5\n");
    writeText(dir / "short.abc", tune);
    ProcessResult r = runTool("bake_music", {"short.abc", "short.ogg"}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(decodeOgg(dir / "short.ogg").frames(), 66150u);

    std::string typo = kRingingTune;
    typo.insert(typo.find("K:C"), "%%theo-lop 3\n");  // lands on line 6
    writeText(dir / "typo.abc", typo);
    r = runTool("bake_music", {"typo.abc", "typo.ogg"}, dir.path());
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("typo.abc:6: unknown directive %%theo-lop"), std::string::npos)
        << r.output;
    EXPECT_FALSE(fs::exists(dir / "typo.ogg"));
}

}  // namespace
}  // namespace tools::test
