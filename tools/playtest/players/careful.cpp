// The careful player: one policy for every fight. It sees what a person at the screen sees and
// answers it only after a person's reaction time: it keeps a band of distance from the foes,
// parries what can be parried while facing it, rolls or jumps clear of the rest, keeps off
// marked and burning ground, punishes a foe that is recovering or stunned with a few light
// blows, climbs to a foe on a platform and drops to one below, and heals when hurt and out of
// danger. How long a foe waits between actions, how long its wind-ups last and how long its
// fall into a stun may still throw something, it learns by watching the fight.
#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "hero/weapon_script.h"
#include "players/player.h"

namespace playtest {
namespace {

using eng::Key;

constexpr uint64_t kReactTicks = 12;      // 0.2 s between seeing something and answering it
constexpr double kReact = kReactTicks / 60.0;
constexpr float kParryLead = 0.25f;       // s before a missile arrives that the parry goes up
constexpr float kDodgeLead = 0.2f;        // s before arrival that a roll or jump goes
constexpr float kSwingCommit = 0.55f;     // s a light swing keeps him from answering anything
constexpr float kMeleeWatch = 48;         // x distance inside which a wind-up concerns it
constexpr float kThreatNear = 60;         // nothing hurting inside this: safe to heal
constexpr float kHealBelow = 0.4f;        // of the maximum health
constexpr float kSafeWait = 0.3f;        // s of the foe's wait still to come that a blow fits
constexpr float kLongWait = 1.3f;         // ... that fits three blows
constexpr float kStrongWait = 1.6f;       // ... that fits a strong opening blow
constexpr uint64_t kStrongHoldTicks = 20; // the attack key held this long turns the swing strong
constexpr float kHalberdReach = 4;        // units the halberd's blows reach past the sword's
constexpr float kRodReach = 30;           // ... and the rod's orbs, cast from afar
constexpr uint64_t kBlockHoldTicks = 36;  // the shield held up this long for a blow or missile
constexpr float kSkillStamina = 25;       // what the weapon skill costs
constexpr float kRollStamina = 22;
constexpr float kBehindStamina = 0.9f;    // of the maximum, to roll round a stunned foe
constexpr float kBehindRefill = 0.8f;     // ... from which it waits for the bar to refill to that
constexpr float kBehindRoll = 24;         // x past a foe's middle that a roll through it ends
constexpr float kWallMargin = 10;         // x distance from a side wall it will not back into
constexpr float kBladeFirst = 19;         // x distance from which a blow meets the blade first
constexpr float kReachMargin = 6;         // units past a blow's seen reach still answered
constexpr float kUnderFoe = 12;           // x distance from a falling foe that only a roll clears
constexpr float kRollBefore = 0.15f;      // s before a blow of known tempo that the roll goes
constexpr float kParryBefore = 0.15f;     // ... and the parry (its blade catches 0.06-0.3 s in)
constexpr float kTempoSpread = 0.15f;     // s within which a foe's wind-ups count as one tempo
// x distance from a mark's edge to his centre that counts as on it: the half width of the box
// that takes his hits (3.5) and room for the step he is still taking as he stops.
constexpr float kHeroHalfWidth = 4.75f;
constexpr float kHeroHeight = 20;         // his body from the feet up
constexpr float kMarkClear = 12;          // units it keeps from a hazard's mark
// Units more it stands off a mark whose strike was seen to run on along the ground as it fell:
// room to see it set off and roll through it before it arrives.
constexpr float kRunOnClear = 6;
constexpr float kOnFloor = 2;             // units over the floor that a thing's foot still stands on it
constexpr float kWatchPast = 14;          // units past the answer distance a wind-up is watched
constexpr float kBlowHeight = 16;         // height between his feet and a foe's that his blows span
constexpr float kJumpRise = 34;           // the highest floor a jump lands him on
constexpr float kSettleFirst = 0.3f;      // s a stun is left to settle before any has been seen
constexpr float kSettleMargin = 0.15f;    // s past the last thing a stun was seen to throw
constexpr float kSettleMost = 1.5f;       // a stun is never waited out longer than this
constexpr float kTempoLongest = 1.5f;     // s after which a glint's blow is no longer awaited
constexpr float kCloseMargin = 8;         // units past its reach that count as at a foe's side
constexpr size_t kWaitsKept = 6;          // recent waits the usual wait is taken from
constexpr float kStillSpeed = 2;          // units/s under which a hazard stands
constexpr float kHomingTurn = 0.05f;      // radians of turning toward him that make a missile homing
constexpr float kStraight = 0.002f;       // a turn per tick smaller than this is no turn
constexpr double kRollSafeFrom = 0.05;    // s into a roll from which, and ...
constexpr double kRollSafeTo = 0.2;       // ... up to which a roll surely cannot be hit
constexpr int kLearnFrom = 2;             // hits through a roll or a parry that teach it
constexpr float kDescending = 20;         // units/s down from which a foe is coming down
constexpr float kThrowNear = 80;         // units from a thrower that its missiles appear within
constexpr float kRefugeHold = 4;          // s it stays up after the floor was last marked or bristling
constexpr float kJumpAcross = 28;         // units of gap a running jump carries him across
constexpr float kRollLength = 50;         // units a roll and its slide carry him
constexpr float kRunSpeed = 56;           // his run, units/s
constexpr float kFallLook = 1.5f;         // s ahead that a falling missile's course is followed
constexpr float kStepClear = 2;           // units of room past a falling missile it steps to
constexpr float kFallRollLead = 0.25f;    // s before a falling missile lands on him that he rolls
constexpr float kStepSpare = 0.1f;        // s to spare for a step out from under one
constexpr float kPreyReach = 18;          // x gap from his middle to a small creature's near side
constexpr float kPreyClose = 5;           // ... that the sword's light blow closes, its lunge
                                          // taking him on; closer in the blade goes over it
constexpr float kSwingLands = 0.22f;      // s from the key to a light blow landing
constexpr float kPreyChase = 60;          // x distance inside which it goes for such a creature
// A missile drawn aimed along a course before it flies: how far along it the course is followed,
// the room kept past it, and how long before the missile reaches him he is off it (a swing begun
// just before that still ends with time to step clear).
constexpr float kCourseLook = 120;
constexpr float kCourseRoom = 1.5f;
constexpr float kCourseLeave = kSwingCommit + 0.45f;
constexpr float kRollTime = 0.7f;         // s a roll and its slide take
constexpr float kHealTime = 1.2f;         // s a drink of the flask keeps him standing, and to spare
constexpr float kHealWait = 1.5f;         // s hurt low that he waits for nothing to be near to drink
constexpr float kBodyGap = 10;            // x from a body's middle within which it stops his run

uint64_t keyOf(const eng::ObjectId& id) { return (uint64_t{id.gen} << 32) | id.index; }

// What it has learnt of one wind-up pose of a foe (each attack shows its own): how long from
// its glint to the first blow or missile drawn, and for a throw, how that missile flies.
struct PoseMemory {
    std::deque<float> tempos;
    bool throws = false;      // its first blow is a missile
    std::string blowName;     // the look of that first blow
    bool flightKnown = false;
    float fromX = 0;          // where the missile was first drawn, from his feet along his facing
    float drop = 0;           // how high over his head it was drawn
    eng::Vec2 vel{0, 0};      // its velocity, x along the thrower's facing
    float reach = 0;          // how far its blow has gone from where the foe stood at the glint
    float landReach = 0;      // a leap: how far from the foe what it threw down from the air came down
    // The shortest seen: a chain's link may come sooner than the same attack alone.
    float tempo() const {
        return tempos.empty() ? 0 : *std::min_element(tempos.begin(), tempos.end());
    }
    // What it throws stands where it is drawn (a bolt falling on a marked spot): no blow to
    // meet, only ground to keep off.
    bool stands() const { return throws && flightKnown && glm::length(vel) < kStillSpeed; }
    // s from the glint until the blow reaches him, standing `dx` from the foe (0: unknown).
    float reaches(float dx) const {
        if (tempos.empty()) return 0;
        if (!throws || !flightKnown || stands()) return tempo();
        float flight = 0;
        if (std::fabs(vel.x) >= std::fabs(vel.y))
            flight = std::max(0.0f, std::fabs(dx) - fromX - kHeroHalfWidth) / std::fabs(vel.x);
        else
            flight = std::max(0.0f, drop) / std::fabs(vel.y);
        return tempo() + flight;
    }
};

// What it has learnt of one foe and its poses.
struct FoeMemory {
    bool waiting = false, attacking = false, stunned = false, staggered = false;
    uint64_t waitSince = 0;     // tick its waiting pose began after an action; 0: none running
    uint64_t stunSince = 0;     // tick its stun began
    bool rising = false;
    uint64_t riseSince = 0;     // tick it began to get up from a fall
    uint64_t busySince = 0;     // tick it began to show none of its known poses
    // s from its waiting pose to its next action, the last few, by the gait it waited in
    // (standing, walking up, backing off, charging: each may keep its own time) and by
    // whether he stood at its side when it acted.
    struct Waits {
        std::deque<float> close, far;
    };
    std::map<std::string, Waits> waits;
    std::string gait;           // the clip it shows once its wait has been seen
    std::vector<float> tempos;  // s from a glint to the blow it announced
    uint64_t glintTick = 0;     // the glint whose blow is awaited; 0 none
    std::string glintPose;      // the pose it showed as that glint came
    // The last glint seen, kept after its blow is drawn: the blow is still on its way while a
    // missile flies. 0: none, or a stun or stagger cut the wind-up short.
    uint64_t heraldTick = 0;
    uint64_t heraldShot = 0;    // tick its missile was drawn; 0: not yet
    std::string heraldPose;
    bool heraldGold = true;
    float glintX = 0;           // where it stood then
    std::string blowPose;       // the pose whose blow is out now, and where its glint was
    float blowFromX = 0;
    std::map<std::string, PoseMemory> poses;  // by the clip of the wind-up
    const PoseMemory* pose(const std::string& clip) const {
        auto it = poses.find(clip);
        return it == poses.end() ? nullptr : &it->second;
    }
    float settle = kSettleFirst;
    bool settleHurts = false;   // what its stun threw reached him close under it once
    bool reachKnown = false;
    float reachX = 0, reachLow = 0, reachHigh = 0;  // its blows seen so far, from its feet
    bool glinted = false;       // it announces its blows with glints
    bool havePos = false;
    eng::Vec2 lastPos{0, 0}, vel{0, 0};
    uint64_t descendSince = 0;  // tick it began to come down from the air; 0 not
    std::string attackPose;     // the attack pose it shows, and whether it began it on the
    bool leaps = false;         // ground (a leap leaves the ground in it, a flier never stood)
    uint64_t quietSince = 0;    // tick since which nothing of it hurt (a body without the loop)
    uint64_t engagedSince = 0;  // tick its loop was first seen to run; 0: not yet
    bool seenBefore = false;

    // Its usual wait in this gait with him at its side, where he stands to strike it: the
    // mean of those seen, once there are two; before that the longest wait seen in the gait,
    // or in any while none (a foe may choose sooner with him far off, so that is where its
    // waits with him near begin). 0: none seen.
    float usualWait() const {
        auto longest = [](const Waits& w) {
            float most = 0;
            for (float x : w.close) most = std::max(most, x);
            for (float x : w.far) most = std::max(most, x);
            return most;
        };
        auto it = waits.find(gait);
        if (it != waits.end() && it->second.close.size() >= 2) {
            float s = 0;
            for (float x : it->second.close) s += x;
            return s / static_cast<float>(it->second.close.size());
        }
        if (it != waits.end()) return longest(it->second);
        float most = 0;
        for (const auto& [g, w] : waits) most = std::max(most, longest(w));
        return most;
    }
    // The time from a glint to its blow when its wind-ups keep one tempo; 0 while unknown.
    float tempo() const {
        if (tempos.size() < 2) return 0;
        auto [lo, hi] = std::minmax_element(tempos.begin(), tempos.end());
        return *hi - *lo <= kTempoSpread ? *lo : 0;
    }
};

// What it has learnt of a missile from its flight.
struct MissileMemory {
    eng::Vec2 lastPos{0, 0}, lastVel{0, 0};
    eng::Vec2 pull{0, 0};  // how its course bends: the change of its drawn velocity, per s
    int drawn = 0;         // ticks it has been drawn on: a velocity from the second, a pull from the third
    bool fromLeap = false; // thrown down by a foe in a leap
    bool fromAbove = false; // hung over his head as a mark, then set off down at him
    bool have = false, haveVel = false;
    float turnedToHim = 0;  // radians its course has turned toward him, without a turn away
    bool homing() const { return turnedToHim >= kHomingTurn; }
};

class Careful final : public Player {
public:
    explicit Careful(const Hints& h) : hints_(h) {}

