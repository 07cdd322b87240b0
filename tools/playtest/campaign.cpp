#include "campaign.h"

#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "app/session.h"
#include "engine/store/settings_store.h"
#include "flow/app_host.h"
#include "flow/level_script.h"
#include "flow/level_flow.h"
#include "flow/levels.h"
#include "flow/portal/level_hub_script.h"
#include "flow/save_keys.h"
#include "flow/shop/item_buy.h"
#include "flow/shop/weapon_buy.h"
#include "hero/weapon_script.h"
#include "fight.h"
#include "players/player.h"

namespace playtest {
namespace {

constexpr int kTicksPerSecond = 60;
constexpr int kTries = 3;                         // a lost fight is played at most this often
constexpr uint64_t kRetrySeedStep = 7919;          // a retry's world seed: the campaign's plus this a try
constexpr double kFightLimit = 15 * 60;           // game seconds before a try is a timeout
constexpr double kWalkLimit = 40;                 // s to reach a stand or portal in the hub
constexpr double kSceneLimit = 15;                // s for a confirmed change of scene to happen
constexpr double kCampaignLimit = 6 * 60 * 60;    // game seconds over the whole run
constexpr int kEndingScene = 23;                  // the end cut-scene's build index
constexpr double kEndingLimit = 30;               // s for the ending to lead back to the menu

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) continue;
        out += c;
    }
    return out + "\"";
}

std::string jsonList(const std::vector<std::string>& items) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + jsonString(items[i]);
    return out + "]";
}

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "theomachy-campaign-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary folder");
        path = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// Something that should have happened did not: the run is stuck.
struct Stuck : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class T>
T* findLive(eng::World& w, const std::function<bool(T&)>& pred = nullptr) {
    T* found = nullptr;
    w.forEachObject([&](eng::Object& o) {
        if (found || o.isTemplate() || o.destroyed() || !o.activeInHierarchy()) return;
        if (T* t = o.get<T>(); t && (!pred || pred(*t))) found = t;
    });
    return found;
}

// The session and the keys: every step of the campaign goes through here.
class Driver {
public:
    Driver(const CampaignOptions& opt, eng::SettingsStore& store)
        : opt_(opt), store_(store), session_({{opt.content}, opt.seed, nullptr, &store, &host_}) {
        host_.language = "en";
    }

    app::Session& session() { return session_; }
    eng::World& world() { return session_.world(); }
    int scene() const { return session_.sceneIndex(); }
    double seconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
    const Observation& obs() const { return obs_; }
    eng::InputFrame& frame() { return frame_; }
    eng::SettingsStore& store() { return store_; }
    // Scene loads seen so far (a restart of the same scene counts too).
    int worldsMade() const { return worldsMade_; }

    void note(const std::string& what) {
        if (opt_.trace) std::fprintf(stderr, "%9.2f scene %d | %s\n", seconds(), scene(), what.c_str());
    }

    void tick() {
        session_.tick(frame_);
        // A scene load makes a new world, whose clock starts again (the new one may well sit at
        // the old one's address, so the address tells nothing).
        const uint64_t worldTicks = session_.world().time().tickCount;
        if (worldTicks < lastWorldTicks_) ++worldsMade_;
        lastWorldTicks_ = worldTicks;
        frame_.clearEdges();
        ++ticks_;
        if (seconds() > kCampaignLimit) throw Stuck("the campaign ran past its time limit");
        observe(session_.world(), obs_);
    }
    void wait(double s) {
        for (int i = 0, n = static_cast<int>(s * kTicksPerSecond); i < n; ++i) tick();
    }
    // A key pressed for one tick, then a little time for the interface to answer.
    void tap(eng::Key k, double after = 0.15) {
        frame_.press(k);
        tick();
        frame_.release(k);
        wait(after);
    }
    void releaseAll() {
        for (size_t k = 0; k < frame_.held.size(); ++k)
            if (frame_.held[k]) frame_.release(static_cast<eng::Key>(k));
    }
    // Ticks until `pred` holds, at most `limit` game seconds; whether it came true.
    bool until(double limit, const std::function<bool()>& pred) {
        for (int i = 0, n = static_cast<int>(limit * kTicksPerSecond); i < n; ++i) {
            if (pred()) return true;
            tick();
        }
        return pred();
    }
    // Taps Return every half second until the scene is `index`, or `orIndex` where one is given
    // (the loading may take a transition); stuck if neither comes.
    void confirmUntilScene(int index, const std::string& what, int orIndex = -1) {
        auto arrived = [&] { return scene() == index || (orIndex >= 0 && scene() == orIndex); };
        for (int i = 0; i < static_cast<int>(kSceneLimit * 2); ++i) {
            if (arrived()) return;
            tap(eng::Key::Return, 0.5);
        }
        if (!arrived()) throw Stuck(what + ": scene " + std::to_string(index) + " never came");
    }

private:
    const CampaignOptions& opt_;
    eng::SettingsStore& store_;
    game::FakeAppHost host_;
    app::Session session_;
    eng::InputFrame frame_;
    Observation obs_;
    uint64_t ticks_ = 0;
    uint64_t lastWorldTicks_ = 0;
    int worldsMade_ = 0;
};

