/*
 * Runs bake_sound on small recipes and judges it from outside, by exit code, printed message and
 * decoded audio. One test measures length, level and timing of a good recipe and bakes it twice to
 * compare bytes; the other feeds broken recipes and expects a located error and no output.
 */
#include "bake_test_support.hpp"

#include <gtest/gtest.h>

namespace tools::test {
namespace {

TEST(SoundBake, ExactLengthDelayedLayersAndPeak) {
    TempDir dir;
    // A 50 ms beep at the start and a tone entering at 200 ms; silence between them.
    writeText(dir / "beep.sfx.yaml", R"(# two beeps
length: 0.3
peak: -3
layers:
  - synth: [sine, "880"]
    length: 0.05
  - synth: [square, "440"]
    delay: 0.2
    effects: [[lowpass, "2000"], [gain, "-6"]]
)");
    const ProcessResult r = runTool("bake_sound", {"beep.sfx.yaml", "out/beep.ogg"}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const Pcm pcm = decodeOgg(dir / "out/beep.ogg");
    EXPECT_EQ(pcm.channels, 1);
    EXPECT_EQ(pcm.rate, 44100);
    EXPECT_EQ(pcm.frames(), 13230u);  // 0.3 s exactly
    // The recipe asks for -3 dB; the bounds leave room because Vorbis is lossy and decoded peaks
    // shift a little.
    EXPECT_LE(peakDb(pcm), -2.9);
    EXPECT_GE(peakDb(pcm), -4.5);
    // The windows stay clear of the edges, where the codec smears sound. The beep ends at frame
    // 2205 (0.05 * 44100) and the delayed tone enters at 8820 (0.2 * 44100), so the gap is
    // measured from 3000 to 8500.
    EXPECT_GT(rmsDb(pcm, 0, 2000), -20.0);      // first beep
    EXPECT_LT(rmsDb(pcm, 3000, 8500), -60.0);   // gap between 68 ms and 193 ms
    EXPECT_GT(rmsDb(pcm, 9100, 13000), -25.0);  // delayed layer

    // A second folder keeps both results for comparison, and also shows that the output path does
    // not affect the bytes.
    const ProcessResult again =
        runTool("bake_sound", {"beep.sfx.yaml", "again/beep.ogg"}, dir.path());
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(readFile(dir / "out/beep.ogg"), readFile(dir / "again/beep.ogg"))
        << "noise and encoder serial must be repeatable";
}

TEST(SoundBake, BadRecipesFailWithFileAndLine) {
    struct Case {
        const char* recipe;
        const char* expected;
    };
    const Case cases[] = {
        {"length: 1\nlayers:\n  - synth: [sine, \"../x\"]\n",
         "r.sfx.yaml:3: word '../x' may only use"},
        {"length: 1\nlayers:\n  - synth: [sine]\n    effects: [[gain, \"-3 ; rm\"]]\n",
         "r.sfx.yaml:4: word '-3 ; rm'"},
        {"length: 1\nlenght: 2\nlayers:\n  - synth: [sine]\n",
         "r.sfx.yaml:2: unknown recipe key 'lenght'"},
        {"length: 1\nlayers:\n  - synth: [sine]\n    volume: 3\n",
         "r.sfx.yaml:4: unknown layer key 'volume'"},
        {"length: 1\nlayers:\n  - synth: [sine]\n    effects: [[spectrogram]]\n",
         "r.sfx.yaml:4: 'spectrogram' is not allowed"},
        {"length: 1\nlayers:\n  - synth: [sine]\n    effects: [[frobnicate, \"2\"]]\n",
         "r.sfx.yaml:4: unknown or disallowed sox effect 'frobnicate'"},
        {"length: soon\nlayers:\n  - synth: [sine]\n", "r.sfx.yaml:1: length must be a number"},
        {"length: 1\n", "r.sfx.yaml:1: missing required key 'layers'"},
        {"length: 1\nlayers:\n  - effects: [[gain, \"1\"]]\n",
         "r.sfx.yaml:3: layer has no 'synth'"},
        {"length: 1\nlayers: [\n", "r.sfx.yaml:"},
    };
    for (const Case& c : cases) {
        // A new folder per case, so no file from an earlier recipe can affect the check that r.ogg
        // is absent.
        TempDir dir;
        writeText(dir / "r.sfx.yaml", c.recipe);
        const ProcessResult r = runTool("bake_sound", {"r.sfx.yaml", "r.ogg"}, dir.path());
        EXPECT_NE(r.exitCode, 0) << c.recipe;
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << "got: " << r.output;
        EXPECT_FALSE(fs::exists(dir / "r.ogg"));
    }
}

}  // namespace
}  // namespace tools::test
