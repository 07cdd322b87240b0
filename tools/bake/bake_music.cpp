// bake_music: renders an ABC score to a seamlessly looping Ogg Vorbis file.
//
//   bake_music <input.abc> <output.ogg> [--soundfont <file.sf2>]
//
// Pipeline: abc2midi (first tune, by its X: number) -> fluidsynth offline render at 44.1 kHz
// stereo float -> loop cut and tail wrap -> loudness/peak normalisation -> sox (16-bit with
// repeatable dither) -> oggenc -q 5 with a fixed stream serial, so bakes are byte-stable.
//
// Score directives, written as comment-style lines anywhere in the file:
//   %%theo-loop-seconds <s>   loop length in seconds, overriding the computed one
//   %%theo-loop off           a one-shot (stinger): no wrap, the tail is kept and trailing
//                             silence trimmed; "on" is the default
//   %%theo-trim-lead          drop leading silence (below -60 dBFS) before cutting the loop
//   %%theo-gain <g>           synthesiser gain passed to fluidsynth (default 0.4)
// Unknown %%theo- directives are errors.
//
// Loop convention: the loop is the score's length. Unless %%theo-loop-seconds says otherwise,
// that is the end of the MIDI tracks rounded to the nearest bar line of the tune's meter and
// tempo map (never cutting the bar of the last note), so a tune ending on a full bar of rest
// keeps it. The rendering rings on past that point (release and reverb); everything after the
// loop end is added back onto the start, sample for sample, at loop-length intervals. Played
// end-to-start, the ring-out then continues exactly as it would have, with no crossfade.
//
// Loudness: gain is chosen so the RMS level is about -14 dBFS (close to -14 LUFS for dense
// music) but the sample peak never exceeds -3 dBFS.

#include "bake_util.hpp"
#include "engine/core/regex.h"
#include "midi_timing.hpp"
#include "svg_transform.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace tools {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr double kTargetRmsDb = -14.0;
constexpr double kMaxPeakDb = -3.0;
constexpr double kSilenceDb = -60.0;

struct Score {
    std::string reference;   // X: of the first tune
    double loopSeconds = 0;  // 0: compute from the score
    bool loop = true;
    bool trimLead = false;
    double gain = 0.4;
};

Score readScore(const fs::path& file) {
    const std::string text = readFile(file);
    Score score;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (score.reference.empty() && line.rfind("X:", 0) == 0) {
            std::string x = line.substr(2);
            x.erase(0, x.find_first_not_of(" \t"));
            x.erase(x.find_last_not_of(" \t") + 1);
            if (x.empty() || x.find_first_not_of("0123456789") != std::string::npos)
                throw BakeError(file, number, "X: must be a tune number");
            score.reference = x;
        }
        if (line.rfind("%%theo-", 0) != 0) continue;
        std::istringstream words(line.substr(7));
        std::string name, value, extra;
        words >> name >> value >> extra;
        if (!extra.empty()) throw BakeError(file, number, "too many words in %%theo-" + name);
        if (name == "loop-seconds") {
            const auto v = parseNumber(value);
            if (!v || *v <= 0 || *v > 3600)
                throw BakeError(file, number,
                                "%%theo-loop-seconds needs a positive number of seconds");
            score.loopSeconds = *v;
        } else if (name == "loop") {
            if (value != "on" && value != "off")
                throw BakeError(file, number, "%%theo-loop takes on or off");
            score.loop = value == "on";
        } else if (name == "trim-lead") {
            if (!value.empty()) throw BakeError(file, number, "%%theo-trim-lead takes no value");
            score.trimLead = true;
        } else if (name == "gain") {
            const auto v = parseNumber(value);
            if (!v || *v <= 0 || *v > 10)
                throw BakeError(file, number, "%%theo-gain needs a number in (0, 10]");
            score.gain = *v;
        } else {
            throw BakeError(file, number, "unknown directive %%theo-" + name);
        }
    }
    if (score.reference.empty()) throw BakeError(file, "no tune (X: line) in the score");
    return score;
}

// abc2midi reports problems as "Error in line-char L-C : text" and exits 0 regardless; turn
// them into file:line messages and fail on errors.
void checkAbcMessages(const std::string& log, const fs::path& file) {
    static const std::regex kMessage("(Error|Warning) in line-char ([0-9]+)-[0-9]+ : (.*)");
    std::istringstream lines(log);
    std::string line, firstError;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (!std::regex_search(line, m, kMessage)) continue;
        const std::string where = file.string() + ":" + m[2].str() + ": ";
        if (m[1] == "Error") {
            if (firstError.empty()) firstError = where + m[3].str();
            std::cerr << where << "error: " << m[3].str() << '\n';
        } else {
            std::cerr << where << "warning: " << m[3].str() << '\n';
        }
    }
    if (!firstError.empty()) throw BakeError(firstError);
}

