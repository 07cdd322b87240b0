// The careful player: one policy for every fight. It keeps a band of distance from the nearest
// enemy, answers what it sees only after a person's reaction time, parries what can be parried
// while facing it, rolls or jumps clear of the rest, punishes an enemy that is recovering or
// stunned with a few light blows, and heals when hurt and out of danger.
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "players/player.h"

namespace playtest {
namespace {

using eng::Key;

constexpr uint64_t kReactTicks = 12;      // 0.2 s between seeing a threat and answering it
constexpr float kParryLead = 0.25f;       // s before a missile arrives that the parry goes up
constexpr float kDodgeLead = 0.2f;        // s before arrival that a roll or jump goes
constexpr float kMeleeWatch = 48;         // x distance inside which a wind-up concerns it
constexpr float kThreatNear = 60;         // nothing hurting inside this: safe to heal
constexpr float kHealBelow = 0.4f;        // of the maximum health
constexpr float kSafeCooldown = 0.55f;    // s of the enemy's wait left that a blow still fits
constexpr float kLongCooldown = 1.3f;     // s of wait left that fits three blows
constexpr float kStrongCooldown = 1.6f;   // s of wait left that fits a strong opening blow
constexpr uint64_t kStrongHoldTicks = 20; // the attack key held this long turns the swing strong
constexpr float kSkillStamina = 25;       // what the weapon skill costs
constexpr float kRollStamina = 22;
constexpr float kWallMargin = 10;        // x distance from a side wall it will not back into
constexpr float kBladeFirst = 19;         // x distance from which a blow meets the blade first
constexpr float kReachMargin = 6;         // units past a blow's seen reach still answered
constexpr float kUnderFoe = 12;          // x distance from a falling foe that only a roll clears
constexpr float kRollBefore = 0.15f;     // s before a blow of known tempo that the roll goes
// x distance from a mark's edge to his centre that counts as on it: the half width of the box
// that takes his hits (3.5) and room for the step he is still taking as he stops.
constexpr float kHeroHalfWidth = 4.75f;
constexpr float kMarkClear = 12;         // units it keeps from a hazard's mark
constexpr float kWatchPast = 14;          // units past the answer distance a wind-up is watched

uint64_t keyOf(const eng::ObjectId& id) { return (uint64_t{id.gen} << 32) | id.index; }

class Careful final : public Player {
public:
    explicit Careful(const Hints& h) : hints_(h) {}

    void act(const Observation& obs, eng::InputFrame& in) override {
        taps_.releaseTaps(in);
        if (strongUntil_ && obs.tick >= strongUntil_) {
            in.release(Key::K);
            strongUntil_ = 0;
        }
        track(obs);
        const HeroView& hero = obs.hero;
        hero_ = &obs.hero;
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
            return;
        }