    void act(const Observation& obs, eng::InputFrame& out) override {
        taps_.releaseTaps(meant_);
        if (strongUntil_ && obs.tick >= strongUntil_) {
            meant_.release(Key::K);
            strongUntil_ = 0;
        }
        if (blockUntil_ && obs.tick >= blockUntil_) {
            meant_.release(Key::L);
            blockUntil_ = 0;
        }
        track(obs);
        decide(obs, meant_);
        pressAs(meant_, reversed_, out);
        meant_.clearEdges();
    }

private:
    void decide(const Observation& obs, eng::InputFrame& in) {
        const HeroView& hero = obs.hero;
        hero_ = &obs.hero;
        obs_ = &obs;
        tick_ = obs.tick;
        if (!hero.present) return;

        // A blocking message or the pause panel: read it, then confirm.
        if (obs.messageOpen || obs.pauseOpen) {
            holdRun(in, 0);
            if (++panelTicks_ >= kReactTicks) {
                taps_.tap(in, Key::Return);
                panelTicks_ = 0;
            }
            return;
        }
        panelTicks_ = 0;
        if (hero.dead || hero.decided || !hero.control || obs.timeStopped) {
            holdRun(in, 0);
            in.release(Key::S);
            return;
        }
        in.release(Key::S);
        if (defend(obs, in)) return;
        if (seekRefuge(obs, in)) return;
        if (heal(obs, in)) return;
        if (strikeBack(obs, in)) return;
        if (punish(obs, in)) return;
        position(obs, in);
    }

    // --- what it has seen, and since when -----------------------------------------------------
    void track(const Observation& obs) {
        std::unordered_map<uint64_t, uint64_t> seen;
        std::vector<uint64_t> fresh;  // things drawn for the first time this tick
        auto note = [&](const eng::ObjectId& id, uint64_t salt) {
            uint64_t k = keyOf(id) ^ salt;
            auto it = firstSeen_.find(k);
            if (it == firstSeen_.end()) fresh.push_back(k);
            seen[k] = it == firstSeen_.end() ? obs.tick : it->second;
        };
        for (const ThreatView& t : obs.threats) note(t.id, 0);
        for (const MarkView& m : obs.marks) note(m.id, 0);
        for (const GlintView& g : obs.glints) note(g.id, 0);
        // A wind-up without a glint is still seen: the enemy's pose changes.
        for (const EnemyView& e : obs.enemies)
            if (e.attacking) note(e.id, windupSalt(e));
        auto isFresh = [&](const eng::ObjectId& id) {
            return std::find(fresh.begin(), fresh.end(), keyOf(id)) != fresh.end();
        };
        firstSeen_.swap(seen);
        // A hazard gone from view has done with that strike: when its mark shows again (a trap
        // that glows anew), that is a new warning.
        std::erase_if(struck_, [&](uint64_t k) { return !firstSeen_.count(k); });
        std::erase_if(marked_, [&](uint64_t k) { return !firstSeen_.count(k); });
        std::erase_if(aimed_, [&](uint64_t k) { return !firstSeen_.count(k); });
        for (const MarkView& m : obs.marks)
            if (m.aim != eng::Vec2(0, 0)) aimed_.insert(keyOf(m.id));

        const eng::Vec2 heroMid = obs.hero.pos + eng::Vec2(0, kHeroHeight * 0.5f);
        const float floorY = obs.hero.onGround ? obs.hero.pos.y : obs.groundY;
        // Missiles: velocities from where they were a tick ago, and whether they steer at him.
        std::unordered_map<uint64_t, MissileMemory> missiles;
        for (const ThreatView& t : obs.threats) {
            uint64_t k = keyOf(t.id);
            struck_.insert(k);  // a mark of it from now on is a fading one
            MissileMemory m;
            if (auto it = missiles_.find(k); it != missiles_.end()) m = it->second;
            // Its course as it is drawn to move: a body's velocity misses what moves it by its
            // placement (a thrown hammer pushed along while it falls).
            eng::Vec2 v = m.have ? (t.pos - m.lastPos) * 60.0f : t.vel;
            // A strike that came down on its mark and runs on along the floor, too tall to jump
            // (with what burns above it): the next such mark is kept further from.
            if (m.have && marked_.count(k) && std::fabs(v.x) > kStillSpeed &&
                std::fabs(v.y) < kStillSpeed && std::fabs(t.pos.y - t.size.y * 0.5f - floorY) < kOnFloor &&
                overJump(obs, t, floorY))
                runsOn_.insert(t.name);
            // The pull that bends its course.
            const eng::Vec2 pull = m.drawn >= 2 ? (v - m.lastVel) * 60.0f : eng::Vec2(0, 0);
            if (m.haveVel && glm::length(v) > 5 && glm::length(m.lastVel) > 5) {
                const eng::Vec2 to = heroMid - t.pos;
                const float turn = m.lastVel.x * v.y - m.lastVel.y * v.x;
                const float side = m.lastVel.x * to.y - m.lastVel.y * to.x;
                const float sinTurn = turn / (glm::length(v) * glm::length(m.lastVel));
                if ((turn > 0) == (side > 0)) m.turnedToHim += std::asin(std::min(1.0f, std::fabs(sinTurn)));
                else if (std::fabs(sinTurn) > kStraight) m.turnedToHim = 0;
            }
            if (auto th = thrown_.find(k); th != thrown_.end() && m.have) {
                // A thrown missile's flight, once it has moved: what its pose throws next flies so.
                PoseMemory& p = foes_[th->second.foe].poses[th->second.pose];
                p.flightKnown = true;
                p.fromX = th->second.front;
                p.drop = th->second.drop;
                p.vel = {v.x * th->second.facing, v.y};
                thrown_.erase(th);
            }
            if (aimed_.count(k)) {
                // A missile that gathered aimed along its course: how long it gathered before it
                // set off, and how fast it flew, by its look.
                if (!m.have) {
                    const float gathered = static_cast<float>(obs.tick - firstSeen_[k]) / 60.0f;
                    auto g = gathered_.find(t.name);
                    if (g == gathered_.end() || gathered < g->second) gathered_[t.name] = gathered;
                } else if (glm::length(v) > kStillSpeed) {
                    float& fastest = courseSpeed_[t.name];
                    fastest = std::max(fastest, glm::length(v));
                }
            }
            if (m.drawn == 1)
                m.fromAbove = marked_.count(k) && t.pos.y - t.size.y * 0.5f > obs.hero.pos.y + kHeroHeight &&
                              v.y < -kDescending;
            m.pull = pull;
            ++m.drawn;
            m.lastPos = t.pos;
            m.lastVel = v;
            m.have = m.haveVel = true;
            if (auto d = dropped_.find(k); d != dropped_.end() && m.drawn >= 3) {
                // Thrown down from a leap: where its course meets the floor, from the leaper.
                PoseMemory& p = foes_[d->second.foe].poses[d->second.pose];
                m.fromLeap = true;
                if (fallingCourse(m))
                    for (const EnemyView& e : obs.enemies)
                        if (keyOf(e.id) == d->second.foe)
                            p.landReach = std::max(p.landReach, std::fabs(meetsFloor(obs, t, m) - e.pos.x) +
                                                                    t.size.x * 0.5f);
                dropped_.erase(d);
            }
            missiles[k] = m;
        }
        missiles_.swap(missiles);
        // How the marks on the move move.
        std::unordered_map<uint64_t, eng::Vec2> markPos, markVel;
        for (const MarkView& m : obs.marks) {
            const uint64_t k = keyOf(m.id);
            if (!struck_.count(k)) marked_.insert(k);
            markPos[k] = m.pos;
            if (auto it = markPos_.find(k); it != markPos_.end()) markVel[k] = (m.pos - it->second) * 60.0f;
        }
        markPos_.swap(markPos);
        markVel_.swap(markVel);
        readCourses(obs);
        std::erase_if(thrown_, [&](const auto& kv) { return !missiles_.count(kv.first); });
        std::erase_if(dropped_, [&](const auto& kv) { return !missiles_.count(kv.first); });

        for (const EnemyView& e : obs.enemies) {
            FoeMemory& f = foes_[keyOf(e.id)];
            if (e.engaged && !f.engagedSince) f.engagedSince = obs.tick;
            // Its movement, from where it was drawn a tick ago.
            f.vel = f.havePos ? (e.pos - f.lastPos) * 60.0f : eng::Vec2(0, 0);
            f.lastPos = e.pos;
            f.havePos = true;
            const bool descending = e.pos.y - obs.hero.pos.y > 4 && f.vel.y < -kDescending;
            if (!descending) f.descendSince = 0;
            else if (!f.descendSince) f.descendSince = obs.tick;
            if (!e.attacking) {
                f.attackPose.clear();
                f.leaps = false;
            } else if (e.clip != f.attackPose) {
                // A chain's next pose in the air goes on with the leap it began in.
                if (f.attackPose.empty() || e.onGround) f.leaps = e.onGround;
                f.attackPose = e.clip;
            }
            // Its poses: a wait that begins after an action, and how long it lasted.
            if (e.boss) {
                if (e.waiting && !f.waiting) f.waitSince = obs.tick;
                if (e.waiting && f.waitSince && obs.tick == f.waitSince + kReactTicks) f.gait = e.clip;
                if (e.attacking && !f.attacking && f.waitSince) {
                    // A foe may wait longer for a hero at its side than for one far off: the
                    // waits are kept apart by where he stood when it acted.
                    const bool close =
                        std::fabs(e.pos.x - obs.hero.pos.x) < hints_.reach + kCloseMargin;
                    FoeMemory::Waits& bin = f.waits[f.gait];
                    std::deque<float>& waits = close ? bin.close : bin.far;
                    waits.push_back(static_cast<float>(obs.tick - f.waitSince) / 60.0f);
                    if (waits.size() > kWaitsKept) waits.pop_front();
                }
                if (!e.waiting || e.stunned || e.staggered) f.waitSince = 0;
                // A wind-up cut short announced no blow.
                if (e.stunned || e.staggered) f.glintTick = f.heraldTick = 0;
                if (e.stunned && !f.stunned) f.stunSince = obs.tick;
                if (e.rising && !f.rising) f.riseSince = obs.tick;
                f.rising = e.rising;
                const bool known = e.waiting || e.attacking || e.stunned || e.staggered || e.rising;
                if (known || !e.alive) f.busySince = 0;
                else if (!f.busySince) f.busySince = obs.tick;
                f.waiting = e.waiting;
                f.attacking = e.attacking;
                f.stunned = e.stunned;
                f.staggered = e.staggered;
            }
            if (!f.seenBefore) {
                f.quietSince = obs.tick;
                f.seenBefore = true;
            }
        }
        for (const GlintView& g : obs.glints)
            if (isFresh(g.id))
                if (const EnemyView* owner = bodyOf(obs, g.owner, g.pos)) {
                    FoeMemory& f = foes_[keyOf(owner->id)];
                    f.glintTick = f.heraldTick = obs.tick;
                    f.glintPose = f.heraldPose = owner->clip;
                    f.heraldGold = g.gold;
                    f.heraldShot = 0;
                    f.glintX = owner->pos.x;
                    f.blowPose.clear();
                    f.glinted = true;
                }
        for (const ThreatView& t : obs.threats) {
            // How far each foe's blows have been seen to reach, from its feet.
            const EnemyView* owner = t.owner.valid() ? bodyOf(obs, t.owner, t.pos) : nullptr;
            if (owner && !t.missile) {
                FoeMemory& f = foes_[keyOf(owner->id)];
                float far = std::max(std::fabs(t.pos.x + t.size.x * 0.5f - owner->pos.x),
                                     std::fabs(t.pos.x - t.size.x * 0.5f - owner->pos.x));
                float low = t.pos.y - t.size.y * 0.5f - owner->pos.y;
                float high = t.pos.y + t.size.y * 0.5f - owner->pos.y;
                if (!f.reachKnown) {
                    f.reachX = far;
                    f.reachLow = low;
                    f.reachHigh = high;
                    f.reachKnown = true;
                }
                f.reachX = std::max(f.reachX, far);
                f.reachLow = std::min(f.reachLow, low);
                f.reachHigh = std::max(f.reachHigh, high);
                // A blow that travels with its body (a rush, a leap) reaches from where the
                // wind-up was shown to as far as it goes.
                if (!f.blowPose.empty() && owner->clip == f.blowPose) {
                    PoseMemory& p = f.poses[f.blowPose];
                    p.reach = std::max({p.reach, std::fabs(t.pos.x + t.size.x * 0.5f - f.blowFromX),
                                        std::fabs(t.pos.x - t.size.x * 0.5f - f.blowFromX)});
                }
                f.quietSince = obs.tick;
                // The tempo of its wind-ups: from the glint to the blow that followed it.
                if (f.glintTick && obs.tick > f.glintTick + kTempoLongest * 60) f.glintTick = 0;
                if (isFresh(t.id) && f.glintTick) {
                    if (f.tempos.size() >= kWaitsKept) f.tempos.erase(f.tempos.begin());
                    f.tempos.push_back(static_cast<float>(obs.tick - f.glintTick) / 60.0f);
                    learnPose(obs, *owner, f, t);
                }
            }
            if (t.missile && isFresh(t.id)) {
                // Drawn by a foe in the air in an attack pose it began on the ground: what its
                // leap throws down.
                for (const EnemyView& e : obs.enemies)
                    if (e.alive && e.attacking && !e.onGround && foes_[keyOf(e.id)].leaps &&
                        glm::length(e.pos - t.pos) <= kThrowNear)
                        dropped_[keyOf(t.id)] = {keyOf(e.id), e.clip};
                // A missile drawn while a glint's blow is awaited: the throw it announced, by
                // the foe nearest to where it appears.
                const EnemyView* thrower = nullptr;
                for (const EnemyView& e : obs.enemies) {
                    const FoeMemory& f = foes_[keyOf(e.id)];
                    if (!e.alive || !f.glintTick || obs.tick > f.glintTick + kTempoLongest * 60 ||
                        glm::length(e.pos - t.pos) > kThrowNear)
                        continue;
                    if (!thrower || glm::length(e.pos - t.pos) < glm::length(thrower->pos - t.pos))
                        thrower = &e;
                }
                if (thrower) learnPose(obs, *thrower, foes_[keyOf(thrower->id)], t);
            }
            // What a stun's fall throws, and how late: the next stun is left that long.
            if (!isFresh(t.id)) continue;
            for (const EnemyView& e : obs.enemies) {
                FoeMemory& f = foes_[keyOf(e.id)];
                if (!e.stunned || !f.stunSince || std::fabs(t.pos.x - e.pos.x) > 60) continue;
                if (t.owner.valid() && t.owner != e.id) continue;
                float at = static_cast<float>(obs.tick - f.stunSince) / 60.0f + kSettleMargin;
                f.settle = std::min(kSettleMost, std::max(f.settle, at));
            }
        }

        // A hit taken early in a roll, or in a parry facing what hit him: what touched him is
        // not answered that way again once it has done so twice (one could be his timing). A
        // missile he sends back is parryable after all.
        const HeroView& h = obs.hero;
        if (h.rolling && !lastRolling_) rollSince_ = obs.tick;
        const double inRoll = (obs.tick - rollSince_) / 60.0;
        const bool earlyInRoll = (h.rolling || lastRolling_) && inRoll >= kRollSafeFrom &&
                                 inRoll <= kRollSafeTo;
        if (h.health < lastHealth_ && (earlyInRoll || h.parrying || lastParrying_)) {
            for (const ThreatView& t : obs.threats) {
                const bool touches = std::fabs(t.pos.x - h.pos.x) <= t.size.x * 0.5f + kHeroHalfWidth &&
                                     t.pos.y - t.size.y * 0.5f <= h.pos.y + kHeroHeight &&
                                     t.pos.y + t.size.y * 0.5f >= h.pos.y;
                if (!touches) continue;
                if (earlyInRoll) ++rollHits_[t.name];
                else if ((t.pos.x > h.pos.x) == h.right) ++parryFails_[t.name];
            }
        }
        if (h.parrying)
            for (const ThreatView& t : obs.threats) {
                auto it = missiles_.find(keyOf(t.id));
                if (!t.missile || it == missiles_.end() || glm::length(t.pos - h.pos) > 30) continue;
                const eng::Vec2 was = it->second.lastVel;
                const eng::Vec2 now = t.vel != eng::Vec2(0, 0) ? t.vel : was;
                if (was.x * now.x < 0) parryFails_.erase(t.name);  // sent back
            }
        lastHealth_ = h.health;
        lastRolling_ = h.rolling;
        // The skill's cool-down starts when the skill ends.
        if (lastParrying_ && !obs.hero.parrying) skillReadyAt_ = obs.time + obs.hero.skillCooldown + 0.05;
        lastParrying_ = obs.hero.parrying;
        // The roll's own cool-down (0.2 s) and a tick.
        if (obs.hero.rolling) rollReadyAt_ = obs.time + 0.22;
        // The sign of reversed controls: read after the reaction time, and so is its going.
        if (obs.hero.reversed != signShown_) {
            signShown_ = obs.hero.reversed;
            signSince_ = obs.tick;
        }
        if (reversed_ != signShown_ && obs.tick >= signSince_ + kReactTicks) reversed_ = signShown_;
    }

