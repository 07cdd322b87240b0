// bake_sound: renders a sound recipe (*.sfx.yaml) to a mono 44.1 kHz Ogg Vorbis file.
//
//   bake_sound <input.sfx.yaml> <output.ogg>
//
// Recipe keys:
//   length: <seconds>   finished length, exact to the sample (required)
//   peak:   <dBFS>      normalised peak after mixing, <= 0 (default -3)
//   layers:             one or more of
//     - synth:   [word, ...]          arguments after `synth <length>` (required)
//       effects: [[word, ...], ...]   further sox effects, first word is the effect name
//       length:  <seconds>            layer length (default: sound length - delay)
//       delay:   <seconds>            start offset (default 0)
// Each layer is rendered by sox with the repeatable random seed (-R) as a float WAV, delayed
// with `pad`, then all are mixed (`-m`), cut or padded to `length` and normalised with `gain -n
// <peak>`. Every word must match [A-Za-z0-9.+-:%]+ and effects that read or write files are
// refused, so a recipe can only describe sound. The peak is measured on the decoded Ogg (Vorbis
// overshoots transients) and the encode repeated with a corrected gain until it lands. Programs run
// from an argument vector, never a shell string.

#include "bake_util.hpp"
#include "engine/core/regex.h"
#include "svg_transform.hpp"