// The hub: run toward `x` until `open` says the wanted prompt is up; stuck if it never is.
void walkToPrompt(Driver& d, float x, const std::function<bool()>& open, const std::string& what) {
    // The hero arrives by teleport: wait for his control first.
    if (!d.until(10, [&] { return d.obs().hero.present && d.obs().hero.control; }))
        throw Stuck("the hero has no control in the hub");
    const bool ok = d.until(kWalkLimit, [&] {
        if (open()) return true;
        const float dx = x - d.obs().hero.pos.x;
        holdRun(d.frame(), std::fabs(dx) < 1 ? 0 : dx > 0 ? 1 : -1);
        return false;
    });
    holdRun(d.frame(), 0);
    d.wait(0.2);
    if (!ok) throw Stuck("the prompt of " + what + " never opened");
}

// The free healing draught (the item the careful player uses), into slot 1, unless a slot has it.
void fetchHealing(Driver& d) {
    for (int s = 0; s < 3; ++s)
        if (d.store().getInt(game::keys::kItem[static_cast<size_t>(s)]) == kHealItemType) return;
    game::ItemBuy* stand = findLive<game::ItemBuy>(d.world(), [](game::ItemBuy& b) {
        return b.itemID == kHealItemType && b.standPrice() == 0;
    });
    if (!stand) {
        d.note("the hub sells no free healing draught");
        return;
    }
    const eng::ObjectRef ref = stand->object().ref();
    auto standOf = [&]() -> game::ItemBuy* { return ref ? ref->get<game::ItemBuy>() : nullptr; };
    walkToPrompt(d, stand->object().position().x,
                 [&] { return standOf() && standOf()->promptOpen(); }, "the healing stand");
    d.note("at the healing stand");
    d.tap(eng::Key::Return, 0.3);  // buy (free)
    d.tap(eng::Key::Return, 0.3);  // choose a slot...
    d.tap(eng::Key::Num1, 0.3);    // ... the first
    if (d.store().getInt(game::keys::kItem[0]) != kHealItemType)
        throw Stuck("the free healing draught did not go into slot 1");
    d.note("healing draught in slot 1");
}

// One stand of the hub's shops as the campaign sees it: what it sells and for how much.
struct Goods {
    eng::ObjectRef stand;
    std::string key;  // the stand's store key
    int price = 0;
    int weapon = 0;   // the weapon's id for a weapon stand; 0 for an item
    float x = 0;
};

// Every priced stand not bought yet, weapons and items alike.
std::vector<Goods> goodsForSale(Driver& d) {
    std::vector<Goods> out;
    d.world().forEachObject([&](eng::Object& o) {
        if (o.isTemplate() || o.destroyed() || !o.activeInHierarchy()) return;
        Goods g;
        game::ShopStand* stand = nullptr;
        if (auto* w = o.get<game::WeaponBuy>()) {
            stand = w;
            g.key = w->weaponKey;
            g.weapon = w->weaponScript() ? w->weaponScript()->WeaponID : 0;
        } else if (auto* i = o.get<game::ItemBuy>()) {
            stand = i;
            g.key = i->itemKey;
        }
        if (!stand || stand->isBuyed || stand->standPrice() <= 0 || g.key.empty()) return;
        g.stand = o.ref();
        g.price = stand->standPrice();
        g.x = o.position().x;
        out.push_back(std::move(g));
    });
    return out;
}

// Walks up to a stand until its prompt opens and confirms once, as a person would.
void confirmAtStand(Driver& d, const Goods& g) {
    auto standOf = [&]() -> game::ShopStand* {
        if (!g.stand) return nullptr;
        if (auto* w = g.stand->get<game::WeaponBuy>()) return w;
        return g.stand->get<game::ItemBuy>();
    };
    walkToPrompt(d, g.x, [&] { return standOf() && standOf()->promptOpen(); }, "the stand of " + g.key);
    d.tap(eng::Key::Return, 0.3);
}