int bakeMusic(int argc, char** argv) {
    fs::path soundfont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--soundfont" && i + 1 < argc) {
            soundfont = argv[++i];
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2)
        throw BakeError("usage: bake_music <input.abc> <output.ogg> [--soundfont <file.sf2>]");
    const fs::path input = fs::absolute(positional[0]);
    const fs::path output = positional[1];
    const fs::path shownInput = positional[0];
    if (!fs::exists(soundfont)) throw BakeError(soundfont, "soundfont not found");

    const Score score = readScore(shownInput);
    ScratchDir scratch(output);
    const fs::path& dir = scratch.path();

    const std::string abcLog = runChecked(
        {"abc2midi", input.string(), score.reference, "-o", "score.mid"}, dir, shownInput);
    checkAbcMessages(abcLog, shownInput);
    if (!fs::exists(dir / "score.mid"))
        throw BakeError(shownInput, "abc2midi wrote no MIDI file:\n" + abcLog);

    MidiTiming timing;
    std::string midiError;
    if (!analyseMidi(readFile(dir / "score.mid"), timing, midiError))
        throw BakeError(shownInput, "cannot read abc2midi output: " + midiError);

    runChecked({"fluidsynth", "-ni", "-q", "-g", formatNumber(score.gain), "-r",
                std::to_string(kRate), "-T", "raw", "-O", "float", "-F", "render.f32",
                fs::absolute(soundfont).string(), "score.mid"},
               dir, shownInput);
    std::vector<float> audio = readRawFloat(dir / "render.f32");
    const std::size_t frames = audio.size() / kChannels;
    const float silence = static_cast<float>(std::pow(10.0, kSilenceDb / 20.0));
    auto audibleFrame = [&](std::size_t f) {
        return std::fabs(audio[f * kChannels]) > silence ||
               std::fabs(audio[f * kChannels + 1]) > silence;
    };

    std::size_t start = 0;
    if (score.trimLead) {
        while (start < frames && !audibleFrame(start)) ++start;
        if (start == frames) start = 0;
    }

    std::vector<float> out;
    if (score.loop) {
        const double seconds = score.loopSeconds > 0 ? score.loopSeconds : timing.barEndSeconds;
        const auto loopFrames = static_cast<std::size_t>(std::llround(seconds * kRate));
        if (loopFrames == 0) throw BakeError(shownInput, "the score has no length to loop");
        out.assign(loopFrames * kChannels, 0.0f);
        // Wrap: frame f of the render lands on loop frame (f - start) mod L.
        for (std::size_t f = start; f < frames; ++f) {
            const std::size_t at = (f - start) % loopFrames;
            out[at * kChannels] += audio[f * kChannels];
            out[at * kChannels + 1] += audio[f * kChannels + 1];
        }
        std::cerr << shownInput.string() << ": loop " << formatNumber(seconds) << " s ("
                  << loopFrames << " frames"
                  << (score.loopSeconds > 0 ? ", from %%theo-loop-seconds"
                                            : ", " + std::to_string(timing.bars) + " bars")
                  << ")\n";
    } else {
        std::size_t end = frames;
        while (end > start && !audibleFrame(end - 1)) --end;
        end = std::min(frames, end + kRate / 20);  // keep 50 ms of the decay floor
        out.assign(audio.begin() + static_cast<std::ptrdiff_t>(start * kChannels),
                   audio.begin() + static_cast<std::ptrdiff_t>(end * kChannels));
    }

    double sumSquares = 0;
    for (const float s : out) sumSquares += static_cast<double>(s) * static_cast<double>(s);
    const double rmsDb = out.empty() || sumSquares == 0
                             ? -HUGE_VAL
                             : 10.0 * std::log10(sumSquares / static_cast<double>(out.size()));
    const double peak = peakDb(out);
    double gainDb = 0;
    if (std::isfinite(peak)) gainDb = std::min(kTargetRmsDb - rmsDb, kMaxPeakDb - peak);
    const auto factor = static_cast<float>(std::pow(10.0, gainDb / 20.0));
    for (float& s : out) s *= factor;
    writeRawFloat(dir / "mix.f32", out);

    runChecked(
        {"sox", "-R", "-t", "raw", "-e", "floating-point", "-b", "32", "-r", std::to_string(kRate),
         "-c", std::to_string(kChannels), "mix.f32", "-b", "16", "final.wav"},
        dir, shownInput);
    runChecked({"oggenc", "-Q", "-q", "5", "--serial",
                std::to_string(hash32(output.filename().string()) & 0x7fffffff), "-o", "out.ogg",
                "final.wav"},
               dir, shownInput);
    moveIntoPlace(dir / "out.ogg", output);
    return 0;
}

}  // namespace
}  // namespace tools

int main(int argc, char** argv) {
    return tools::runMain(tools::bakeMusic, argc, argv);
}