#include <yaml-cpp/yaml.h>
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace tools {
namespace {

constexpr int kRate = 44100;
constexpr double kMaxLength = 60.0;  // seconds; anything longer is surely a typo

// sox effects a recipe may name. Left out on purpose: those touching files (noiseprof,
// noisered, spectrogram), those only printing (stat, stats), plugin hosts (ladspa) and ones that
// change the channel layout in ways the mono output would undo silently.
const std::set<std::string> kEffects = {
    "allpass",    "band",      "bandpass", "bandreject", "bass",      "bend",    "biquad",
    "chorus",     "compand",   "contrast", "dcshift",    "deemph",    "delay",   "dither",
    "downsample", "earwax",    "echo",     "echos",      "equalizer", "fade",    "filter",
    "flanger",    "gain",      "highpass", "hilbert",    "loudness",  "lowpass", "mcompand",
    "norm",       "overdrive", "pad",      "phaser",     "pitch",     "rate",    "repeat",
    "reverb",     "reverse",   "riaa",     "silence",    "sinc",      "speed",   "splice",
    "stretch",    "synth",     "tempo",    "treble",     "tremolo",   "trim",    "upsample",
    "vol",        "vad"};
const std::set<std::string> kNeverWords = {"noiseprof", "noisered", "spectrogram", "ladspa",
                                           "stat",      "stats",    "remix",       "channels",
                                           "swap",      "oops"};

struct Layer {
    int line = 0;
    std::vector<std::string> synth;
    std::vector<std::vector<std::string>> effects;
    double length = -1;  // < 0: until the end of the sound
    double delay = 0;
};

struct Recipe {
    double length = 0;
    double peak = -3;
    std::vector<Layer> layers;
};

class RecipeReader {
public:
    explicit RecipeReader(fs::path file) : file_(std::move(file)) {}

    Recipe read() {
        YAML::Node root;
        try {
            root = YAML::LoadFile(file_.string());
        } catch (const YAML::BadFile&) {
            throw BakeError(file_, "cannot open file");
        } catch (const YAML::Exception& e) {
            throw BakeError(file_, e.mark.line + 1, e.msg);
        }
        if (!root.IsMap()) throw BakeError(file_, lineOf(root), "a recipe is a mapping of keys");
        Recipe recipe;
        bool haveLength = false, haveLayers = false;
        for (const auto& entry : root) {
            const std::string key = entry.first.Scalar();
            if (key == "length") {
                recipe.length = number(entry.second, "length");
                if (recipe.length <= 0 || recipe.length > kMaxLength)
                    throw fail(entry.second, "length must be in (0, 60] seconds");
                haveLength = true;
            } else if (key == "peak") {
                recipe.peak = number(entry.second, "peak");
                if (recipe.peak > 0 || recipe.peak < -60)
                    throw fail(entry.second, "peak must be in [-60, 0] dBFS");
            } else if (key == "layers") {
                if (!entry.second.IsSequence() || entry.second.size() == 0)
                    throw fail(entry.second, "layers must be a non-empty list");
                for (const YAML::Node& layer : entry.second)
                    recipe.layers.push_back(readLayer(layer));
                haveLayers = true;
            } else {
                throw fail(entry.first, "unknown recipe key '" + key + "'");
            }
        }
        if (!haveLength) throw BakeError(file_, 1, "missing required key 'length'");
        if (!haveLayers) throw BakeError(file_, 1, "missing required key 'layers'");
        for (const Layer& layer : recipe.layers) {
            if (layer.delay >= recipe.length)
                throw BakeError(file_, layer.line, "layer delay is past the end of the sound");
        }
        return recipe;
    }

private:
    static int lineOf(const YAML::Node& node) { return node.Mark().line + 1; }

    BakeError fail(const YAML::Node& node, const std::string& message) const {
        return BakeError(file_, lineOf(node), message);
    }

    double number(const YAML::Node& node, const std::string& what) const {
        const auto value = node.IsScalar() ? parseNumber(node.Scalar()) : std::nullopt;
        if (!value) throw fail(node, what + " must be a number");
        return *value;
    }

    std::string word(const YAML::Node& node) const {
        static const std::regex kWord("^[A-Za-z0-9.+\\-:%]+$");
        if (!node.IsScalar()) throw fail(node, "expected a single word");
        const std::string& w = node.Scalar();
        if (!std::regex_match(w, kWord))
            throw fail(node, "word '" + w + "' may only use letters, digits and . + - : %");
        if (kNeverWords.count(w) != 0) throw fail(node, "'" + w + "' is not allowed in a recipe");
        return w;
    }

    std::vector<std::string> words(const YAML::Node& node, const std::string& what) const {
        if (!node.IsSequence() || node.size() == 0)
            throw fail(node, what + " must be a non-empty list of words");
        std::vector<std::string> out;
        for (const YAML::Node& w : node) out.push_back(word(w));
        return out;
    }

    Layer readLayer(const YAML::Node& node) const {
        if (!node.IsMap()) throw fail(node, "a layer is a mapping with at least 'synth'");
        Layer layer;
        layer.line = lineOf(node);
        bool haveSynth = false;
        for (const auto& entry : node) {
            const std::string key = entry.first.Scalar();
            if (key == "synth") {
                layer.synth = words(entry.second, "synth");
                haveSynth = true;
            } else if (key == "effects") {
                if (!entry.second.IsSequence())
                    throw fail(entry.second, "effects must be a list of [effect, args...] lists");
                for (const YAML::Node& effect : entry.second) {
                    std::vector<std::string> e = words(effect, "an effect");
                    if (kEffects.count(e.front()) == 0)
                        throw fail(effect, "unknown or disallowed sox effect '" + e.front() + "'");
                    layer.effects.push_back(std::move(e));
                }
            } else if (key == "length") {
                layer.length = number(entry.second, "length");
                if (layer.length <= 0 || layer.length > kMaxLength)
                    throw fail(entry.second, "length must be in (0, 60] seconds");
            } else if (key == "delay") {
                layer.delay = number(entry.second, "delay");
                if (layer.delay < 0) throw fail(entry.second, "delay must not be negative");
            } else {
                throw fail(entry.first, "unknown layer key '" + key + "'");
            }
        }
        if (!haveSynth) throw fail(node, "layer has no 'synth'");
        return layer;
    }

    fs::path file_;
};

int bakeSound(int argc, char** argv) {
    if (argc != 3) throw BakeError("usage: bake_sound <input.sfx.yaml> <output.ogg>");
    const fs::path input = argv[1];
    const fs::path output = argv[2];
    const Recipe recipe = RecipeReader(input).read();

    ScratchDir scratch(output);
    const fs::path& dir = scratch.path();
    std::vector<std::string> layerFiles;
    for (std::size_t i = 0; i < recipe.layers.size(); ++i) {
        const Layer& layer = recipe.layers[i];
        const double length = layer.length > 0 ? layer.length : recipe.length - layer.delay;
        const std::string name = "layer" + std::to_string(i) + ".wav";
        // Layers stay 32-bit float so a hot layer (noise through a resonant filter) cannot
        // clip before the final normalisation brings the mix into range.
        std::vector<std::string> args = {
            "sox", "-R", "-n", "-r",    std::to_string(kRate), "-c", "1", "-e", "floating-point",
            "-b",  "32", name, "synth", formatNumber(length)};
        args.insert(args.end(), layer.synth.begin(), layer.synth.end());
        for (const auto& effect : layer.effects)
            args.insert(args.end(), effect.begin(), effect.end());
        if (layer.delay > 0) {
            args.insert(args.end(), {"pad", formatNumber(layer.delay)});
        }
        runChecked(args, dir, input);
        layerFiles.push_back(name);
    }

    // The final gain sets the peak of the float mix, so the 16-bit result cannot clip.
    // pad-then-trim makes the length exact whatever the layers came to. Vorbis can overshoot
    // sharp transients by a dB or more, so the encode is measured and redone once with the
    // overshoot taken off the target.
    const long samples = std::lround(recipe.length * kRate);
    auto renderAndEncode = [&](double peak) {
        std::vector<std::string> mix = {"sox", "-R"};
        if (layerFiles.size() > 1) mix.push_back("-m");
        mix.insert(mix.end(), layerFiles.begin(), layerFiles.end());
        mix.insert(mix.end(), {"-r", std::to_string(kRate), "-c", "1", "-b", "16", "final.wav",
                               "pad", "0", std::to_string(samples) + "s", "trim", "0",
                               std::to_string(samples) + "s", "gain", "-n", formatNumber(peak)});
        runChecked(mix, dir, input);
        runChecked({"oggenc", "-Q", "-q", "5", "--serial",
                    std::to_string(hash32(output.filename().string()) & 0x7fffffff), "-o",
                    "out.ogg", "final.wav"},
                   dir, input);
        return peakDb(decodeAudio(dir / "out.ogg", 1, dir, input));
    };
    // The decoded peak of short noisy transients moves erratically with the gain (by a dB or
    // so either way), so try a few corrected gains and keep the closest result that does not
    // exceed the target; if none qualifies, the quietest.
    double requested = recipe.peak;
    double bestRequest = recipe.peak, bestError = HUGE_VAL, lastRequest = 0;
    bool bestOver = true;
    for (int pass = 0; pass < 5; ++pass) {
        const double error = renderAndEncode(requested) - recipe.peak;
        lastRequest = requested;
        const bool over = error > 0.05;
        if ((bestOver && (!over || error < bestError)) ||
            (!over && std::fabs(error) < std::fabs(bestError))) {
            bestRequest = requested;
            bestError = error;
            bestOver = over;
        }
        if (!over && error >= -0.25) break;
        requested = std::min(requested - error, 0.0);
    }
    if (lastRequest != bestRequest) renderAndEncode(bestRequest);
    moveIntoPlace(dir / "out.ogg", output);
    return 0;
}

}  // namespace
}  // namespace tools

int main(int argc, char** argv) {
    return tools::runMain(tools::bakeSound, argc, argv);
}