// The shops after a level: one purchase at a time, the cheapest the purse holds (the nearest of
// equal price), each checked in the store: the goods' key and the gold paid, both or neither. A
// bought weapon stays on its stand unless it is the one asked to fight with: the sword stays in
// hand otherwise.
void goShopping(Driver& d, const CampaignOptions& opt, LevelRun& run) {
    for (;;) {
        const int gold = d.store().getInt(game::keys::kGold);
        const float heroX = d.obs().hero.pos.x;
        const Goods* pick = nullptr;
        const std::vector<Goods> goods = goodsForSale(d);
        for (const Goods& g : goods) {
            if (g.price > gold) continue;
            if (!pick || g.price < pick->price ||
                (g.price == pick->price && std::fabs(g.x - heroX) < std::fabs(pick->x - heroX)))
                pick = &g;
        }
        if (!pick) return;
        const Goods g = *pick;
        confirmAtStand(d, g);
        if (d.store().getInt(g.key) != 1 || d.store().getInt(game::keys::kGold) != gold - g.price)
            throw Stuck("buying " + g.key + " for " + std::to_string(g.price) + " with " +
                        std::to_string(gold) + " gold did not take");
        d.note("bought " + g.key + " for " + std::to_string(g.price));
        run.bought.push_back(g.key);
        run.spent += g.price;
        if (g.weapon != 0 && g.weapon == opt.weapon) {
            confirmAtStand(d, g);  // the second confirm takes it in hand
            if (d.store().getInt(game::keys::kWeapon) != opt.weapon)
                throw Stuck("taking " + g.key + " in hand did not take");
            d.note("fights with " + g.key + " from now on");
        }
    }
}

// Plays one level from its first tick to the hub, retrying lost tries from the lose panel.
LevelRun playLevel(Driver& d, const game::LevelInfo& level, const CampaignOptions& opt) {
    LevelRun run;
    const int goldBefore = d.store().getInt(game::keys::kGold);
    const std::string logical = d.session().library().scenePath(level.scene);
    const bool training = level.number == 0;
    for (run.attempts = 1; run.attempts <= kTries; ++run.attempts) {
        d.note("try " + std::to_string(run.attempts) + " of " + level.levelName);
        std::unique_ptr<Player> player =
            makePlayer(opt.player, opt.seed + static_cast<uint64_t>(run.attempts - 1), hintsFor(logical));
        if (!player) throw std::runtime_error("unknown player '" + opt.player + "'");
        const double start = d.seconds();
        std::string result;
        while (result.empty()) {
            player->act(d.obs(), d.frame());
            d.tick();
            const Observation& o = d.obs();
            if (d.scene() != level.scene) {
                // Only the training ground's end leaves the level by itself, into the hub.
                if (training && d.scene() == game::HubOrLevel::kHubScene) result = "won";
                else throw Stuck(level.levelName + " left for scene " + std::to_string(d.scene()));
                break;
            }
            if (o.panelShown && o.hero.present) {
                const game::LevelScript* ls = findLive<game::LevelScript>(d.world());
                const bool won = ls && ls->star_1 && !o.hero.dead;
                result = won ? "won" : "lost";
                break;
            }
            if (d.seconds() - start > kFightLimit) result = "timeout";
        }
        run.seconds = d.seconds() - start;
        d.releaseAll();
        d.session().reseed(opt.seed);  // the hub and the levels after keep the campaign's seed
        if (result == "won") {
            run.outcome = "won";
            // The end panel's reveal, then its Next (first in focus): back to the hub, or after
            // the last win on into the ending.
            d.confirmUntilScene(game::HubOrLevel::kHubScene, "the end panel of " + level.levelName,
                                kEndingScene);
            break;
        }
        if (result == "timeout") {
            run.outcome = "timeout";
            return run;  // still in the level: the campaign ends here
        }
        run.outcome = "lost";
        d.note(level.levelName + " lost");
        if (run.attempts < kTries) {
            // The lose panel's Restart (first in focus) loads the level again, in a world of a
            // seed of its own: with the world's draws replayed, a retry would be nearly the same
            // fight again, where a person's next try is another.
            d.session().reseed(opt.seed + kRetrySeedStep * static_cast<uint64_t>(run.attempts));
            d.wait(1);
            const int before = d.worldsMade();
            // The same scene again: a new world, with the hero in control.
            for (int i = 0; i < static_cast<int>(kSceneLimit * 2) && d.worldsMade() == before; ++i)
                d.tap(eng::Key::Return, 0.5);
            if (!d.until(kSceneLimit, [&] { return d.worldsMade() != before && d.obs().hero.control; }))
                throw Stuck("the restart of " + level.levelName + " never began");
        } else {
            d.wait(1);
            d.tap(eng::Key::Right, 0.2);  // "to the portals", right of "try again"
            d.confirmUntilScene(game::HubOrLevel::kHubScene, "the lose panel of " + level.levelName);
        }
    }
    if (run.attempts > kTries) run.attempts = kTries;
    for (int k = 1; k <= game::keys::kStarsPerLevel; ++k)
        if (d.store().getInt(game::levelStarKey(level.levelName, k)) == 1) ++run.stars;
    run.gold = d.store().getInt(game::keys::kGold) - goldBefore;
    return run;
}

}  // namespace

