// build/playtest: see and play the game without hands. Commands: check, shot, sheet, bench,
// fight, campaign. Never touches the player's own save.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

#include "bench.h"
#include "campaign.h"
#include "check.h"
#include "fight.h"
#include "sheet.h"
#include "shot.h"

namespace {
// "WxH" with each side 16 to 8192 pixels.
bool parseSize(const std::string& s, int& w, int& h) {
    // The range tests run only once sscanf has read both numbers. On failure w and h may already
    // be overwritten: "8x720" stores 8 and 720, then fails the lower bound. Callers must use them
    // only after a true result.
    return std::sscanf(s.c_str(), "%dx%d", &w, &h) == 2 && w >= 16 && h >= 16 && w <= 8192 &&
           h <= 8192;
}
}  // namespace

// Runs in three stages: bind options to local variables, parse, then run the block of the chosen
// command. Exit status is 0 for success, 1 when a command fails, and 2 when a --size is malformed
// or out of range; parse errors return CLI11's own codes.
int main(int argc, char** argv) {
    CLI::App cli{"Theomachy playtest: see and play the game without hands"};
    // Exactly one command must be given, so just one of the parsed() blocks below runs and their
    // order does not matter.
    cli.require_subcommand(1);
    std::string content = THEO_CONTENT_DIR;
    // This option belongs to the top-level app, and fallthrough is not enabled, so it goes before
    // the command name: `playtest --content DIR check`. Left out, the build-time folder stays.
    cli.add_option("--content", content, "baked content folder");

    auto* check = cli.add_subcommand("check", "load every scene and template; fail on any fault");

    // CLI11 keeps references to the bound variables and writes them during the parse, so each must
    // stay alive until then. Without its option, a variable keeps the value it has here.
    playtest::ShotOptions shotOpt;
    // Held as text because CLI11 only stores it; parseSize turns it into width and height after
    // the parse.
    std::string size = "1280x720";
    auto* shot = cli.add_subcommand("shot", "one frame as a player sees it");
    shot->add_option("scene", shotOpt.scene, "scene name or build index")->required();
    shot->add_option("--at", shotOpt.at, "seconds of play first");
    shot->add_option("--size", size, "WxH");
    shot->add_option("--lang", shotOpt.lang, "0 scene text (Russian), 1 English, 2 Turkish")
        ->check(CLI::Range(0, 2));
    shot->add_flag("--touch", shotOpt.touch, "as after a touch: touch buttons show");
    shot->add_option("--store", shotOpt.storeDir,
                     "data folder to open the store from, as the game does (its notices show)");
    shot->add_option("--out", shotOpt.out, "PNG file")->required();

    std::string sheetTemplate;
    std::string sheetOut;
    auto* sheet = cli.add_subcommand("sheet", "a contact sheet: a row per clip, colliders outlined");
    sheet->add_option("template", sheetTemplate, "template name, e.g. hero/figure")->required();
    sheet->add_option("--out", sheetOut, "PNG file")->required();

    playtest::BenchOptions benchOpt;
    std::string benchSize = "1280x720";
    auto* bench = cli.add_subcommand("bench", "play a scene and measure ticks, frames, memory; one JSON line");
    bench->add_option("--scene", benchOpt.scene, "scene name or build index");
    bench->add_option("--seconds", benchOpt.seconds, "wall-clock seconds measured")
        ->check(CLI::Range(0.1, 3600.0));
    bench->add_option("--size", benchSize, "WxH");
    bench->add_flag("--window", benchOpt.window,
                    "draw in a real window (OpenGL, vsync off; needs a display) and count frames");
    bench->add_option("--stress", benchOpt.stress, "extra prop sprites scattered over the view")
        ->check(CLI::Range(0, 100000));
    bench->add_flag("--whole-sprites", benchOpt.wholeSprites,
                    "draw each sprite as its whole rect, blended, not as its ink cells");

    // These variables, with trace further down, are bound by both fight and campaign. That works
    // because only one command is parsed per run, but changing a default here changes it for both.
    std::string fightScene, player = "careful", difficulty = "standard", shotsDir;
    uint64_t seed = 1;
    int weapon = 1;
    auto* fight = cli.add_subcommand("fight", "play one fight at full speed; prints one JSON line");
    fight->add_option("scene", fightScene, "scene name or build index")->required();
    fight->add_option("--player", player, "careful, masher, idle or random")
        ->check(CLI::IsMember({"careful", "masher", "idle", "random"}));
    fight->add_option("--seed", seed, "the world's and the player's seed");
    fight->add_option("--weapon", weapon, "1 sword .. 6 fists")->check(CLI::Range(1, 6));
    fight->add_option("--difficulty", difficulty)->check(CLI::IsMember({"easy", "standard"}));
    // Left out, this stays empty, which FightOptions takes as no pictures.
    fight->add_option("--shots", shotsDir, "folder for a picture of each enemy attack as it strikes");
    bool trace = false;
    fight->add_flag("--trace", trace, "a line on stderr for each event of the fight");
    auto* campaign = cli.add_subcommand("campaign", "from an empty store, or on from a given one, to the ending");
    campaign->add_option("--seed", seed, "the world's and the players' seed");
    campaign->add_option("--player", player, "who plays the fights: careful, masher, idle or random")
        ->check(CLI::IsMember({"careful", "masher", "idle", "random"}));
    campaign->add_flag("--trace", trace, "a line on stderr for each step of the campaign");
    campaign->add_option("--difficulty", difficulty)->check(CLI::IsMember({"easy", "standard"}));
    campaign->add_option("--weapon", weapon, "fight with this weapon once bought: 1 sword .. 6 fists")
        ->check(CLI::Range(1, 6));
    std::filesystem::path campaignStore;
    campaign->add_option("--store", campaignStore,
                         "data folder whose store the campaign plays on from and saves to, as the game "
                         "does (default: a new, empty one)");

    // On a parse error, and also for --help, this macro returns from main with CLI11's exit code.
    // The bound variables hold the user's values only after it, so they are copied into option
    // structs below, not above.
    CLI11_PARSE(cli, argc, argv);

    if (fight->parsed()) {
        playtest::FightOptions fo;
        fo.content = content;
        fo.scene = fightScene;
        fo.player = player;
        fo.seed = seed;
        fo.weapon = weapon;
        // IsMember has already rejected other words, so anything but "easy" is "standard" here.
        fo.easy = difficulty == "easy";
        fo.shots = shotsDir;
        fo.trace = trace;
        // The time limit and the watch callback are not set from the command line: the fight keeps
        // the default 900 game seconds and no observer.
        playtest::FightResult res = playtest::runFight(fo);
        // Only the JSON line goes to stdout; the reason goes to stderr, so a script can parse
        // stdout as it is.
        std::printf("%s\n", res.json().c_str());
        if (!res.why.empty()) std::fprintf(stderr, "fight: %s\n", res.why.c_str());
        // A lost or timed-out fight still exits 0. Scripts that care who won must read the outcome
        // in the JSON.
        return res.exitCode();
    }

    if (campaign->parsed()) {
        playtest::CampaignOptions co;
        co.content = content;
        co.seed = seed;
        co.player = player;
        co.trace = trace;
        co.easy = difficulty == "easy";
        co.weapon = weapon;
        co.store = campaignStore;
        playtest::CampaignResult res = playtest::runCampaign(co);
        std::printf("%s\n", res.json().c_str());
        if (!res.reason.empty()) std::fprintf(stderr, "campaign: %s\n", res.reason.c_str());
        return res.exitCode();
    }

    if (sheet->parsed()) {
        // Failure can come back as a non-empty string or as an exception; both print under the
        // same prefix and exit 1.
        try {
            std::string err = playtest::makeSheet(content, sheetTemplate, sheetOut);
            if (!err.empty()) {
                std::cerr << "sheet: " << err << "\n";
                return 1;
            }
        } catch (const std::exception& e) {
            std::cerr << "sheet: " << e.what() << "\n";
            return 1;
        }
        return 0;
    }

    if (bench->parsed()) {
        // The size is checked before any work starts, and this call is what fills width and
        // height: "1280x720" gives 1280 and 720.
        if (!parseSize(benchSize, benchOpt.width, benchOpt.height)) {
            std::cerr << "bench: --size wants WxH, e.g. 1280x720\n";
            return 2;
        }
        // Declared outside the try so that it is still in scope for the JSON line, which is
        // printed only when the run succeeded.
        playtest::BenchReport rep;
        try {
            std::string err = playtest::runBench(content, benchOpt, rep);
            if (!err.empty()) {
                std::cerr << "bench: " << err << "\n";
                return 1;
            }
        } catch (const std::exception& e) {
            std::cerr << "bench: " << e.what() << "\n";
            return 1;
        }
        std::printf("%s\n", playtest::benchJson(rep).c_str());
        return 0;
    }

    if (shot->parsed()) {
        if (!parseSize(size, shotOpt.width, shotOpt.height)) {
            std::cerr << "shot: --size wants WxH, e.g. 1280x720\n";
            return 2;
        }
        try {
            // Unlike makeSheet, this takes its output path inside the options struct.
            std::string err = playtest::takeShot(content, shotOpt);
            if (!err.empty()) {
                std::cerr << "shot: " << err << "\n";
                return 1;
            }
        } catch (const std::exception& e) {
            std::cerr << "shot: " << e.what() << "\n";
            return 1;
        }
        return 0;
    }

    if (check->parsed()) {
        auto rep = playtest::checkContent(content);
        // Errors are listed one per line on stderr, and the summary follows on stdout even when
        // there are some. Three errors give three lines, a count of 3 and exit status 1.
        for (auto& e : rep.errors) std::cerr << e << "\n";
        std::printf("check: %d scenes, %d templates, %zu errors\n", rep.scenes, rep.templates,
                    rep.errors.size());
        return rep.errors.empty() ? 0 : 1;
    }
    // Not reached in normal use, since a command line without a command already fails in the
    // parse.
    return 0;
}