    // The courses of the missiles seen aimed along one: each gathering one once seen (it sets off
    // as soon as one of its look was seen to, and flies as fast as the fastest seen; while none
    // has been seen to fly, it may come at once), and each flying on along its own.
    void readCourses(const Observation& obs) {
        courses_.clear();
        const float floorY = obs.hero.onGround ? obs.hero.pos.y : obs.groundY;
        auto add = [&](uint64_t key, eng::Vec2 from, eng::Vec2 dir, eng::Vec2 size, float speed, float wait) {
            const float half = std::max(size.x, size.y) * 0.5f;
            const float lo = floorY - half - kCourseRoom, hi = floorY + kHeroHeight + half + kCourseRoom;
            // The stretch of it that passes through the height of his body.
            float sa = 0, sb = kCourseLook;
            if (std::fabs(dir.y) < 1e-4f) {
                if (from.y < lo || from.y > hi) return;
            } else {
                const float s1 = (lo - from.y) / dir.y, s2 = (hi - from.y) / dir.y;
                sa = std::max(sa, std::min(s1, s2));
                sb = std::min(sb, std::max(s1, s2));
            }
            if (sa > sb) return;
            const float xa = from.x + dir.x * sa, xb = from.x + dir.x * sb;
            const float room = kHeroHalfWidth + half + kCourseRoom;
            courses_.push_back({key, std::min(xa, xb) - room, std::max(xa, xb) + room, from.x, dir.x, sa,
                                sb, room, speed, wait});
        };
        for (const MarkView& m : obs.marks) {
            if (m.aim == eng::Vec2(0, 0) || struck_.count(keyOf(m.id)) || !reacted(obs, m.id)) continue;
            auto g = gathered_.find(m.name);
            auto v = courseSpeed_.find(m.name);
            const bool known = g != gathered_.end() && v != courseSpeed_.end();
            add(keyOf(m.id), m.pos, m.aim, m.size, known ? v->second : 0,
                known ? std::max(0.0f, g->second - static_cast<float>(age(obs, m.id))) : 0);
        }
        for (const ThreatView& t : obs.threats) {
            auto it = missiles_.find(keyOf(t.id));
            if (!t.missile || !aimed_.count(keyOf(t.id)) || !reacted(obs, t.id) || it == missiles_.end() ||
                it->second.homing() || glm::length(it->second.lastVel) < kStillSpeed)
                continue;
            const float speed = glm::length(it->second.lastVel);
            add(keyOf(t.id), t.pos, it->second.lastVel / speed, t.size, speed, 0);
        }
    }
    // s until a missile on a course it has read (any, or the one with key `only`) reaches him
    // standing with his centre at x; -1 when none will.
    float courseAt(float x, uint64_t only = 0) const {
        float first = -1;
        for (const Course& c : courses_) {
            if (only && c.key != only) continue;
            const float at = c.at(x);
            if (at >= 0 && (first < 0 || at < first)) first = at;
        }
        return first;
    }
    // Some course it has read reaches his body, anywhere from x0 to x1, within `within` s.
    bool courseOn(float x0, float x1, float within) const {
        const float lo = std::min(x0, x1), hi = std::max(x0, x1);
        for (const Course& c : courses_) {
            if (c.hi < lo || c.lo > hi) continue;
            const float at = c.at(std::clamp(c.fromX, std::max(lo, c.lo), std::min(hi, c.hi)));
            if (at >= 0 && at <= within) return true;
        }
        return false;
    }

    // The first blow or missile after a glint: how long the pose's wind-up took to it, and for
    // a missile where it was drawn (its flight is taken from its next ticks).
    void learnPose(const Observation& obs, const EnemyView& foe, FoeMemory& f, const ThreatView& t) {
        PoseMemory& p = f.poses[f.glintPose];
        if (p.tempos.size() >= kWaitsKept) p.tempos.pop_front();
        p.tempos.push_back(static_cast<float>(obs.tick - f.glintTick) / 60.0f);
        f.glintTick = 0;
        if (t.missile) f.heraldShot = obs.tick;
        p.throws = t.missile;
        p.blowName = t.name;
        f.blowPose = f.glintPose;
        f.blowFromX = f.glintX;
        if (!t.missile) return;
        const float facing = foe.right ? 1.0f : -1.0f;
        const float front = (t.pos.x - foe.pos.x) * facing + t.size.x * 0.5f;
        const float drop = t.pos.y - t.size.y * 0.5f - (obs.hero.pos.y + kHeroHeight);
        thrown_[keyOf(t.id)] = {keyOf(foe.id), f.glintPose, facing, front, drop};
    }

    // The enemy body a glint or hitbox belongs to: its owner, or for an unowned one the body
    // nearest to it.
    static const EnemyView* bodyOf(const Observation& obs, const eng::ObjectId& owner,
                                   eng::Vec2 at) {
        const EnemyView* best = nullptr;
        float bestD = 0;
        for (const EnemyView& e : obs.enemies) {
            if (owner.valid()) {
                if (e.id == owner) return &e;
                continue;
            }
            if (!e.alive) continue;
            float d = glm::length(e.pos - at);
            if (!best || d < bestD) {
                best = &e;
                bestD = d;
            }
        }
        return best;
    }

    bool reacted(const Observation& obs, const eng::ObjectId& id, uint64_t salt = 0) const {
        auto it = firstSeen_.find(keyOf(id) ^ salt);
        return it != firstSeen_.end() && obs.tick >= it->second + kReactTicks;
    }
    double age(const Observation& obs, const eng::ObjectId& id) const {
        auto it = firstSeen_.find(keyOf(id));
        return it == firstSeen_.end() ? 0 : (obs.tick - it->second) / 60.0;
    }
    FoeMemory& memory(const EnemyView& e) { return foes_[keyOf(e.id)]; }