std::string CampaignResult::json() const {
    std::string s = "{\"outcome\": " + jsonString(outcome) + ", \"stars\": " + std::to_string(stars) +
                    ", \"gold\": " + std::to_string(gold);
    char buf[64];
    std::snprintf(buf, sizeof buf, ", \"seconds\": %.2f", seconds);
    s += buf;
    s += ", \"levels\": {";
    bool first = true;
    for (const std::string& name : order) {
        const LevelRun& run = levels.at(name);
        std::snprintf(buf, sizeof buf, "%.2f", run.seconds);
        s += std::string(first ? "" : ", ") + jsonString(name) + ": {\"outcome\": " +
             jsonString(run.outcome) + ", \"attempts\": " + std::to_string(run.attempts) +
             ", \"seconds\": " + buf + ", \"stars\": " + std::to_string(run.stars) +
             ", \"gold\": " + std::to_string(run.gold) + ", \"bought\": " + jsonList(run.bought) +
             ", \"spent\": " + std::to_string(run.spent) + "}";
        first = false;
    }
    s += "}";
    if (!arrival.bought.empty()) {
        s += ", \"arrival\": {\"bought\": " + jsonList(arrival.bought) +
             ", \"spent\": " + std::to_string(arrival.spent) + "}";
    }
    if (!reason.empty()) s += ", \"reason\": " + jsonString(reason);
    return s + "}";
}

