#pragma once
// `playtest fight`: one fight at full speed with an automatic player at the keys, reported as
// one JSON line. The fight gets a settings store of its own in a temporary folder (never the
// player's save): the chosen weapon and difficulty and the free healing item in slot 1.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace playtest {

struct Observation;

struct FightOptions {
    std::filesystem::path content;
    std::string scene;                 // logical name ("training/scene" or "training") or index
    std::string player = "careful";
    uint64_t seed = 1;
    int weapon = 1;                    // 1-6: sword, great sword, shield, halberd, rod, fists
    bool easy = false;                 // difficulty easy, else standard
    std::filesystem::path shots;       // empty: no pictures
    double limitSeconds = 15 * 60;     // game seconds before the fight is called a timeout
    bool trace = false;                // what happens, a line per event, on stderr
    // Sees the observation after every tick (tests and tools that watch a fight).
    std::function<void(const Observation&)> watch;
};

struct FightResult {
    std::string scene;
    std::string outcome = "error";     // won, lost, timeout, stuck, error
    double seconds = 0;                // game seconds played
    std::array<bool, 4> stars{};
    int hitsTaken = 0;
    std::vector<std::string> clipsUnseen;  // "<enemy>/<clip>" of enemy clips that never played
    // "<enemy>/<clip>" of those that did: over several runs, a body that a run never met (one
    // that comes late, after a quick defeat) has its clips in neither list of that run.
    std::vector<std::string> clipsPlayed;
    size_t peakObjects = 0;
    double tickP99us = 0;
    uint64_t hash = 0;                 // of the world's state, folded in every game second
    std::string why;                   // for stuck and error: what happened

    // The report line (no trailing newline).
    std::string json() const;
    // The process's exit status: non-zero only for stuck or an error.
    int exitCode() const { return outcome == "stuck" || outcome == "error" ? 1 : 0; }
};

// The stored values a fight starts from: weapon 1-6, difficulty (0 easy, 1 standard) and the
// healing item (type 1) in slot 1 with its charges.
constexpr int kHealItemType = 1;
constexpr int kHealItemCharges = 2;

FightResult runFight(const FightOptions& opt);

}  // namespace playtest