    float answerReach(const EnemyView& foe) {
        const FoeMemory& f = memory(foe);
        float seen = f.reachKnown ? f.reachX + kReachMargin : 0;
        return std::max(hints_.foeReach, seen);
    }
    // His body is within the height its blows have been seen to span (any height while none
    // has been seen).
    bool inHeightReach(const Observation& obs, const EnemyView& foe) {
        const FoeMemory& f = memory(foe);
        if (!f.reachKnown) return true;
        const float low = foe.pos.y + f.reachLow - kReachMargin;
        const float high = foe.pos.y + f.reachHigh + kReachMargin;
        return obs.hero.pos.y + kHeroHeight >= low && obs.hero.pos.y <= high;
    }

    // What it knows of a blow or missile by the look of it (its name): one that went through a
    // roll, or through a parry, has been seen to, more than once.
    bool hitsRolling(const ThreatView& t) const {
        auto it = rollHits_.find(t.name);
        return it != rollHits_.end() && it->second >= kLearnFrom;
    }
    bool parryable(const ThreatView& t) const { return parryableName(t.name); }
    bool parryableName(const std::string& name) const {
        auto it = parryFails_.find(name);
        return it == parryFails_.end() || it->second < kLearnFrom;
    }

    bool canParry(const Observation& obs) const {
        const HeroView& h = obs.hero;
        return h.onGround && !h.locked && !h.hurt && !h.parrying && h.stamina >= kSkillStamina &&
               obs.time >= skillReadyAt_;
    }
    bool canRoll(const Observation& obs) const {
        const HeroView& h = obs.hero;
        return h.onGround && !h.locked && !h.hurt && h.stamina >= kRollStamina &&
               obs.time >= rollReadyAt_;
    }
    bool canJump(const Observation& obs) const { return obs.hero.onGround && !obs.hero.locked; }

    // Fires the key facing dir. Facing that way already, the held run key and the key go in
    // the same tick; facing away, this tick only turns him (a run key pressed in the tick the
    // other is let go is not taken yet), and the next tick's decision fires it.
    // An answer that had to turn him first is the one given on the next tick (the turn's step
    // may take him across a distance that would choose another, and back).
    bool actToward(eng::InputFrame& in, int dir, Key k) {
        // A roll into ground an armed trap watches sets it off: the other way, where that is
        // clear of one.
        if (k == Key::LeftShift && obs_ && dir != 0 &&
            tripsOn(*obs_, hero_->pos.x, hero_->pos.x + dir * kRollLength) &&
            !tripsOn(*obs_, hero_->pos.x, hero_->pos.x - dir * kRollLength))
            dir = -dir;
        // Nor onto the course of an aimed missile that comes before the roll is done.
        if (k == Key::LeftShift && dir != 0 && hero_ &&
            courseOn(hero_->pos.x + dir * 8, hero_->pos.x + dir * kRollLength, kRollTime) &&
            !courseOn(hero_->pos.x - dir * 8, hero_->pos.x - dir * kRollLength, kRollTime))
            dir = -dir;
        holdRun(in, dir);
        if (hero_ && dir != 0 && hero_->right != (dir > 0)) {
            turnedFor_ = {k, dir, hero_ ? tick_ : 0};
            return false;
        }
        // The shield blocks only while its key is held: held through the blow it went up for.
        if (k == Key::L && hero_ && hero_->weapon == game::weapon_id::kShield) {
            in.press(k);
            blockUntil_ = tick_ + kBlockHoldTicks;
            return true;
        }
        taps_.tap(in, k);
        return true;
    }
    // The answer a turn was made for last tick, if it still can be given.
    bool finishTurn(const Observation& obs, eng::InputFrame& in) {
        const Turned t = turnedFor_;
        turnedFor_ = {};
        if (t.key == Key::None || t.tick + 1 != obs.tick) return false;
        if ((t.key == Key::LeftShift && !canRoll(obs)) || (t.key == Key::L && !canParry(obs)))
            return false;
        return actToward(in, t.dir, t.key);
    }
    void rollFrom(const Observation& obs, eng::InputFrame& in, int fromDir) {
        const HeroView& h = obs.hero;
        int away = -fromDir;
        // Cornered: roll through instead.
        if ((away < 0 && h.pos.x - obs.arenaLeft < kWallMargin * 2) ||
            (away > 0 && obs.arenaRight - h.pos.x < kWallMargin * 2))
            away = fromDir;
        actToward(in, away, Key::LeftShift);
    }

    // --- defence --------------------------------------------------------------------------
    bool defend(const Observation& obs, eng::InputFrame& in) {
        const HeroView& h = obs.hero;
        if (h.parrying || h.rolling) {
            // Hold still in the skill (a held run key would only turn him); let the roll run.
            if (h.parrying) holdRun(in, 0);
            // Whatever glint was awaited has had its answer.
            for (auto& [k, f] : foes_) f.heraldTick = 0;
            return true;
        }
        if (finishTurn(obs, in)) return true;
        if (strikePrey(obs, in)) return true;
        if (missiles(obs, in)) return true;
        if (hazards(obs, in)) return true;
        // The bodies near him, nearest first: the first that needs an answer gets it.
        std::vector<const EnemyView*> near;
        for (const EnemyView& e : obs.enemies)
            if (e.alive) near.push_back(&e);
        std::sort(near.begin(), near.end(), [&](const EnemyView* a, const EnemyView* b) {
            return glm::length(a->pos - h.pos) < glm::length(b->pos - h.pos);
        });
        for (size_t i = 0; i < near.size(); ++i)
            if (answerBody(obs, *near[i], i == 0, in)) return true;
        return strayBlow(obs, in);
    }

    // A small creature that the quest asks for and one blow kills, in the blade's reach or
    // coming into it by the time the blow lands: struck rather than dodged, unless a body's
    // wind-up close by needs the answer first.
    bool strikePrey(const Observation& obs, eng::InputFrame& in) {
        const HeroView& h = obs.hero;
        if (!hints_.huntPrey || !h.onGround || h.locked || h.hurt || h.attacking ||
            obs.tick < nextSwing_)
            return false;
        for (const EnemyView& e : obs.enemies)
            if (e.alive && e.attacking && std::fabs(e.pos.x - h.pos.x) < answerReach(e)) return false;
        const float blade = reach(obs) - hints_.reach + kPreyReach;
        const ThreatView* prey = nullptr;
        float nearest = 0;
        for (const ThreatView& t : obs.threats) {
            if (!t.prey || !reacted(obs, t.id)) continue;
            if (t.pos.y - t.size.y * 0.5f > h.pos.y + kHeroHeight * 0.5f || t.pos.y + t.size.y * 0.5f < h.pos.y)
                continue;
            const float dx = t.pos.x - h.pos.x;
            const float gap = std::fabs(dx) - t.size.x * 0.5f;
            const auto it = missiles_.find(keyOf(t.id));
            const float vx = it != missiles_.end() ? it->second.lastVel.x : 0;
            const float closing = (dx > 0 ? -vx : vx);
            const float atBlow = gap - closing * kSwingLands;
            if (atBlow > blade || atBlow < kPreyClose) continue;
            if (!prey || gap < nearest) {
                prey = &t;
                nearest = gap;
            }
        }
        if (!prey) return false;
        if (actToward(in, prey->pos.x > h.pos.x ? 1 : -1, Key::K)) nextSwing_ = obs.tick + 18;
        return true;
    }

    // What a leap throws down, falling steeper than level: it comes down on the floor rather
    // than flies at him, and where is read from its course as drawn (bent by any pull).
    static bool fallingCourse(const MissileMemory& m) {
        if (m.homing() || m.drawn < 3) return false;
        return m.fromLeap && m.lastVel.y < -std::fabs(m.lastVel.x);
    }
    // What comes down on him and is stepped from: a leap's throw, or any missile that hung over
    // his head and was set off down at him (a volley of shards loosed one after another at
    // where he stands, a rain of arrows): each is aimed once, so a step out of its line clears
    // it, where a roll through the first leaves him standing under the next.
    bool comesDown(const ThreatView& t, const MissileMemory& m) const {
        if (fallingCourse(m)) return true;
        if (hints_.parryMissiles && parryable(t)) return false;  // met on the blade instead
        return m.fromAbove && !m.homing() && m.drawn >= 3 && m.lastVel.y < -kDescending;
    }
    // s from now at which a missile on its course as drawn (its velocity, bent by its pull)
    // first touches him, running from x that way (dir) for `dist` units and standing there;
    // -1 when it does not within kFallLook or goes into the floor first. `room`: units kept
    // clear past his body.
    float touchesAt(const Observation& obs, const ThreatView& t, const MissileMemory& m, float x,
                    int dir = 0, float dist = 0, float room = 0) const {
        const HeroView& h = obs.hero;
        const float floorY = std::min(h.pos.y, obs.groundY);
        const eng::Vec2 half = t.size * 0.5f;
        constexpr float dt = 1.0f / 60.0f;
        eng::Vec2 p = t.pos, v = m.lastVel;
        for (int i = 1; i <= static_cast<int>(kFallLook * 60); ++i) {
            v += m.pull * dt;
            p += v * dt;
            if (p.y + half.y < floorY) return -1;
            const float at = x + static_cast<float>(dir) * std::min(dist, kRunSpeed * i * dt);
            if (std::fabs(p.x - at) <= half.x + kHeroHalfWidth + room &&
                p.y - half.y <= h.pos.y + kHeroHeight && p.y + half.y >= h.pos.y)
                return i * dt;
        }
        return -1;
    }
    // Where a missile on its course as drawn comes down to the floor he stands on.
    float meetsFloor(const Observation& obs, const ThreatView& t, const MissileMemory& m) const {
        const float floorY = std::min(obs.hero.pos.y, obs.groundY);
        constexpr float dt = 1.0f / 60.0f;
        eng::Vec2 p = t.pos, v = m.lastVel;
        for (int i = 1; i <= static_cast<int>(kFallLook * 60) && p.y - t.size.y * 0.5f > floorY; ++i) {
            v += m.pull * dt;
            p += v * dt;
        }
        return p.x;
    }
    // Some falling missile seen will come down on him standing with his centre at x.
    bool underFall(const Observation& obs, float x) const {
        for (const ThreatView& t : obs.threats) {
            if (!t.missile || !reacted(obs, t.id)) continue;
            auto it = missiles_.find(keyOf(t.id));
            if (it != missiles_.end() && fallingCourse(it->second) &&
                touchesAt(obs, t, it->second, x) >= 0)
                return true;
        }
        return false;
    }

    // Missiles coming down on him (a ball's arc, a fan dropped from above): as a person
    // watches their arcs, out from under where they come down to the nearest ground that none
    // of them will reach, if he can run there first; else a roll as the first comes down.
    bool fallingMissiles(const Observation& obs, eng::InputFrame& in) {
        const HeroView& h = obs.hero;
        std::vector<std::pair<const ThreatView*, const MissileMemory*>> falling;
        float first = -1, firstX = 0, firstVx = 0;
        for (const ThreatView& t : obs.threats) {
            if (!t.missile || !reacted(obs, t.id)) continue;
            auto it = missiles_.find(keyOf(t.id));
            if (it == missiles_.end() || !comesDown(t, it->second)) continue;
            falling.emplace_back(&t, &it->second);
            const float at = touchesAt(obs, t, it->second, h.pos.x);
            if (at >= 0 && (first < 0 || at < first)) {
                first = at;
                firstX = t.pos.x + it->second.lastVel.x * at;
                firstVx = it->second.lastVel.x + it->second.pull.x * at;
            }
        }
        if (first < 0) return false;
        // The shortest run that none of them meets on the way or where it ends.
        const float most = std::max(0.0f, first - kStepSpare) * kRunSpeed;
        int dir = 0;
        for (float dist = 2; dist <= most && dir == 0; dist += 2)
            for (int d : {firstX > h.pos.x ? -1 : 1, firstX > h.pos.x ? 1 : -1}) {
                const float to = h.pos.x + d * dist;
                if (to < obs.arenaLeft + kHeroHalfWidth || to > obs.arenaRight - kHeroHalfWidth)
                    continue;
                bool met = false;
                for (auto [t, m] : falling)
                    met = met || touchesAt(obs, *t, *m, h.pos.x, d, dist + kStepClear, kStepClear) >= 0;
                if (!met) {
                    dir = d;
                    break;
                }
            }
        if (dir != 0 && !h.locked) {
            holdRun(in, dir);
            lastRun_ = dir;
            return true;
        }
        // No way out in time: a roll as it comes down, through one that flies faster than
        // he runs, else away from where it comes down.
        if (first > kFallRollLead) return false;
        const int from = firstX > h.pos.x ? 1 : -1;
        if (canRoll(obs)) {
            const float vx = firstVx;
            const bool cornered = (-from < 0 && h.pos.x - obs.arenaLeft < kWallMargin * 2) ||
                                  (-from > 0 && obs.arenaRight - h.pos.x < kWallMargin * 2);
            const int way = std::fabs(vx) > kRunSpeed ? (vx > 0 ? -1 : 1) : cornered ? from : -from;
            actToward(in, way, Key::LeftShift);
            return true;
        }
        holdRun(in, -from);
        return true;
    }

