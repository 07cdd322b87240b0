#pragma once
// `playtest campaign`: the whole game from an empty store, played at full speed through the keys
// a person has. The first run's choices in the menu (standard difficulty), the hub, the training
// ground through its portal, the free healing draught from the item shop, then every open portal
// whose level is built, in the order of the levels table; a lost fight is tried again from the
// lose panel, up to three tries in all. After each level the shops: every weapon and item the
// purse holds, one at a time. The last win's ending, and back to the menu. Reported as one JSON
// line.
//
// Every move goes through the input, as in `playtest fight`: the menus by arrows and Return, the
// hub by running up to a portal or stand until its prompt opens and confirming it, the fights by
// an automatic player. The store is a temporary one, never the player's save, unless a data
// folder is given: then the campaign plays on from what its store holds, as the game does after
// a restart (the difficulty already chosen, the training ground behind, the purse spent in the
// shops first), and every save lands there.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace playtest {

struct CampaignOptions {
    std::filesystem::path content;
    uint64_t seed = 1;
    std::string player = "careful";
    bool trace = false;  // a line on stderr for each step of the campaign
    bool easy = false;   // the first run's choice: easy instead of standard
    int weapon = 1;      // the weapon to fight with once bought (1: the sword, always in hand)
    std::filesystem::path store;  // a data folder to play on from; empty: a new, empty store
};

struct LevelRun {
    std::string outcome;  // won, lost (three tries lost), timeout
    int attempts = 0;
    double seconds = 0;   // game seconds of the last try
    int stars = 0;        // of the level, as stored after it
    int gold = 0;         // gold the level gave, over every try
    std::vector<std::string> bought;  // store keys of the goods bought after it, in order
    int spent = 0;                    // gold those goods cost
};

struct CampaignResult {
    // won (the last win led into the ending), incomplete (the way on ends before the ending;
    // `reason` says why: fights not built yet, gates still locked, fights lost every try, a
    // fight past its time limit), stuck (nothing moved where something should have), error.
    std::string outcome = "error";
    int stars = 0;        // "Stars" in the store at the end
    int gold = 0;         // gold held at the end, after the shops
    std::map<std::string, LevelRun> levels;  // by levelName: every level the campaign entered
    std::vector<std::string> order;          // their names in the order played
    LevelRun arrival;     // played on from a store: what its purse bought before the first fight
    std::string reason;   // for incomplete, stuck and error
    double seconds = 0;   // game seconds over the whole campaign

    std::string json() const;
    int exitCode() const { return outcome == "stuck" || outcome == "error" ? 1 : 0; }
};

CampaignResult runCampaign(const CampaignOptions& opt);

}  // namespace playtest