CampaignResult runCampaign(const CampaignOptions& opt) {
    CampaignResult r;
    try {
        std::optional<TempDir> temp;
        if (opt.store.empty()) temp.emplace();
        auto opened = app::openPlayerStore(temp ? temp->path : opt.store);
        eng::SettingsStore store = std::move(opened.store);
        Driver d(opt, store);
        d.session().storeNotices().opened(opened);
        // A store that holds a difficulty has been played before: the game goes on from it.
        const bool playedOn = store.has(game::keys::kDifficulty);
        try {
            // --- the menu: the first run asks for the difficulty; then Play ---
            d.session().loadScene(0);
            d.wait(0.5);
            if (playedOn) {
                d.note(std::string("played on from the store, on ") +
                       (store.getInt(game::keys::kDifficulty) == 0 ? "easy" : "standard"));
            } else {
                const int difficulty = opt.easy ? 0 : 1;
                if (!opt.easy) d.tap(eng::Key::Down);  // the choice opens on "easy": standard is below
                d.tap(eng::Key::Return);  // chosen; the panel closes, the main menu has focus on Play
                if (store.getInt(game::keys::kDifficulty) != difficulty || !store.has(game::keys::kDifficulty))
                    throw Stuck(std::string("the first run's difficulty choice did not take ") +
                                (opt.easy ? "easy" : "standard"));
                d.note(opt.easy ? "difficulty easy" : "difficulty standard");
            }
            d.confirmUntilScene(game::HubOrLevel::kHubScene, "the menu's Play");

            const game::LevelTable* table = game::LevelTable::of(d.world());
            if (!table) throw std::runtime_error("the content has no levels table");
            // A level is built when the scene table names a scene for it (`~`: not yet); the
            // gates are the hub's own.
            const int sceneCount = d.session().library().sceneCount();
            const game::SceneBuilt built = [&](int scene) { return d.session().library().sceneBuilt(scene); };
            auto builtLevel = [&](const game::LevelInfo& l) { return built(l.scene); };
            // --- the hub: each open portal of a built level, in the table's order ---
            // Played on from a store, the purse it holds goes to the shops before any fight.
            if (playedOn) {
                d.wait(0.5);
                goShopping(d, opt, r.arrival);
            }
            for (;;) {
                d.wait(0.5);
                const int stars = store.getInt(game::keys::kStars);
                const game::LevelInfo* next = nullptr;
                for (const game::LevelInfo& l : table->all()) {
                    if (store.getInt(game::levelStarKey(l.levelName, 1)) == 1) continue;  // won
                    // The training ground has no star to tell it was played: a store played
                    // before has been through it.
                    if (l.number == 0 && (playedOn || r.levels.count(l.levelName))) continue;
                    if (r.levels.count(l.levelName) && r.levels[l.levelName].outcome != "won") continue;
                    if (!builtLevel(l) || !table->isOpen(l, stars, store, built)) continue;
                    next = &l;
                    break;
                }
                // What the gold of the last level buys, one stand at a time.
                if (!r.order.empty()) goShopping(d, opt, r.levels[r.order.back()]);
                if (!next) break;
                if (next->number != 0) fetchHealing(d);
                const std::string name = next->levelName;
                game::LevelHubScript* portal = findLive<game::LevelHubScript>(
                    d.world(), [&](game::LevelHubScript& p) { return p.levelName == name; });
                if (!portal) throw Stuck("the hub has no portal to " + name);
                if (!portal->open())
                    throw Stuck("the portal to " + name + " is locked though its gate is open");
                const eng::ObjectRef ref = portal->object().ref();
                auto portalOf = [&]() -> game::LevelHubScript* {
                    return ref ? ref->get<game::LevelHubScript>() : nullptr;
                };
                walkToPrompt(d, portal->object().position().x,
                             [&] { return portalOf() && portalOf()->promptOpen(); }, "the portal to " + name);
                d.note("entering " + name);
                d.confirmUntilScene(next->scene, "the portal to " + name);
                d.until(5, [&] { return d.obs().hero.present; });
                LevelRun run = playLevel(d, *next, opt);
                r.levels[name] = run;
                r.order.push_back(name);
                if (run.outcome == "timeout") {
                    r.outcome = "incomplete";
                    r.reason = name + ": the fight ran past its time limit";
                    break;
                }
                if (d.scene() == kEndingScene) {
                    // The last win leads into the end cut-scene, which ends at the main menu.
                    d.note("the ending");
                    if (!d.until(kEndingLimit, [&] { return d.scene() == 0; }))
                        throw Stuck("the ending never led back to the menu");
                    d.note("back at the menu");
                    d.wait(1);
                    r.outcome = "won";
                    break;
                }
            }

            if (r.outcome != "won" && r.reason.empty()) {
                // Why the way ends here: the ending is out of reach until every level is won.
                int numbered = 0, notBuilt = 0, locked = 0;
                std::string firstLocked, lost;
                const int stars = store.getInt(game::keys::kStars);
                for (const game::LevelInfo& l : table->all()) {
                    if (l.number == 0) continue;
                    ++numbered;
                    if (store.getInt(game::levelStarKey(l.levelName, 1)) == 1) continue;
                    if (!builtLevel(l)) ++notBuilt;
                    else if (!table->isOpen(l, stars, store, built)) {
                        if (firstLocked.empty())
                            firstLocked = l.levelName + (l.allWins ? " (needs the first star of every other level)"
                                                       : " (needs " + std::to_string(l.starsToOpen) + " stars, " +
                                                             std::to_string(stars) + " held)");
                        ++locked;
                    } else {
                        lost += (lost.empty() ? "" : ", ") + l.levelName;
                    }
                }
                r.outcome = "incomplete";
                std::vector<std::string> why;
                if (notBuilt)
                    why.push_back(std::to_string(notBuilt) + " of the " + std::to_string(numbered) +
                                  " fights are not built yet");
                if (locked) why.push_back(std::to_string(locked) + " locked: first " + firstLocked);
                if (!lost.empty()) why.push_back(lost + " lost " + std::to_string(kTries) + " times");
                if (sceneCount <= kEndingScene || !d.session().library().sceneBuilt(kEndingScene))
                    why.push_back("the ending scene is not in the scene table");
                if (why.empty()) why.push_back("every level is won but the ending was not played");
                r.reason = "the ending is out of reach: ";
                for (size_t i = 0; i < why.size(); ++i) r.reason += (i ? ", " : "") + why[i];
            }
        } catch (const Stuck& e) {
            r.outcome = "stuck";
            r.reason = e.what();
        }
        r.stars = store.getInt(game::keys::kStars);
        r.gold = store.getInt(game::keys::kGold);
        r.seconds = d.seconds();
    } catch (const std::exception& e) {
        r.outcome = "error";
        r.reason = e.what();
    }
    return r;
}

}  // namespace playtest