        const EnemyView* foe = nearestEnemy(obs, true);
        if (foe) {
            foeVel_ = foe->id == lastFoe_ ? (foe->pos - lastFoePos_) * 60.0f : eng::Vec2(0, 0);
            lastFoe_ = foe->id;
            lastFoePos_ = foe->pos;
        }
        if (defend(obs, foe, in)) return;
        if (heal(obs, foe, in)) return;
        if (punish(obs, foe, in)) return;
        position(obs, foe, in);
    }

private:
    // --- what it has seen, and since when -----------------------------------------------------
    void track(const Observation& obs) {
        std::unordered_map<uint64_t, uint64_t> seen;
        auto note = [&](const eng::ObjectId& id, uint64_t salt) {
            uint64_t k = keyOf(id) ^ salt;
            auto it = firstSeen_.find(k);
            seen[k] = it == firstSeen_.end() ? obs.tick : it->second;
        };
        for (const ThreatView& t : obs.threats) {
            note(t.id, 0);
            struck_.insert(keyOf(t.id));  // a mark of it from now on is a fading one
        }
        for (const MarkView& m : obs.marks) note(m.id, 0);
        // Velocities of missiles that no body carries, from where they were a tick ago.
        std::unordered_map<uint64_t, eng::Vec2> pos;
        vel_.clear();
        for (const ThreatView& t : obs.threats) {
            uint64_t k = keyOf(t.id);
            pos[k] = t.pos;
            auto it = lastPos_.find(k);
            eng::Vec2 v = t.vel;
            if (v == eng::Vec2(0, 0) && it != lastPos_.end()) v = (t.pos - it->second) * 60.0f;
            vel_[k] = v;
        }
        lastPos_.swap(pos);
        // How far each enemy's blows have been seen to reach: the far edge of its live hitboxes
        // from its body, in x.
        for (const ThreatView& t : obs.threats) {
            if (t.missile || !t.owner.valid()) continue;
            for (const EnemyView& e : obs.enemies) {
                if (e.id != t.owner) continue;
                float far = std::max(std::fabs(t.pos.x + t.size.x * 0.5f - e.pos.x),
                                     std::fabs(t.pos.x - t.size.x * 0.5f - e.pos.x));
                float& r = reachSeen_[keyOf(e.id)];
                r = std::max(r, far);
            }
        }
        for (const GlintView& g : obs.glints) note(g.id, 0);
        // A wind-up without a glint is still seen: the enemy's pose changes.
        for (const EnemyView& e : obs.enemies)
            if (e.attacking) note(e.id, windupSalt(e));
        firstSeen_.swap(seen);

        // The skill's cool-down starts when the skill ends.
        if (lastParrying_ && !obs.hero.parrying) skillReadyAt_ = obs.time + obs.hero.skillCooldown + 0.05;
        lastParrying_ = obs.hero.parrying;
        // The roll's own cool-down (0.2 s) and a tick.
        if (obs.hero.rolling) rollReadyAt_ = obs.time + 0.22;
    }

    bool reacted(const Observation& obs, const eng::ObjectId& id, uint64_t salt = 0) const {
        auto it = firstSeen_.find(keyOf(id) ^ salt);
        return it != firstSeen_.end() && obs.tick >= it->second + kReactTicks;
    }