    // Missiles first: they come from anywhere.
    bool missiles(const Observation& obs, eng::InputFrame& in) {
        const HeroView& h = obs.hero;
        const eng::Vec2 heroMid = h.pos + eng::Vec2(0, kHeroHeight * 0.5f);
        if (fallingMissiles(obs, in)) return true;
        for (const ThreatView& t0 : obs.threats) {
            if (!t0.missile || !reacted(obs, t0.id)) continue;
            ThreatView t = t0;
            const MissileMemory& mm = missiles_[keyOf(t.id)];
            if (fallingCourse(mm) || comesDown(t0, mm)) continue;  // answered above
            // One flying on along the course it was aimed on, which misses him: let it pass.
            if (aimed_.count(keyOf(t.id)) && !mm.homing() && courseAt(h.pos.x, keyOf(t.id)) < 0) continue;
            t.vel = mm.lastVel;
            float dx = t.pos.x - h.pos.x;
            float dy = t.pos.y - heroMid.y;
            int dir = dx > 0 ? 1 : -1;
            if (mm.homing()) {
                // It steers at him: no side step outruns it. Through it as it arrives, over it
                // when it hurts a rolling hero, or back at it on the blade.
                const eng::Vec2 to = heroMid - t.pos;
                const float dist = glm::length(to);
                const float closing = dist > 0 ? glm::dot(t.vel, to) / dist : 0;
                if (closing < 1) continue;
                const float radius = std::max(t.size.x, t.size.y) * 0.5f + kHeroHalfWidth;
                const float arrive = std::max(0.0f, dist - radius) / closing;
                if (hints_.parryMissiles && parryable(t) && arrive <= kParryLead && canParry(obs)) {
                    actToward(in, dir, Key::L);
                    return true;
                }
                if (arrive > kDodgeLead) continue;
                if (!hitsRolling(t) && canRoll(obs)) {
                    actToward(in, dir, Key::LeftShift);
                    return true;
                }
                if (parryable(t) && canParry(obs)) {
                    actToward(in, dir, Key::L);
                    return true;
                }
                if (canJump(obs)) {
                    taps_.tap(in, Key::Space);
                    return true;
                }
                continue;
            }
            float reachX = std::fabs(dx) - t.size.x * 0.5f - 3;
            bool coming = std::fabs(t.vel.x) > 1 && (dx > 0) == (t.vel.x < 0);
            bool falling = t.vel.y < -1 && std::fabs(dx) < t.size.x * 0.5f + 8 && dy > 0;
            if (coming) {
                float arrive = std::max(0.0f, reachX) / std::fabs(t.vel.x);
                // Too high to touch him on its way (it flies over): let it pass.
                float yAtArrival = dy + t.vel.y * arrive;
                if (std::fabs(yAtArrival) > t.size.y * 0.5f + 14) continue;
                if (hints_.parryMissiles && parryable(t) && arrive <= kParryLead && canParry(obs)) {
                    actToward(in, dir, Key::L);
                    return true;
                }
                if (arrive <= kDodgeLead) {
                    if (hitsRolling(t) || !canRoll(obs)) {
                        if (canJump(obs)) {
                            taps_.tap(in, Key::Space);
                            return true;
                        }
                    } else {
                        // Through it: the roll's first part cannot be hit.
                        actToward(in, dir, Key::LeftShift);
                        return true;
                    }
                }
            } else if (falling) {
                float arrive = dy / std::max(1.0f, -t.vel.y);
                if (arrive <= 0.6f) {
                    int away = -dir;
                    if (canRoll(obs) && !hitsRolling(t)) actToward(in, away, Key::LeftShift);
                    else holdRun(in, away);
                    return true;
                }
            }
        }
        return false;
    }

    // Going from x0 to x1 his body would enter ground an armed trap watches (one he stands in
    // already has seen him come in). Where the foe stands beyond it, the way to the foe goes
    // through it: that one it crosses.
    bool tripsOn(const Observation& obs, float x0, float x1) const {
        const float lo = std::min(x0, x1) - kHeroHalfWidth, hi = std::max(x0, x1) + kHeroHalfWidth;
        const EnemyView* foe = bandFoe(obs);
        for (const BoxView& b : obs.tripwires) {
            const bool inside = x0 + kHeroHalfWidth >= b.min.x && x0 - kHeroHalfWidth <= b.max.x;
            const float mid = (b.min.x + b.max.x) * 0.5f;
            const bool foeBeyond = foe && (foe->pos.x > mid) != (x0 > mid);
            if (!inside && !foeBeyond && hi >= b.min.x && lo <= b.max.x &&
                b.min.y <= obs.hero.pos.y + kHeroHeight && b.max.y >= obs.hero.pos.y)
                return true;
        }
        return false;
    }

    // Ground that hurts or will: a fresh mark where something will strike, or a hazard that
    // burns where it stands. x is where his centre would be.
    bool covered(const Observation& obs, float x) const {
        const HeroView& h = obs.hero;
        // On the course of an aimed missile that comes soon.
        if (const float at = courseAt(x); at >= 0 && at <= kCourseLeave) return true;
        for (const MarkView& m : obs.marks)
            if (!m.travels && !runsAlongFloor(obs, m) && !struck_.count(keyOf(m.id)) && reacted(obs, m.id) &&
                std::fabs(x - m.pos.x) <= m.size.x * 0.5f + kHeroHalfWidth + 0.5f + runOn(m))
                return true;
        for (const ThreatView& t : obs.threats)
            if (standing(obs, t) && t.pos.y - t.size.y * 0.5f <= h.pos.y + kHeroHeight &&
                t.pos.y + t.size.y * 0.5f >= h.pos.y &&
                std::fabs(x - t.pos.x) <= t.size.x * 0.5f + kHeroHalfWidth + 0.5f)
                return true;
        return false;
    }
    // What burns where this threat is stands higher over the floor than a jump clears.
    static bool overJump(const Observation& obs, const ThreatView& t, float floorY) {
        float top = t.pos.y + t.size.y * 0.5f;
        for (const ThreatView& o : obs.threats)
            if (std::fabs(o.pos.x - t.pos.x) < (o.size.x + t.size.x) * 0.5f)
                top = std::max(top, o.pos.y + o.size.y * 0.5f);
        return top - floorY > kJumpRise;
    }
    // The room more it keeps from a mark whose strike runs on.
    float runOn(const MarkView& m) const { return runsOn_.count(m.name) ? kRunOnClear : 0; }
    // A hazard that has stood still where it is since it was seen.
    bool standing(const Observation& obs, const ThreatView& t) const {
        if (!t.missile || !reacted(obs, t.id)) return false;
        if (t.prey && hints_.huntPrey) return false;  // a creature sitting between hops: struck
        auto it = missiles_.find(keyOf(t.id));
        return it != missiles_.end() && glm::length(it->second.lastVel) < kStillSpeed;
    }

    // A mark that runs along his floor (a beast not yet biting): it comes at him, and is met
    // like a missile gathering to fly along the ground, over it.
    bool runsAlongFloor(const Observation& obs, const MarkView& m) const {
        auto was = markVel_.find(keyOf(m.id));
        if (was == markVel_.end()) return false;
        const float floorY = obs.hero.onGround ? obs.hero.pos.y : obs.groundY;
        return std::fabs(was->second.x) > kStillSpeed && std::fabs(was->second.y) < kStillSpeed &&
               std::fabs(m.pos.y - m.size.y * 0.5f - floorY) < kOnFloor * 2;
    }

    // Marks where something will strike, and standing hazards. A missile gathering beside him
    // flies off along the ground: up before it goes. Marked or burning ground: off it, to the
    // nearest ground that nothing covers.
    bool hazards(const Observation& obs, eng::InputFrame& in) {
        const HeroView& h = obs.hero;
        bool nearMark = false;
        auto close = [&](const MarkView& m) {
            return std::fabs(h.pos.x - m.pos.x) <=
                   m.size.x * 0.5f + kHeroHalfWidth + 1 + kMarkClear + runOn(m);
        };
        for (const MarkView& m : obs.marks) {
            if (struck_.count(keyOf(m.id)) || !reacted(obs, m.id) || !close(m)) continue;
            if (m.aim != eng::Vec2(0, 0)) continue;  // flies along its course: off that (covered)
            if (m.travels || runsAlongFloor(obs, m)) {
                // One gathering high over his head flies at him from there, not along the
                // floor: a jump only takes him up into it.
                if (m.pos.y - m.size.y * 0.5f - h.pos.y > kJumpRise + kHeroHeight) continue;
                // One already running on past him is left to go.
                auto was = markVel_.find(keyOf(m.id));
                const float vx = was == markVel_.end() ? 0 : was->second.x;
                if (std::fabs(vx) > kStillSpeed && (vx > 0) == (m.pos.x > h.pos.x)) continue;
                if (canJump(obs)) {
                    taps_.tap(in, Key::Space);
                    return true;
                }
                continue;
            }
            nearMark = true;
        }
        // Off the ground a mark covers, it stands until the mark has struck; beside a hazard
        // that stays, it goes about the fight, never stepping onto it (see run).
        if (!covered(obs, h.pos.x)) {
            if (!nearMark) return false;
            holdRun(in, 0);
            return true;
        }
        int dir = 0;
        float step = 1;
        for (; step < 80 && dir == 0; step += 1) {
            if (h.pos.x + step < obs.arenaRight - kWallMargin && !covered(obs, h.pos.x + step))
                dir = 1;
            else if (h.pos.x - step > obs.arenaLeft + kWallMargin && !covered(obs, h.pos.x - step))
                dir = -1;
        }
        // A body he stands against on his floor stops his run that way: off a missile's course,
        // through it in a roll.
        for (const EnemyView& e : obs.enemies)
            if (dir != 0 && courseAt(h.pos.x) >= 0 && e.alive && e.bar && !e.turret && e.onGround &&
                std::fabs(e.pos.y - h.pos.y) < kOnFloor * 2 && (e.pos.x > h.pos.x) == (dir > 0) &&
                std::fabs(e.pos.x - h.pos.x) <= kBodyGap && canRoll(obs)) {
                actToward(in, dir, Key::LeftShift);
                return true;
            }
        // The clear ground lies beyond a stunned body sat on his floor (he is caught between it
        // and a wall): no run passes it, a roll goes through.
        if (dir != 0 && step <= kRollLength && bodyOnTheWay(obs, h.pos.x + dir * step) &&
            !clearBefore(obs, -dir) && canRoll(obs)) {
            actToward(in, dir, Key::LeftShift);
            return true;
        }
        holdRun(in, dir);
        return true;
    }
    // Some ground that nothing covers lies that way before the wall.
    bool clearBefore(const Observation& obs, int dir) const {
        const float x0 = obs.hero.pos.x;
        for (float x = x0; x > obs.arenaLeft + kWallMargin && x < obs.arenaRight - kWallMargin;
             x += static_cast<float>(dir))
            if (!covered(obs, x)) return true;
        return false;
    }
    // A stunned body on his floor sits between his centre and x.
    static bool bodyOnTheWay(const Observation& obs, float x) {
        const HeroView& h = obs.hero;
        for (const EnemyView& e : obs.enemies)
            if (e.alive && e.stunned && e.onGround && std::fabs(e.pos.y - h.pos.y) < kOnFloor * 2 &&
                (e.pos.x - h.pos.x) * (x - e.pos.x) > 0)
                return true;
        return false;
    }

