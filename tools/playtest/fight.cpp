/*
 * Plays one scene with a chosen automatic player, tick by tick and without a window, and reports
 * how the fight ended along with hits, stars, clips, object peak, tick time and a state hash. The
 * loop in runFight lets the player act on the last observation, ticks the session, observes the
 * world again, and hands that one observation to the clip log, the optional watcher and trace, and
 * the picture taker. Only then does it judge the outcome: won, lost, stuck or timeout, with
 * exceptions turned into "error". The observation buffer and input frame are reused on each pass,
 * so that order matters.
 */
#include "fight.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include "app/session.h"
#include "combat/enemy_stats.h"
#include "combat/turret/dragon_head.h"
#include "engine/animation/animator.h"
#include "engine/store/settings_store.h"
#include "flow/level_script.h"
#include "flow/save_keys.h"
#include "platform/video/fonts.h"
#include "platform/video/offscreen.h"
#include "players/player.h"

namespace playtest {
namespace {

constexpr int kTicksPerSecond = 60;
// Counts ticks, so 1800; the test is "greater than", so the 1801st idle tick trips it.
constexpr int kIdleStartsLimit = 30 * kTicksPerSecond;  // a fighting enemy that starts nothing
constexpr int kPanelLimit = 15 * kTicksPerSecond;       // a decided fight with no panel
constexpr float kArenaSlack = 40;                        // units past a wall that count as out
constexpr float kBelowGround = 60;                       // units under the floor that count as out
// Caps the pictures of one fight; only pictures that were written count.
constexpr int kMaxShots = 400;

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

// Mixes a value into a running hash. The old hash takes part in the mix, so the order of the calls
// matters as well as the values.
void fold(uint64_t& h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}

// Turns the scene option into a library name: all digits are an index into the scene table, so
// "12" asks for scene 12; other text is used as it is if the library has it, else with "/scene"
// added. The empty check matters because all_of is true for an empty string and stoi would then
// throw.
std::string logicalName(app::Session& s, const std::string& scene) {
    if (!scene.empty() && std::all_of(scene.begin(), scene.end(), ::isdigit))
        return s.library().scenePath(std::stoi(scene));
    return s.library().exists(scene) ? scene : scene + "/scene";
}

// A temporary folder that goes with the fight.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        // mkdtemp replaces the six X characters in place, so the template must be a writable
        // string, and the path is read from it afterwards.
        std::string tmpl = (std::filesystem::temp_directory_path() / "theomachy-fight-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary folder");
        path = tmpl;
    }
    ~TempDir() {
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// The clips of the enemy bodies, and which of them played.
class ClipLog {
public:
    // Records are kept by enemy name, so enemies that share a name share one record. The animator
    // may sit on the enemy's object or on a child; an enemy with neither, or with no definition
    // yet, is skipped for this tick. The full clip list is filled once, at the first sighting.
    void see(eng::World& w, const Observation& obs) {
        for (const EnemyView& e : obs.enemies) {
            const eng::Object* o = w.get(e.id);
            if (!o) continue;
            const eng::Animator* a = o->get<eng::Animator>();
            if (!a) a = o->getInChildren<eng::Animator>();
            if (!a || !a->definition()) continue;
            auto& rec = bodies_[e.name];
            if (rec.all.empty())
                for (const auto& c : a->definition()->clips) rec.all.insert(c.name);
            if (!e.clip.empty()) rec.played.insert(e.clip);
        }
    }
    std::vector<std::string> unseen() const { return list(false); }
    std::vector<std::string> played() const { return list(true); }

private:
    // Walks the known clips of each body and keeps those whose played state matches the flag;
    // count on a set is 0 or 1, so it compares directly with a bool. With clips idle and hit and
    // only idle played, list(false) gives "body/hit". A played name that is not in the definition
    // is never listed.
    std::vector<std::string> list(bool played) const {
        std::vector<std::string> out;
        for (const auto& [body, rec] : bodies_)
            for (const std::string& c : rec.all)
                if (rec.played.count(c) == played) out.push_back(body + "/" + c);
        return out;
    }
    struct Record {
        std::set<std::string> all, played;
    };
    // An ordered map, like the sets inside it, so the lists come out in the same order on each
    // run.
    std::map<std::string, Record> bodies_;
};

// Saves a picture when a threat first appears. An empty folder path turns the pictures off.
class Shots {
public:
    explicit Shots(std::filesystem::path dir) : dir_(std::move(dir)) {
        if (!dir_.empty()) std::filesystem::create_directories(dir_);
    }
    // Pictures each enemy hitbox or missile on the tick it comes on.
    void see(app::Session& s, const Observation& obs) {
        std::set<uint64_t> now;
        for (const ThreatView& t : obs.threats) {
            // Packs both halves of the id into one key: gen 2 and index 5 give 0x0000000200000005.
            // An index used again under another gen is therefore a new threat.
            uint64_t k = (uint64_t{t.id.gen} << 32) | t.id.index;
            now.insert(k);
            // The key is already in the new set here, so a threat skipped by the cap, or whose
            // picture fails, is not tried again while it stays on.
            if (dir_.empty() || on_.count(k) || taken_ >= kMaxShots) continue;
            take(s, obs.tick, t.name);
        }
        // Keeps only the threats of this tick, so one that goes away and comes back is pictured
        // again.
        on_.swap(now);
    }

private:
    void take(app::Session& s, uint64_t tick, const std::string& name) {
        constexpr int kW = 960, kH = 540;
        // Fonts are built at the first picture, so a fight that takes none does not pay for them.
        if (!fonts_) {
            fonts_ = std::make_unique<plat::FontSet>();
            metrics_ = std::make_unique<plat::TtfTextMetrics>(*fonts_);
        }
        eng::DrawList list;
        s.draw(list, *metrics_, kW, kH);
        char file[64];
        // Zero padding makes file names sort by tick: tick 42 gives "0000042-".
        std::snprintf(file, sizeof file, "%07llu-", static_cast<unsigned long long>(tick));
        // Threat names become part of a file name, so anything but letters, digits, "_" and "-" is
        // replaced: "fire ball/2" becomes "fire_ball_2".
        std::string safe = name;
        for (char& c : safe)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') c = '_';
        std::string err;
        if (plat::renderToPng(list, s.library().assets(), kW, kH, dir_ / (file + safe + ".png"), &err))
            ++taken_;
    }

    std::filesystem::path dir_;
    std::set<uint64_t> on_;
    int taken_ = 0;
    std::unique_ptr<plat::FontSet> fonts_;
    // Built on *fonts_, and declared after it so that it is destroyed first.
    std::unique_ptr<plat::TtfTextMetrics> metrics_;
};

// With --trace: a line on stderr for each thing that changes between two observations.
class Trace {
public:
    // Compares the new observation with the stored one and prints the differences. The first call
    // has nothing to compare with and only stores.
    void see(const Observation& o) {
        const HeroView& h = o.hero;
        auto line = [&](const std::string& what) {
            std::fprintf(stderr, "%8.2f hero x %6.1f hp %4.0f st %3.0f | %s\n", o.time, h.pos.x,
                         h.health, h.stamina, what.c_str());
        };
        if (have_) {
            const HeroView& p = last_.hero;
            // The cast drops the fraction: a fall from 37.5 to 30 prints "hit, -7".
            if (h.health < p.health) line("hit, -" + std::to_string(int(p.health - h.health)));
            if (h.health > p.health) line("healed");
            if (h.dead && !p.dead) line("hero dead");
            if (h.decided && !p.decided) line("level over for the hero");
            if (h.hurt != p.hurt) line(h.hurt ? "knocked back" : "up again");
            if (h.sneakLock != p.sneakLock) line(h.sneakLock ? "lock" : "lock over");
            if (h.control != p.control) line(h.control ? "control on" : "control off");
            if (h.onGround != p.onGround) line(h.onGround ? "on the ground" : "off the ground");
            if (h.locked != p.locked) line(h.locked ? "busy" : "free");
            if (h.parrying && !p.parrying) line(std::string("parry facing ") + (h.right ? "right" : "left"));
            if (h.rolling && !p.rolling) line("roll");
            if (h.attacking && !p.attacking) line("attack");
            if (o.messageOpen != last_.messageOpen) line(o.messageOpen ? "message" : "message closed");
            for (const EnemyView& e : o.enemies) {
                const EnemyView* pe = nullptr;
                for (const EnemyView& q : last_.enemies)
                    if (q.id == e.id) pe = &q;
                // An enemy that was not in the previous observation has nothing to differ from;
                // its changes are printed from the next one on.
                if (!pe) continue;
                if (e.clip != pe->clip)
                    line(e.name + " " + e.clip + " dx " + std::to_string(int(e.pos.x - h.pos.x)));
                if (e.health != pe->health)
                    line(e.name + " health " + std::to_string(int(e.health)) + " (" +
                         std::to_string(int(e.health - pe->health)) + ")");
                if (e.alive != pe->alive) line(e.name + (e.alive ? " alive" : " down"));
            }
            // Threats and glints are matched by id and printed once, when they appear; their going
            // is not printed.
            for (const ThreatView& t : o.threats) {
                bool was = false;
                for (const ThreatView& q : last_.threats) was = was || q.id == t.id;
                if (!was)
                    line("on: " + t.name + " dx " + std::to_string(int(t.pos.x - h.pos.x)) + " vx " +
                         std::to_string(int(t.vel.x)));
            }
            for (const GlintView& g : o.glints) {
                bool was = false;
                for (const GlintView& q : last_.glints) was = was || q.id == g.id;
                if (!was) line(std::string("glint ") + (g.gold ? "gold" : "red"));
            }
        }
        // A full copy is needed, because the caller refills the same observation object each tick.
        last_ = o;
        have_ = true;
    }

private:
    Observation last_;
    bool have_ = false;
};

// Returns the first level script on a live object that is not a template, or null if there is
// none. The walk visits each object, so the test of found makes the later visits do nothing.
const game::LevelScript* levelScriptOf(eng::World& w) {
    const game::LevelScript* found = nullptr;
    w.forEachObject([&](eng::Object& o) {
        if (found || o.isTemplate() || o.destroyed()) return;
        if (auto* ls = o.get<game::LevelScript>()) found = ls;
    });
    return found;
}

// Tests the hero's body box against the exit box; touching edges count. With the exit starting at
// x 100, a hero at x 97 reaches it, since 97 + 3 >= 100.
bool heroInExit(const Observation& obs) {
    if (!obs.hasExit || !obs.hero.present) return false;
    const eng::Vec2 p = obs.hero.pos;
    // His body is about 6 wide and 20 tall from the feet.
    return p.x + 3 >= obs.exit.min.x && p.x - 3 <= obs.exit.max.x && p.y + 20 >= obs.exit.min.y &&
           p.y <= obs.exit.max.y;
}

// Comparisons with NaN are false, so the arena bounds tests alone would let a NaN position pass.
bool bad(eng::Vec2 p) { return !std::isfinite(p.x) || !std::isfinite(p.y); }

}  // namespace

// Builds one JSON object on a single line. The hash is written as a string of 16 hex digits
// because many JSON readers keep numbers as doubles, which cannot hold every 64-bit value. The
// reason is added only when there is one.
std::string FightResult::json() const {
    std::string s = "{\"scene\": " + jsonString(scene) + ", \"outcome\": " + jsonString(outcome);
    char buf[96];
    std::snprintf(buf, sizeof buf, ", \"seconds\": %.2f", seconds);
    s += buf;
    s += ", \"stars\": [";
    for (int i = 0; i < 4; ++i) s += std::string(i ? ", " : "") + (stars[i] ? "true" : "false");
    s += "], \"hits_taken\": " + std::to_string(hitsTaken) + ", \"clips_unseen\": [";
    for (size_t i = 0; i < clipsUnseen.size(); ++i) s += (i ? ", " : "") + jsonString(clipsUnseen[i]);
    s += "], \"clips_played\": [";
    for (size_t i = 0; i < clipsPlayed.size(); ++i) s += (i ? ", " : "") + jsonString(clipsPlayed[i]);
    s += "], \"peak_objects\": " + std::to_string(peakObjects);
    std::snprintf(buf, sizeof buf, ", \"tick_p99_us\": %.1f, \"hash\": \"%016llx\"", tickP99us,
                  static_cast<unsigned long long>(hash));
    s += buf;
    if (!why.empty()) s += ", \"why\": " + jsonString(why);
    return s + "}";
}

FightResult runFight(const FightOptions& opt) {
    FightResult r;
    r.scene = opt.scene;
    try {
        // Declared first so that it is destroyed last: the folder outlives the settings store and
        // the session.
        TempDir temp;
        auto opened = eng::SettingsStore::open(temp.path / "settings.txt");
        eng::SettingsStore store = std::move(opened.store);
        // The loadout and difficulty go into the store before the session is built on it, and the
        // fresh folder keeps the player's own settings out of the fight.
        store.setInt(game::keys::kWeapon, opt.weapon);
        store.setInt(game::keys::kDifficulty, opt.easy ? 0 : 1);
        store.setInt(game::keys::kItem[0], kHealItemType);
        store.setInt(game::keys::kItemMax[0], kHealItemCharges);
        store.save();

        app::Session session({{opt.content}, opt.seed, nullptr, &store});
        const std::string logical = logicalName(session, opt.scene);
        session.loadScene(logical);
        std::unique_ptr<Player> player = makePlayer(opt.player, opt.seed, hintsFor(logical));
        if (!player) throw std::runtime_error("unknown player '" + opt.player + "'");

        ObserveOptions oo;
        oo.pauseButton = player->wantsPauseButton();
        Observation obs;
        eng::InputFrame frame;
        ClipLog clips;
        Shots shots(opt.shots);
        Trace trace;
        std::vector<float> tickUs;
        // The limit in whole ticks, fraction dropped: 90.5 seconds give 5430.
        const uint64_t limit = static_cast<uint64_t>(opt.limitSeconds * kTicksPerSecond);
        uint64_t ticks = 0, hash = 1469598103934665603ull;
        std::unordered_map<uint64_t, int> idleTicks;        // per engaged enemy
        std::unordered_map<uint64_t, bool> lastAttack, lastHurt;
        // Minus one means not decided yet; for lastHealth below it means no reading yet, so the
        // first reading cannot count as a hit.
        int64_t decidedAt = -1;
        float lastHealth = -1;
        const eng::World* lsWorld = nullptr;
        eng::ObjectRef lsRef;

        // The player acts before the first tick, so it needs an observation of the freshly loaded
        // scene.
        observe(session.world(), obs, oo);
        for (;;) {
            player->act(obs, frame);
            // Only the session tick is timed; the player's thinking, the observing and the
            // pictures stay out of the figure.
            auto t0 = std::chrono::steady_clock::now();
            session.tick(frame);
            auto t1 = std::chrono::steady_clock::now();
            // The frame is reused, so presses must be cleared once the tick has consumed them, or
            // the next tick would see them again.
            frame.clearEdges();
            tickUs.push_back(std::chrono::duration<float, std::micro>(t1 - t0).count());
            ++ticks;
            eng::World& w = session.world();
            r.peakObjects = std::max(r.peakObjects, w.objectCount());
            if (ticks % kTicksPerSecond == 0) fold(hash, w.stateHash());
            observe(w, obs, oo);
            clips.see(w, obs);
            if (opt.watch) opt.watch(obs);
            if (opt.trace) trace.see(obs);
            shots.see(session, obs);

            const HeroView& h = obs.hero;
            if (h.present) {
                // Counts ticks in which health fell, not blows: two blows landing in one tick are
                // one hit. The small tolerance ignores rounding noise.
                if (lastHealth >= 0 && h.health < lastHealth - 1e-3f) ++r.hitsTaken;
                lastHealth = h.health;
            }
            if (&w != lsWorld) {  // a new world (a scene change): find its level again
                lsWorld = &w;
                // Cleared first, so a new world without a level script does not keep the old
                // scene's reference.
                lsRef = {};
                if (const game::LevelScript* found = levelScriptOf(w)) lsRef = found->object().ref();
            }
            // Looked up through the reference on each tick instead of keeping a raw pointer.
            // Without a level script the stars keep their last values.
            const game::LevelScript* ls = lsRef ? lsRef->get<game::LevelScript>() : nullptr;
            if (ls) r.stars = {ls->star_1, ls->star_2, ls->star_3, ls->star_4};

            // --- decided? ---
            if ((obs.exitUsed || heroInExit(obs)) && !h.dead) {
                r.outcome = "won";
                break;
            }
            bool lostPanel = false, endPanel = obs.panelShown;
            if (h.present && obs.panelShown) {
                // Which panel: a dead or fallen hero lost; a boss level's first star won.
                lostPanel = h.dead || (h.decided && !(ls && ls->star_1));
                // A panel over a living, undecided hero is not a loss, but it wins only if the
                // first star is set; otherwise the loop goes on.
                endPanel = !lostPanel;
            }
            if (endPanel && ls && ls->star_1) {
                r.outcome = "won";
                break;
            }
            if (lostPanel) {
                r.outcome = "lost";
                break;
            }
            bool decided = h.dead || h.decided || (ls && ls->star_1);
            // Latches the first decided tick and never moves it. Decided at tick 1000, the fight
            // is called stuck at tick 1901 if it has not ended by then.
            if (decided && decidedAt < 0) decidedAt = static_cast<int64_t>(ticks);
            if (decidedAt >= 0 && static_cast<int64_t>(ticks) - decidedAt > kPanelLimit) {
                r.outcome = "stuck";
                r.why = "the fight was decided but no end or lose panel showed within 15 s";
                break;
            }

            // --- stuck? ---
            std::string out;
            // A position that is not finite counts at any time, while the bounds apply only as
            // long as the hero is alive and undecided. With an arena from 0 to 300, x below -40 or
            // above 340 is out.
            if (h.present && (bad(h.pos) || (!h.decided && !h.dead &&
                                             (h.pos.x < obs.arenaLeft - kArenaSlack ||
                                              h.pos.x > obs.arenaRight + kArenaSlack ||
                                              h.pos.y < obs.groundY - kBelowGround))))
                out = "the hero left the arena or went NaN";
            // A boss's idle time grows only while the hero can act; during messages, pauses or
            // stopped time the count holds its value.
            const bool heroFree = h.present && h.control && !h.dead && !h.decided &&
                                  !obs.timeStopped && !obs.messageOpen && !obs.pauseOpen;
            for (const EnemyView& e : obs.enemies) {
                if (!out.empty()) break;
                if (bad(e.pos) || (e.alive && (e.pos.x < obs.arenaLeft - kArenaSlack ||
                                               e.pos.x > obs.arenaRight + kArenaSlack ||
                                               e.pos.y < obs.groundY - kBelowGround)))
                    out = e.name + " left the arena or went NaN";
                if (!e.boss) continue;
                uint64_t k = (uint64_t{e.id.gen} << 32) | e.id.index;
                bool hurt = e.staggered || e.stunned;
                // Only the tick on which an attack, stagger or stun begins counts as a start. A
                // state that merely goes on does not reset the idle count. Enemies not seen before
                // read as false in both maps.
                bool started = (e.attacking && !lastAttack[k]) || (hurt && !lastHurt[k]);
                lastAttack[k] = e.attacking;
                lastHurt[k] = hurt;
                int& idle = idleTicks[k];
                if (started || !e.engaged) idle = 0;
                else if (heroFree) ++idle;
                if (idle > kIdleStartsLimit) out = e.name + " started nothing for 30 s";
            }
            if (!out.empty()) {
                r.outcome = "stuck";
                r.why = out;
                break;
            }
            // Tested last, so a win, loss or stuck fight on the final tick keeps its own outcome.
            if (ticks >= limit) {
                r.outcome = "timeout";
                break;
            }
        }
        // Adds the final state, since the loop folds only once per 60 ticks and may end between
        // two of those.
        fold(hash, session.world().stateHash());
        r.hash = hash;
        r.seconds = static_cast<double>(ticks) / kTicksPerSecond;
        r.clipsUnseen = clips.unseen();
        r.clipsPlayed = clips.played();
        if (!tickUs.empty()) {
            // Index of the 99th percentile: 600 ticks give 594. nth_element puts the right value
            // there without a full sort, but reorders the list.
            size_t i = std::min(tickUs.size() - 1, tickUs.size() * 99 / 100);
            std::nth_element(tickUs.begin(), tickUs.begin() + static_cast<long>(i), tickUs.end());
            r.tickP99us = tickUs[i];
        }
    } catch (const std::exception& e) {
        // Values gathered during the loop, such as hits and stars, remain; the hash, seconds, clip
        // lists and tick time are filled only after the loop ends normally.
        r.outcome = "error";
        r.why = e.what();
    }
    return r;
}

}  // namespace playtest