    float answerReach(const EnemyView& foe) const {
        auto it = reachSeen_.find(keyOf(foe.id));
        float seen = it == reachSeen_.end() ? 0 : it->second + kReachMargin;
        return std::max(hints_.foeReach, seen);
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

    // Fires the key facing dir. Facing that way already, the held run key and the key go in
    // the same tick; facing away, this tick only turns him (a run key pressed in the tick the
    // other is let go is not taken yet), and the next tick's decision fires it.
    bool actToward(eng::InputFrame& in, int dir, Key k) {
        holdRun(in, dir);
        if (hero_ && dir != 0 && hero_->right != (dir > 0)) return false;
        taps_.tap(in, k);
        return true;
    }

    // --- defence --------------------------------------------------------------------------
    bool defend(const Observation& obs, const EnemyView* foe, eng::InputFrame& in) {
        const HeroView& h = obs.hero;
        if (h.parrying || h.rolling) {
            // Hold still in the skill (a held run key would only turn him); let the roll run.
            if (h.parrying) holdRun(in, 0);
            return h.parrying || h.rolling;
        }
        // Missiles first: they come from anywhere.
        for (const ThreatView& t0 : obs.threats) {
            if (!t0.missile || !reacted(obs, t0.id)) continue;
            ThreatView t = t0;
            t.vel = vel_[keyOf(t.id)];
            float dx = t.pos.x - h.pos.x;
            float heroMidY = h.pos.y + 10;
            float dy = t.pos.y - heroMidY;
            float reachX = std::fabs(dx) - t.size.x * 0.5f - 3;
            bool coming = std::fabs(t.vel.x) > 1 && (dx > 0) == (t.vel.x < 0);
            bool falling = t.vel.y < -1 && std::fabs(dx) < t.size.x * 0.5f + 8 && dy > 0;
            if (coming) {
                float arrive = std::max(0.0f, reachX) / std::fabs(t.vel.x);
                // Too high to touch him on its way (it flies over): let it pass.
                float yAtArrival = dy + t.vel.y * arrive;
                if (std::fabs(yAtArrival) > t.size.y * 0.5f + 14) continue;
                int dir = dx > 0 ? 1 : -1;
                if (t.parryable && hints_.parryMissiles && arrive <= kParryLead && canParry(obs)) {
                    actToward(in, dir, Key::L);
                    return true;
                }
                if (arrive <= kDodgeLead) {
                    if (t.hitsRolling || !canRoll(obs)) {
                        if (h.onGround && !h.locked) {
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
                    int away = dx > 0 ? -1 : 1;
                    if (canRoll(obs) && !t.hitsRolling) actToward(in, away, Key::LeftShift);
                    else holdRun(in, away);
                    return true;
                }
            }
        }
        // Marks where something will strike. A missile gathering beside him flies off along
        // the ground: up before it goes. A ground mark: off it, to the nearest ground that no
        // fresh mark covers, and no step toward one from there.
        bool nearMark = false;
        auto covered = [&](float x) {
            for (const MarkView& m : obs.marks)
                if (!m.travels && !struck_.count(keyOf(m.id)) &&
                    std::fabs(x - m.pos.x) <= m.size.x * 0.5f + kHeroHalfWidth + 0.5f)
                    return true;
            return false;
        };
        for (const MarkView& m : obs.marks) {
            if (struck_.count(keyOf(m.id)) || !reacted(obs, m.id)) continue;
            float off = h.pos.x - m.pos.x;
            float on = m.size.x * 0.5f + kHeroHalfWidth + 1;
            if (std::fabs(off) > on + kMarkClear) continue;
            if (m.travels) {
                if (h.onGround && !h.locked) {
                    taps_.tap(in, Key::Space);
                    return true;
                }
                continue;
            }
            nearMark = true;
        }
        if (nearMark) {
            int dir = 0;
            if (covered(h.pos.x)) {
                for (float step = 1; step < 80 && dir == 0; step += 1) {
                    if (h.pos.x + step < obs.arenaRight - kWallMargin && !covered(h.pos.x + step))
                        dir = 1;
                    else if (h.pos.x - step > obs.arenaLeft + kWallMargin &&
                             !covered(h.pos.x - step))
                        dir = -1;
                }
            }
            holdRun(in, dir);
            return true;
        }
        if (!foe) return false;
        float dx = foe->pos.x - h.pos.x;
        int toFoe = dx > 0 ? 1 : -1;
        // The distance inside which its blows are answered: what the arena says of the foe, or
        // what its hitboxes have been seen to reach, whichever is more.
        const float answer = answerReach(*foe);
        if (std::fabs(dx) > std::max(kMeleeWatch, answer + kWatchPast)) return false;
        auto rollFrom = [&](int fromDir) {
            int away = -fromDir;
            // Cornered: roll through instead.
            if ((away < 0 && h.pos.x - obs.arenaLeft < kWallMargin * 2) ||
                (away > 0 && obs.arenaRight - h.pos.x < kWallMargin * 2))
                away = fromDir;
            actToward(in, away, Key::LeftShift);
        };

        // A wind-up: its glint tells whether the blow can be parried.
        bool glint = false, gold = true;
        eng::ObjectId glintId;
        for (const GlintView& g : obs.glints) {
            if (g.owner.valid() && g.owner != foe->id) continue;
            glint = true;
            gold = gold && g.gold;
            if (!glintId.valid() || reacted(obs, g.id)) glintId = g.id;
        }

        // Coming down on him from the air: where it will land decides the answer.
        const float height = foe->pos.y - h.pos.y;
        if (height > 4 && foeVel_.y < -20 && std::fabs(dx) < answer) {
            float arrive = (height - 4) / -foeVel_.y;
            float land = foe->pos.x + foeVel_.x * arrive - h.pos.x;
            // Landing on him: under it and out the far side, or out from under it.
            if (std::fabs(land) < kUnderFoe && arrive <= kDodgeLead + 0.1f && canRoll(obs)) {
                if (hints_.rollThrough) actToward(in, toFoe, Key::LeftShift);
                else rollFrom(toFoe);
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
        if (glint) glintedFoes_.insert(keyOf(foe->id));
        // A live hitbox of the foe near him (one that came on without warning).
        const ThreatView* blow = nullptr;
        for (const ThreatView& t : obs.threats)
            if (!t.missile && t.owner == foe->id &&
                std::fabs(t.pos.x - h.pos.x) < t.size.x * 0.5f + kReachMargin + 4)
                blow = &t;
        if (blow) gold = gold && blow->parryable;
        // An enemy whose blows are announced is answered at the announcement; one that shows
        // none, at its attack pose.
        bool announced = glintedFoes_.count(keyOf(foe->id)) > 0;
        bool windup = glint || (foe->attacking && !announced);
        if (!windup && !blow) return false;
        if (std::fabs(dx) > answer && !blow) return false;  // out of its reach for now
        // Seen once the wind-up (its attack pose, or its glint) has been in view for the
        // reaction time.
        bool seen = (glint && reacted(obs, glintId)) ||
                    (foe->attacking && reacted(obs, foe->id, windupSalt(*foe))) ||
                    (blow && reacted(obs, blow->id));
        if (!seen) {
            holdRun(in, 0);  // watch: no walking into it
            return true;
        }
        // Up close a blow that comes on lands on his body as soon as on his blade (and the body
        // is heard first), so there the parry is no answer: it parries from the blade's reach
        // only, and rolls otherwise.
        if (gold && canParry(obs) && std::fabs(dx) >= kBladeFirst) {
            actToward(in, toFoe, Key::L);
            return true;
        }
        // A foe whose blows keep a known tempo after the glint is rolled from just before the blow, so the
        // roll's safe part covers the strike rather than the wind-up.
        if (!blow && hints_.blowAfter > 0 && glint) {
            auto it = firstSeen_.find(keyOf(glintId));
            double age = it == firstSeen_.end() ? 1e9 : (obs.tick - it->second) / 60.0;
            if (age < hints_.blowAfter - kRollBefore) {
                holdRun(in, 0);
                return true;
            }
        }
        if (canRoll(obs) && !(blow && blow->hitsRolling)) {
            // A foe whose blows sweep on far ahead of him is safest behind: through him.
            if (hints_.rollThrough) {
                // Right at him (pushed into him), "through" has no side: toward open ground.
                int through = toFoe;
                if (std::fabs(dx) < kUnderFoe)
                    through = h.pos.x - obs.arenaLeft < obs.arenaRight - h.pos.x ? 1 : -1;
                actToward(in, through, Key::LeftShift);
            }
            else rollFrom(toFoe);
            return true;
        }
        if (h.onGround && !h.locked && blow && blow->hitsRolling) {
            taps_.tap(in, Key::Space);
            return true;
        }
        holdRun(in, -toFoe);
        return true;
    }

    // --- healing --------------------------------------------------------------------------
    bool heal(const Observation& obs, const EnemyView* foe, eng::InputFrame& in) {
        const HeroView& h = obs.hero;
        if (h.health >= h.maxHealth * kHealBelow || h.healSlot == 0 || !h.onGround || h.locked ||
            h.usingItem || h.hurt)
            return false;
        for (const ThreatView& t : obs.threats)
            if (glm::length(t.pos - h.pos) < kThreatNear) return false;
        if (foe && (foe->attacking || foe->running) && std::fabs(foe->pos.x - h.pos.x) < kThreatNear)
            return false;
        holdRun(in, 0);
        taps_.tap(in, static_cast<Key>(static_cast<int>(Key::Num0) + h.healSlot));
        return true;
    }

    // --- punishing ------------------------------------------------------------------------
    bool punish(const Observation& obs, const EnemyView* foe, eng::InputFrame& in) {
        const HeroView& h = obs.hero;
        if (!foe || !foe->boss) return false;
        bool open = !foe->attacking &&
                    (foe->stunned || (foe->cooldownRunning && foe->cooldownLeft > kSafeCooldown));
        // A new opening: after an attack, or when a stun begins.
        if (foe->attacking) blows_ = 0;
        if (foe->stunned && !lastStunned_) {
            blows_ = 0;
            stunSince_ = obs.time;
        }
        lastStunned_ = foe->stunned;
        // His fall into the stun may still throw something before him: wait for it to
        // settle, under his guard if already there, else out past it.
        if (foe->stunned && obs.time - stunSince_ < hints_.stunSettle) {
            float dx = foe->pos.x - h.pos.x;
            const bool inFront = (dx < 0) == foe->right;
            // Where his answer to a blow goes ahead of him, his back is the place to strike
            // from: through him while his fall is still to come.
            if (hints_.stunFromBehind && inFront && std::fabs(dx) < hints_.reach + 8 &&
                canRoll(obs) && obs.time - stunSince_ < hints_.stunSettle * 0.5f) {
                actToward(in, dx > 0 ? 1 : -1, Key::LeftShift);
                return true;
            }
            if (std::fabs(dx) < hints_.reach + 8) holdRun(in, 0);
            else holdRun(in, std::fabs(dx) < hints_.bandMax ? (dx > 0 ? -1 : 1) : 0);
            return true;
        }
        // A long wait leaves room for a third blow; a stun, or a wait long enough for the held
        // swing, is opened with a strong one (the first blow of a stun ends it, so it should be
        // the heaviest).
        int maxBlows = foe->stunned ? 3 : foe->cooldownLeft > kLongCooldown ? 3 : 2;
        if (!open || blows_ >= maxBlows || h.stamina < 15) return false;
        float dx = foe->pos.x - h.pos.x;
        int toFoe = dx > 0 ? 1 : -1;
        if (std::fabs(dx) > hints_.reach) {
            holdRun(in, toFoe);
            return true;
        }
        if (!h.locked && h.onGround && obs.tick >= nextSwing_) {
            bool strong = blows_ == 0 && (foe->stunned || foe->cooldownLeft > kStrongCooldown);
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

    // --- where to stand -------------------------------------------------------------------
    void position(const Observation& obs, const EnemyView* foe, eng::InputFrame& in) {
        const HeroView& h = obs.hero;
        if (!foe || (!foe->engaged && hints_.walkRight && foe->pos.x > h.pos.x - 5)) {
            // Nothing to fight here yet: on to the right, where the level goes (and where a
            // waiting guardian wakes).
            if (!hints_.walkRight) {
                holdRun(in, 0);
                return;
            }
            holdRun(in, 1);
            climb(obs, in);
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
        if (dir == 0 && (toFoe > 0) != h.right && !h.locked && obs.tick % 20 == 0) {
            // Turn to face it with a one-tick step.
            holdRun(in, toFoe);
            return;
        }
        holdRun(in, dir);
    }

    // Over the one-way platforms when the arena's way on goes there.
    void climb(const Observation& obs, eng::InputFrame& in) {
        const HeroView& h = obs.hero;
        if (!hints_.climbPlatforms || !h.onGround || h.locked) return;
        for (const BoxView& p : obs.platforms) {
            float ahead = p.min.x - h.pos.x;
            float rise = p.max.y - h.pos.y;
            if (ahead > 4 && ahead < 18 && rise > 4 && rise < 36) {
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
    const HeroView* hero_ = nullptr;  // this tick's
    std::unordered_map<uint64_t, uint64_t> firstSeen_;
    std::unordered_map<uint64_t, eng::Vec2> lastPos_, vel_;
    std::unordered_map<uint64_t, float> reachSeen_;  // enemy -> x reach of its blows seen so far
    std::unordered_set<uint64_t> glintedFoes_;  // enemies seen to announce their blows
    std::unordered_set<uint64_t> struck_;       // hazards seen live: their marks are fading ones
    eng::ObjectId lastFoe_;
    eng::Vec2 lastFoePos_{0, 0}, foeVel_{0, 0};
    uint64_t panelTicks_ = 0;
    bool lastParrying_ = false;
    double skillReadyAt_ = 0;
    double rollReadyAt_ = 0;
    int blows_ = 0;
    bool lastStunned_ = false;
    double stunSince_ = 0;
    uint64_t nextSwing_ = 0;
    uint64_t strongUntil_ = 0;  // tick at which a held attack key is let go
};

}  // namespace

std::unique_ptr<Player> makeCareful(uint64_t, const Hints& hints) {
    return std::make_unique<Careful>(hints);
}

}  // namespace playtest