    // The answer to one body's wind-up or blow. `nearest`: glints that name no body are its.
    bool answerBody(const Observation& obs, const EnemyView& foe, bool nearest,
                    eng::InputFrame& in) {
        const HeroView& h = obs.hero;
        FoeMemory& mem = memory(foe);
        float dx = foe.pos.x - h.pos.x;
        int toFoe = dx > 0 ? 1 : -1;
        // The distance inside which its blows are answered: what the arena says of the foe, or
        // what its hitboxes have been seen to reach, whichever is more.
        // A wind-up it has seen before reaches as far as its blow went then.
        const PoseMemory* known = mem.pose(foe.clip);
        const float answer = std::max(answerReach(foe), known ? known->reach + kReachMargin : 0);
        if (std::fabs(dx) > std::max(kMeleeWatch, answer + kWatchPast)) return false;

        // A wind-up: its glint tells whether the blow can be parried.
        bool glint = false, gold = true;
        eng::ObjectId glintId;
        for (const GlintView& g : obs.glints) {
            if (g.owner.valid() ? g.owner != foe.id : !nearest) continue;
            glint = true;
            gold = gold && g.gold;
            if (!glintId.valid() || reacted(obs, g.id)) glintId = g.id;
        }
        double glintAge = glint ? age(obs, glintId) : 0;
        // A shot along the floor, by a foe standing on it, whose glint went out a moment before
        // it was loosed, from so near that it is on him before he could answer it as a missile:
        // while the foe holds the pose it glinted in, the shot is awaited as if the glint still
        // shone, until it has had the time to reach him or been in view long enough to be
        // answered as a missile.
        bool remembered = false;
        if (!glint && mem.heraldTick && foe.attacking && foe.onGround && foe.clip == mem.heraldPose &&
            known && known->throws && known->flightKnown &&
            std::fabs(known->vel.x) >= std::fabs(known->vel.y) &&
            known->reaches(dx) - known->tempo() < kReact + kDodgeLead &&
            (!mem.heraldShot || obs.tick < mem.heraldShot + kReactTicks)) {
            const double since = static_cast<double>(obs.tick - mem.heraldTick) / 60.0;
            if (since <= known->reaches(dx) + kRollBefore) {
                remembered = glint = true;
                gold = mem.heraldGold;
                glintAge = since;
            }
        }

        // A leap whose landing it has seen throw things down about the leaper: out of their
        // spread while the leaper is in the air (no parry keeps them all off).
        const float height = foe.pos.y - h.pos.y;
        if (!foe.onGround && foe.attacking && mem.leaps && known && known->landReach > 0 &&
            reacted(obs, foe.id, windupSalt(foe))) {
            const float land = mem.descendSince ? dx + mem.vel.x * std::max(0.0f, height) / -mem.vel.y : dx;
            const float spread = known->landReach + kHeroHalfWidth + kStepClear;
            const int away = land > 0 ? -1 : 1;
            const bool room = away < 0 ? h.pos.x - obs.arenaLeft > kWallMargin
                                       : obs.arenaRight - h.pos.x > kWallMargin;
            if (std::fabs(land) < spread && room) {
                holdRun(in, away);
                return true;
            }
            if (std::fabs(land) < spread + kMarkClear) {
                holdRun(in, 0);
                return true;
            }
        }
        if (mem.descendSince && obs.tick >= mem.descendSince + kReactTicks &&
            std::fabs(dx) < answer) {
            float arrive = (height - 4) / -mem.vel.y;
            float land = foe.pos.x + mem.vel.x * arrive - h.pos.x;
            // Landing on him: under it and out the far side, or out from under it.
            if (std::fabs(land) < kUnderFoe && arrive <= kDodgeLead + 0.1f && canRoll(obs)) {
                if (hints_.rollThrough) actToward(in, toFoe, Key::LeftShift);
                else rollFrom(obs, in, toFoe);
                return true;
            }
            // A blow that comes down with it, announced by a gold glint: met on the blade.
            if (glint && gold && std::fabs(land) >= kBladeFirst && arrive <= kParryLead &&
                canParry(obs)) {
                actToward(in, toFoe, Key::L);
                return true;
            }
            holdRun(in, land > 0 ? -1 : 1);
            return true;
        }
        if (!inHeightReach(obs, foe)) return false;  // above or below all it has swung at
        // A live hitbox of the foe near him (one that came on without warning).
        const ThreatView* blow = nullptr;
        for (const ThreatView& t : obs.threats)
            if (!t.missile && t.owner == foe.id &&
                std::fabs(t.pos.x - h.pos.x) < t.size.x * 0.5f + kReachMargin + 4)
                blow = &t;
        if (blow) gold = gold && parryable(*blow);
        // An enemy whose blows are announced is answered at the announcement; one that shows
        // none, at its attack pose.
        bool windup = glint || (foe.attacking && !mem.glinted);
        if (!windup && !blow) return false;
        if (std::fabs(dx) > answer && !blow) return false;  // out of its reach for now
        // Seen once the wind-up (its attack pose, or its glint) has been in view for the
        // reaction time; until then it goes on as it was.
        bool seen = (glint && (remembered ? glintAge >= kReact : reacted(obs, glintId))) ||
                    (foe.attacking && reacted(obs, foe.id, windupSalt(foe))) ||
                    (blow && reacted(obs, blow->id));
        if (!seen) return false;
        // A wind-up it has seen before throws what it threw then: a gold glint over a missile
        // that went through the blade is rolled from.
        const PoseMemory* pose = glint ? mem.pose(foe.clip) : nullptr;
        if (pose && pose->stands() && !blow) return false;
        if (pose && pose->throws && !parryableName(pose->blowName)) gold = false;
        // Up close a blow that comes on lands on his body as soon as on his blade (and the body
        // is heard first), so there the parry is no answer: it parries from the blade's reach
        // only, and rolls otherwise.
        const bool parry = gold && canParry(obs) && std::fabs(dx) >= kBladeFirst;
        // A wind-up whose blow it knows (this pose's, or the one tempo all its wind-ups have
        // kept) is answered just before that blow reaches him, so the parry's blade or the
        // roll's safe part covers the blow rather than the wind-up.
        if (!blow && glint) {
            const float reaches = pose ? pose->reaches(dx) : mem.tempo();
            if (reaches > 0 && glintAge < reaches - (parry ? kParryBefore : kRollBefore)) {
                holdRun(in, 0);
                return true;
            }
        }
        if (parry) {
            actToward(in, toFoe, Key::L);
            return true;
        }
        if (canRoll(obs) && !(blow && hitsRolling(*blow))) {
            // A foe whose blows sweep on far ahead of him is safest behind: through him. A
            // missile flies faster than a roll: through it too.
            if (hints_.rollThrough || (pose && pose->throws)) {
                // Right at him (pushed into him), "through" has no side: toward open ground.
                int through = toFoe;
                if (std::fabs(dx) < kUnderFoe)
                    through = h.pos.x - obs.arenaLeft < obs.arenaRight - h.pos.x ? 1 : -1;
                actToward(in, through, Key::LeftShift);
            } else {
                rollFrom(obs, in, toFoe);
            }
            return true;
        }
        if (canJump(obs) && blow && hitsRolling(*blow)) {
            taps_.tap(in, Key::Space);
            return true;
        }
        holdRun(in, -toFoe);
        return true;
    }

    // A live hitbox close to him whose body is none of the bodies in view (a part that moves
    // on its own): out of its way.
    bool strayBlow(const Observation& obs, eng::InputFrame& in) {
        const HeroView& h = obs.hero;
        for (const ThreatView& t : obs.threats) {
            if (t.missile || bodyOf(obs, t.owner, t.pos) || !reacted(obs, t.id)) continue;
            if (std::fabs(t.pos.x - h.pos.x) > t.size.x * 0.5f + kReachMargin + 4) continue;
            if (t.pos.y - t.size.y * 0.5f > h.pos.y + kHeroHeight + 4) continue;
            int from = t.pos.x > h.pos.x ? 1 : -1;
            if (!hitsRolling(t) && canRoll(obs)) rollFrom(obs, in, from);
            else if (canJump(obs)) taps_.tap(in, Key::Space);
            else holdRun(in, -from);
            return true;
        }
        return false;
    }

    // --- healing --------------------------------------------------------------------------
    bool heal(const Observation& obs, eng::InputFrame& in) {
        const HeroView& h = obs.hero;
        if (h.health >= h.maxHealth * kHealBelow || h.healSlot == 0) {
            lowSince_ = 0;
            return false;
        }
        if (!lowSince_) lowSince_ = obs.tick;
        if (!h.onGround || h.locked || h.usingItem || h.hurt) return false;
        // Nothing that hurts near him; or, once he has waited for that a while, no missile whose
        // course it has watched coming at him (one that steers at him always is), nor one seen
        // aimed along a course that comes at him before the drink is down.
        const bool waited = obs.tick >= lowSince_ + kHealWait * 60;
        for (const ThreatView& t : obs.threats) {
            if (glm::length(t.pos - h.pos) >= kThreatNear) continue;
            if (!waited) return false;
            const uint64_t k = keyOf(t.id);
            auto m = missiles_.find(k);
            if (!t.missile || !reacted(obs, t.id) || m == missiles_.end() || m->second.drawn < 3 ||
                m->second.homing())
                return false;
            if (!aimed_.count(k)) {
                if (touchesAt(obs, t, m->second, h.pos.x) >= 0) return false;
            } else if (const float at = courseAt(h.pos.x, k); at >= 0 && at <= kHealTime) {
                return false;
            }
        }
        if (const float at = courseAt(h.pos.x); waited && at >= 0 && at <= kHealTime) return false;
        for (const EnemyView& e : obs.enemies)
            if (e.alive && (e.attacking || e.running) && std::fabs(e.pos.x - h.pos.x) < kThreatNear)
                return false;
        holdRun(in, 0);
        taps_.tap(in, static_cast<Key>(static_cast<int>(Key::Num0) + h.healSlot));
        return true;
    }

    // --- punishing ------------------------------------------------------------------------
    // s of a foe's wait still to come, by its usual wait; 0 while not waiting or unknown.
    float waitLeft(const Observation& obs, const EnemyView& e) {
        const FoeMemory& f = memory(e);
        if (!e.waiting || !f.waitSince) return 0;
        return f.usualWait() - static_cast<float>(obs.tick - f.waitSince) / 60.0f;
    }
    // A body with a bar that can be struck now: stunned, or waiting with time to spare, or
    // (a body without the loop) nothing of it has hurt for a while. A body showing a pose of
    // its own (a stage change, rising from a fall) is left alone.
    bool open(const Observation& obs, const EnemyView& e) {
        if (!e.alive || !e.bar || e.attacking) return false;
        const FoeMemory& f = memory(e);
        if (!e.boss) {
            bool glint = false;
            for (const GlintView& g : obs.glints) glint = glint || g.owner == e.id;
            return !glint && obs.tick >= f.quietSince + 3 * kReactTicks;
        }
        if (e.changing) return false;
        if (e.rising) return obs.tick >= f.riseSince + kReactTicks;
        if (e.stunned) return obs.tick >= f.stunSince + kReactTicks;
        if (!e.waiting || e.staggered || !f.waitSince) return false;
        return obs.tick >= f.waitSince + kReactTicks && waitLeft(obs, e) > kSafeWait;
    }

    bool punish(const Observation& obs, eng::InputFrame& in) {
        const HeroView& h = obs.hero;
        // The target: the nearest body open to blows, a stunned one first.
        const EnemyView* foe = nullptr;
        const EnemyView* first = nullptr;
        for (const EnemyView& e : obs.enemies)
            if (e.alive && newest(obs, e)) first = &e;
        for (const EnemyView& e : obs.enemies) {
            if (!open(obs, e) || (first && &e != first)) continue;
            auto rank = [&](const EnemyView& x) {
                return glm::length(x.pos - h.pos) - (x.stunned ? 1000.0f : 0.0f);
            };
            if (!foe || rank(e) < rank(*foe)) foe = &e;
        }
        if (!foe) {
            target_ = {};
            return false;
        }
        FoeMemory& mem = memory(*foe);
        // A new opening: another target, after an attack, or when a stun begins.
        if (foe->id != target_ || (foe->stunned && mem.stunSince != targetStun_) ||
            (!foe->stunned && mem.waitSince != targetWait_)) {
            blows_ = 0;
            target_ = foe->id;
            targetStun_ = mem.stunSince;
            targetWait_ = mem.waitSince;
        }
        float dx = foe->pos.x - h.pos.x;
        const int toFoe = dx > 0 ? 1 : -1;
        // His fall into the stun may still throw something before him: wait for it to
        // settle (as long as stuns were seen to throw things), under his guard if already
        // there, else out past it; out past it too once what it threw reached him under it.
        const double stunAge = foe->stunned ? (obs.tick - mem.stunSince) / 60.0 : 0;
        if (foe->stunned && stunAge < mem.settle) {
            const bool inFront = (dx < 0) == foe->right;
            // Where his answer to a blow goes ahead of him, his back is the place to strike
            // from: through him while his fall is still to come.
            if (hints_.stunFromBehind && inFront && std::fabs(dx) < hints_.reach + 8 &&
                canRoll(obs) && stunAge >= kReact && stunAge < mem.settle * 0.5) {
                actToward(in, toFoe, Key::LeftShift);
                return true;
            }
            if (h.hurt && std::fabs(dx) < hints_.reach + 8) mem.settleHurts = true;
            if (std::fabs(dx) < hints_.reach + 8 && !mem.settleHurts) holdRun(in, 0);
            else holdRun(in, std::fabs(dx) < hints_.bandMax ? -toFoe : 0);
            return true;
        }
        // A stun settled with his face to him, and his own stamina near full: round to the
        // foe's back through him, once a stun, onto open floor while nothing else hurts near,
        // and the opening blow lands from behind.
        if (foe->stunned && blows_ == 0 && behindStun_ != mem.stunSince &&
            (dx < 0) == foe->right && std::fabs(dx) < hints_.reach + 8 &&
            h.stamina >= h.maxStamina * kBehindRefill && quietAround(obs, foe->id) &&
            openBehind(obs, *foe, toFoe)) {
            if (h.stamina >= h.maxStamina * kBehindStamina && canRoll(obs)) {
                behindStun_ = mem.stunSince;
                actToward(in, toFoe, Key::LeftShift);
                return true;
            }
            // The blow that brought the stun spent some: early in a stun there is time to let
            // the bar fill again before rolling round.
            if (stunAge < kSettleMost) {
                holdRun(in, 0);
                return true;
            }
        }
        // A long wait leaves room for a third blow; a stun, or a wait long enough for the held
        // swing, is opened with a strong one (the first blow of a stun ends it, so it should be
        // the heaviest).
        const float left = waitLeft(obs, *foe);
        int maxBlows = foe->stunned || !foe->boss ? 3 : left > kLongWait ? 3 : 2;
        if (blows_ >= maxBlows || h.stamina < 15) return false;
        if (!h.onGround) {
            // In a jump to a foe above: the blow as it comes into reach.
            if (!h.locked && !h.attacking && reachable(obs, *foe) && actToward(in, toFoe, Key::K))
                ++blows_;
            return true;
        }
        if (!reachable(obs, *foe)) return approach(obs, *foe, in);
        if (hints_.parryMissiles && !foe->stunned && missileDue(obs)) {
            holdRun(in, 0);
            return true;
        }
        if (!h.locked && obs.tick >= nextSwing_) {
            bool strong = blows_ == 0 && foe->boss && (foe->stunned || left > kStrongWait);
            if (strong) {
                holdRun(in, toFoe);
                if (h.right == (toFoe > 0)) {
                    in.press(Key::K);  // held: the swing turns strong, released below
                    strongUntil_ = obs.tick + kStrongHoldTicks;
                    ++blows_;
                    nextSwing_ = obs.tick + kStrongHoldTicks + 20;
                }
            } else if (actToward(in, toFoe, Key::K)) {
                ++blows_;
                nextSwing_ = obs.tick + 18;
            }
        } else {
            holdRun(in, 0);
        }
        return true;
    }

    // The floor behind a foe on his own level, where a roll through it ends: in the arena,
    // off the walls, and nothing covers it.
    bool openBehind(const Observation& obs, const EnemyView& foe, int toFoe) const {
        const HeroView& h = obs.hero;
        const float to = foe.pos.x + static_cast<float>(toFoe) * kBehindRoll;
        return h.onGround && foe.onGround && std::fabs(foe.pos.y - h.pos.y) < kOnFloor * 2 &&
               to > obs.arenaLeft + kWallMargin * 2 && to < obs.arenaRight - kWallMargin * 2 &&
               !covered(obs, to) && !covered(obs, foe.pos.x);
    }
    // Nothing that hurts is near him, and no other body near him attacks or runs at him.
    bool quietAround(const Observation& obs, const eng::ObjectId& but) const {
        const HeroView& h = obs.hero;
        for (const ThreatView& t : obs.threats)
            if (glm::length(t.pos - h.pos) < kThreatNear) return false;
        for (const MarkView& m : obs.marks)
            if (std::fabs(m.pos.x - h.pos.x) < kThreatNear) return false;
        for (const EnemyView& e : obs.enemies)
            if (e.alive && e.id != but && (e.attacking || e.running) &&
                std::fabs(e.pos.x - h.pos.x) < kThreatNear)
                return false;
        return true;
    }

    // A missile it has seen flies level at him and arrives before a swing begun now is over:
    // where missiles are to be parried back, a person holds the swing for it.
    bool missileDue(const Observation& obs) {
        const HeroView& h = obs.hero;
        const float midY = h.pos.y + kHeroHeight * 0.5f;
        for (const ThreatView& t : obs.threats) {
            if (!t.missile || !reacted(obs, t.id)) continue;
            const eng::Vec2 v = missiles_[keyOf(t.id)].lastVel;
            const float dx = t.pos.x - h.pos.x;
            if (std::fabs(v.x) <= 1 || (dx > 0) != (v.x < 0)) continue;
            if (std::fabs(t.pos.y - midY) > t.size.y * 0.5f + kHeroHeight * 0.5f) continue;
            const float gap = std::max(0.0f, std::fabs(dx) - t.size.x * 0.5f - kHeroHalfWidth);
            if (gap / std::fabs(v.x) < kSwingCommit) return true;
        }
        return false;
    }

    // Its light blows land on the foe from here.
    // A thing a blow sends flying within the blade's reach, on the side of a foe: struck toward
    // him it flies at him.
    bool strikeBack(const Observation& obs, eng::InputFrame& in) {
        const HeroView& h = obs.hero;
        if (obs.strikeables.empty() || !h.onGround || h.locked || h.attacking ||
            obs.tick < nextSwing_ || h.stamina < 15)
            return false;
        const EnemyView* foe = nearestEnemy(obs, true);
        if (!foe) return false;
        const int toFoe = foe->pos.x > h.pos.x ? 1 : -1;
        for (const BoxView& b : obs.strikeables) {
            const float mid = (b.min.x + b.max.x) * 0.5f;
            const float ahead = (mid - h.pos.x) * static_cast<float>(toFoe);
            const bool inReach = ahead > -2 && ahead <= hints_.reach &&
                                 b.min.y <= h.pos.y + kHeroHeight + 2 && b.max.y >= h.pos.y;
            // Only one that lies short of him: behind him it would fly the other way.
            if (!inReach || ahead >= std::fabs(foe->pos.x - h.pos.x)) continue;
            if (actToward(in, toFoe, Key::K)) nextSwing_ = obs.tick + 18;
            return true;
        }
        return false;
    }

    // x distance from which its light blows land with the weapon the HUD shows: the halberd's
    // blade sits on a long shaft and strikes from farther off than the sword's; the rod's orbs
    // fly on across the arena, so it casts from outside the foe's close blows.
    float reach(const Observation& obs) const {
        switch (obs.hero.weapon) {
        case game::weapon_id::kHalberd: return hints_.reach + kHalberdReach;
        case game::weapon_id::kRod: return hints_.reach + kRodReach;
        default: return hints_.reach;
        }
    }

    bool reachable(const Observation& obs, const EnemyView& foe) const {
        return std::fabs(foe.pos.x - obs.hero.pos.x) <= reach(obs) &&
               std::fabs(foe.pos.y - obs.hero.pos.y) <= kBlowHeight;
    }

    // To a place from which its blows land: along the floor, up onto the platform the foe
    // stands on, or down from the platform to a foe below.
    bool approach(const Observation& obs, const EnemyView& foe, eng::InputFrame& in) {
        const HeroView& h = obs.hero;
        const float dx = foe.pos.x - h.pos.x;
        const float dy = foe.pos.y - h.pos.y;
        const int toFoe = std::fabs(dx) < 1 ? 0 : dx > 0 ? 1 : -1;
        if (dy < -kBlowHeight && h.onPlatform && canJump(obs)) {
            // Down through the platform: the down key held, then the jump.
            holdRun(in, 0);
            in.press(Key::S);
            taps_.tap(in, Key::Space);
            return true;
        }
        if (dy > kBlowHeight && canJump(obs)) {
            if (const BoxView* under = platformUnder(obs, foe.pos)) {
                // Up onto its platform: a one-way top lets him jump through from below.
                const float rise = under->max.y - h.pos.y;
                const bool below = h.pos.x > under->min.x - 14 && h.pos.x < under->max.x + 14;
                if (rise > 4 && rise <= kJumpRise && below) {
                    holdRun(in, toFoe);
                    taps_.tap(in, Key::Space);
                    return true;
                }
            } else if (dy <= kJumpRise + kBlowHeight && std::fabs(dx) <= reach(obs)) {
                // Hanging in the air within a jump: up at it.
                holdRun(in, toFoe);
                taps_.tap(in, Key::Space);
                return true;
            }
        }
        run(obs, in, std::fabs(dx) > reach(obs) * 0.5f ? toFoe : 0);
        return true;
    }

    // While his floor is marked or bristles with a hazard, up onto a platform above all the
    // foe's floor blows, where the arena has one, by the platforms between; and there until the
    // floor has been clear a while.
    bool seekRefuge(const Observation& obs, eng::InputFrame& in) {
        const HeroView& h = obs.hero;
        const EnemyView* foe = bandFoe(obs);
        if (hints_.refugeRise <= 0 || !foe || !foe->engaged) return false;
        bool danger = false;
        for (const MarkView& m : obs.marks)
            danger = danger || (!m.travels && !struck_.count(keyOf(m.id)) && reacted(obs, m.id));
        for (const ThreatView& t : obs.threats) danger = danger || standing(obs, t);
        if (danger) refugeUntil_ = obs.tick + kRefugeHold * 60;
        if (obs.tick >= refugeUntil_) return false;
        if (!h.onGround) return climbing_;  // in a jump up: it carries him on
        climbing_ = false;
        auto isRefuge = [&](const BoxView& p) { return p.max.y - foe->pos.y > hints_.refugeRise; };
        const BoxView* refuge = nullptr;
        for (const BoxView& p : obs.platforms)
            if (isRefuge(p) && (!refuge || std::fabs((p.min.x + p.max.x) * 0.5f - h.pos.x) <
                                               std::fabs((refuge->min.x + refuge->max.x) * 0.5f - h.pos.x)))
                refuge = &p;
        if (!refuge) return false;
        if (const BoxView* under = platformUnder(obs, h.pos); under && isRefuge(*under)) {
            holdRun(in, 0);  // up there: it waits
            return true;
        }
        // The next top on the way: the refuge itself within a jump, else a lower platform from
        // which the refuge is within one.
        const BoxView* next = nullptr;
        auto jumpable = [&](const BoxView& p, float fromY) {
            const float rise = p.max.y - fromY;
            return rise > 4 && rise <= kJumpRise;
        };
        auto gap = [](const BoxView& a, const BoxView& b) {
            return std::max({0.0f, a.min.x - b.max.x, b.min.x - a.max.x});
        };
        if (jumpable(*refuge, h.pos.y)) next = refuge;
        else
            for (const BoxView& p : obs.platforms)
                if (jumpable(p, h.pos.y) && jumpable(*refuge, p.max.y) && gap(p, *refuge) <= kJumpAcross &&
                    (!next || gap(p, *refuge) < gap(*next, *refuge)))
                    next = &p;
        if (!next) return false;
        const float mid = (next->min.x + next->max.x) * 0.5f;
        const int dir = std::fabs(mid - h.pos.x) < 2 ? 0 : mid > h.pos.x ? 1 : -1;
        const float edge = std::max({0.0f, next->min.x - h.pos.x, h.pos.x - next->max.x});
        // Below it, or on a lower top within a running jump of it: up, running toward it.
        const bool below = h.pos.x > next->min.x - 14 && h.pos.x < next->max.x + 14;
        const bool across = h.onPlatform && edge <= kJumpAcross;
        if ((below || across) && canJump(obs)) {
            holdRun(in, dir);
            taps_.tap(in, Key::Space);
            climbing_ = true;
            return true;
        }
        if (const BoxView* under = platformUnder(obs, h.pos); under && under == next) {
            holdRun(in, 0);
            return true;
        }
        run(obs, in, dir);
        return true;
    }

    // The one-way platform whose top a body stands on; null when it stands on none.
    static const BoxView* platformUnder(const Observation& obs, eng::Vec2 feet) {
        for (const BoxView& p : obs.platforms)
            if (feet.x >= p.min.x - 3 && feet.x <= p.max.x + 3 && std::fabs(p.max.y - feet.y) < 6)
                return &p;
        return nullptr;
    }

    // Where the arena says the body that comes into the fight last is the one to break first:
    // this is that body, it fights, and another with a bar fought before it. While it stands
    // it is the only one struck.
    bool newest(const Observation& obs, const EnemyView& e) {
        if (!hints_.newcomerFirst || !e.bar || !e.engaged) return false;
        const uint64_t since = memory(e).engagedSince;
        bool before = false;
        for (const EnemyView& o : obs.enemies) {
            if (!o.alive || !o.bar || o.id == e.id) continue;
            const uint64_t other = memory(o).engagedSince;
            if (!other || other > since) return false;
            before = before || other < since;
        }
        return before;
    }

    // --- where to stand -------------------------------------------------------------------
    // The body it keeps its distance from: the nearest that fights (one that has begun, or
    // any while none has), bodies with a bar first.
    const EnemyView* bandFoe(const Observation& obs) const {
        const EnemyView* best = nullptr;
        auto rank = [&](const EnemyView& e) {
            float d = glm::length(e.pos - obs.hero.pos);
            if (e.turret || !e.bar) d += 1000;
            if (e.boss && !e.engaged) d += 500;
            return d;
        };
        for (const EnemyView& e : obs.enemies)
            if (e.alive && (!best || rank(e) < rank(*best))) best = &e;
        return best;
    }

    void position(const Observation& obs, eng::InputFrame& in) {
        const HeroView& h = obs.hero;
        const EnemyView* foe = bandFoe(obs);
        if (foe && (foe->turret || !foe->bar)) foe = hints_.walkRight ? nullptr : foe;
        if (!foe || (!foe->engaged && hints_.walkRight && foe->pos.x > h.pos.x - 5)) {
            // Nothing to fight here yet: on to the right, where the level goes (and where a
            // waiting guardian wakes).
            if (!hints_.walkRight) {
                run(obs, in, 0);
                return;
            }
            run(obs, in, 1);
            climb(obs, in);
            return;
        }
        if (const ThreatView* prey = preyToChase(obs, *foe)) {
            run(obs, in, prey->pos.x > h.pos.x ? 1 : -1);
            return;
        }
        float dx = foe->pos.x - h.pos.x;
        float ad = std::fabs(dx);
        int toFoe = dx > 0 ? 1 : -1;
        int dir = 0;
        if (ad < hints_.bandMin) dir = -toFoe;
        else if (ad > hints_.bandMax) dir = toFoe;
        if (dir < 0 && h.pos.x - obs.arenaLeft < kWallMargin) dir = 0;
        if (dir > 0 && obs.arenaRight - h.pos.x < kWallMargin) dir = 0;
        // No step in toward a foe winding up or striking: its blow may reach past where it
        // was answered from.
        if (dir == toFoe && foe->attacking) dir = 0;
        // Backing off from one body is no step into another's reach.
        for (const EnemyView& e : obs.enemies) {
            if (!e.alive || e.id == foe->id || dir == 0) continue;
            float ex = e.pos.x - h.pos.x;
            if ((ex > 0) == (dir > 0) && std::fabs(ex) < hints_.bandMin &&
                std::fabs(e.pos.y - h.pos.y) < kJumpRise)
                dir = 0;
        }
        if (dir == 0 && (toFoe > 0) != h.right && !h.locked && obs.tick % 20 == 0) {
            // Turn to face it with a one-tick step.
            run(obs, in, toFoe);
            return;
        }
        run(obs, in, dir);
    }

    // A small creature the quest asks for, on the floor near him and out of the foe's reach,
    // while the foe winds up nothing: gone after, until the blade reaches it (strikePrey).
    const ThreatView* preyToChase(const Observation& obs, const EnemyView& foe) {
        const HeroView& h = obs.hero;
        if (!hints_.huntPrey || foe.attacking || !h.onGround) return nullptr;
        const ThreatView* best = nullptr;
        for (const ThreatView& t : obs.threats) {
            if (!t.prey || !reacted(obs, t.id)) continue;
            const float gap = std::fabs(t.pos.x - h.pos.x) - t.size.x * 0.5f;
            if (gap > kPreyChase || gap <= kPreyReach) continue;
            // Not in under the foe's blows for it.
            if (std::fabs(t.pos.x - foe.pos.x) < answerReach(foe) - kReachMargin) continue;
            if (!best || std::fabs(t.pos.x - h.pos.x) < std::fabs(best->pos.x - h.pos.x)) best = &t;
        }
        return best;
    }

    // Runs that way, but no step onto ground that hurts.
    void run(const Observation& obs, eng::InputFrame& in, int dir) {
        if (dir != 0 && !covered(obs, obs.hero.pos.x) && covered(obs, obs.hero.pos.x + dir * 8))
            dir = 0;
        if (dir != 0 && tripsOn(obs, obs.hero.pos.x, obs.hero.pos.x + dir * 8)) dir = 0;
        // Nor in under a missile about to come down there.
        if (dir != 0 && !underFall(obs, obs.hero.pos.x) && underFall(obs, obs.hero.pos.x + dir * 8))
            dir = 0;
        holdRun(in, dir);
        lastRun_ = dir;
    }

    // Over the one-way platforms when the arena's way on goes there.
    void climb(const Observation& obs, eng::InputFrame& in) {
        const HeroView& h = obs.hero;
        if (!hints_.climbPlatforms || !canJump(obs)) return;
        for (const BoxView& p : obs.platforms) {
            float ahead = p.min.x - h.pos.x;
            float rise = p.max.y - h.pos.y;
            if (ahead > 4 && ahead < 18 && rise > 4 && rise < kJumpRise + 2) {
                taps_.tap(in, Key::Space);
                return;
            }
        }
    }

    // Each attack of a chain is a wind-up of its own: its pose is seen anew.
    static uint64_t windupSalt(const EnemyView& e) {
        return 0x5151515151515151ull ^ std::hash<std::string>{}(e.clip);
    }
    Hints hints_;
    Taps taps_;
    eng::InputFrame meant_;           // the keys as it means them, before any reversal
    const HeroView* hero_ = nullptr;  // this tick's
    const Observation* obs_ = nullptr;
    uint64_t tick_ = 0;
    struct Turned {
        Key key = Key::None;
        int dir = 0;
        uint64_t tick = 0;
    } turnedFor_;  // the key a turn was made for, and when
    std::unordered_map<uint64_t, uint64_t> firstSeen_;
    std::unordered_map<uint64_t, MissileMemory> missiles_;
    struct Thrown {
        uint64_t foe = 0;
        std::string pose;
        float facing = 1, front = 0, drop = 0;
    };
    std::unordered_map<uint64_t, Thrown> thrown_;  // missiles drawn this tick, by their throw
    struct Dropped {
        uint64_t foe = 0;
        std::string pose;
    };
    std::unordered_map<uint64_t, Dropped> dropped_;  // thrown down by a foe in the air, course unread
    std::unordered_map<uint64_t, eng::Vec2> markPos_, markVel_;  // marks: where, and how they move
    std::unordered_map<uint64_t, FoeMemory> foes_;
    std::unordered_set<uint64_t> struck_;  // hazards seen live and still in view: their marks are fading ones
    std::unordered_set<uint64_t> marked_;  // hazards first seen as a mark, still in view
    std::unordered_set<uint64_t> aimed_;   // ... and of those, missiles seen aimed along a course
    std::unordered_map<std::string, float> gathered_, courseSpeed_;  // by look: s aimed before it
                                                                     // flew, at the soonest; its speed
    struct Course {
        uint64_t key = 0;            // its missile's
        float lo = 0, hi = 0;        // x of his centre at which the course touches his body
        float fromX = 0, dirX = 0;   // where its missile is, and the x of its heading
        float sa = 0, sb = 0;        // the stretch of it at the height of his body
        float room = 0;              // x from its line within which it touches him
        float speed = 0, wait = 0;   // its speed (0: unknown) and s until it sets off
        // s until its missile touches him with his centre at x; -1 if it never does.
        float at(float x) const {
            if (x < lo || x > hi) return -1;
            if (speed <= 0) return 0;
            float s = sa;
            if (std::fabs(dirX) > 1e-3f) s = (x - fromX) / dirX - room / std::fabs(dirX);
            return wait + std::max(0.0f, std::clamp(s, sa, sb)) / speed;
        }
    };
    std::vector<Course> courses_;  // this tick's
    std::unordered_set<std::string> runsOn_;  // by look: strikes seen to run on from their mark
    std::unordered_map<std::string, int> rollHits_, parryFails_;  // by name: hits through them
    float lastHealth_ = 0;
    bool lastRolling_ = false;
    uint64_t rollSince_ = 0;
    uint64_t panelTicks_ = 0;
    uint64_t lowSince_ = 0;  // tick since which his health has been low enough to drink; 0 not
    bool lastParrying_ = false;
    double skillReadyAt_ = 0;
    double rollReadyAt_ = 0;
    bool signShown_ = false, reversed_ = false;
    uint64_t signSince_ = 0;
    int lastRun_ = 0;
    // The opening now being punished, and the blows given in it.
    eng::ObjectId target_;
    uint64_t targetStun_ = 0, targetWait_ = 0;
    uint64_t behindStun_ = 0;  // the stun it last rolled round to the back of
    int blows_ = 0;
    uint64_t nextSwing_ = 0;
    uint64_t strongUntil_ = 0;  // tick at which a held attack key is let go
    uint64_t blockUntil_ = 0;   // tick at which a held shield block is let go
    uint64_t refugeUntil_ = 0;  // tick until which it keeps to a platform above the foe's blows
    bool climbing_ = false;     // in a jump up toward it
};

}  // namespace

std::unique_ptr<Player> makeCareful(uint64_t, const Hints& hints) {
    return std::make_unique<Careful>(hints);
}

}  // namespace playtest
