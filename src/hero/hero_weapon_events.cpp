// HeroController: the weapon-specific animation events of the attack, roll and skill clips
// (pushes, stamina, swing sounds, effects and missiles) and the effect of a used item.
//
// Every event checks the action flag it belongs to, so a clip cut short or a stray event does
// nothing. Weapon kinds are read from the animation float "WeaponType" (weapon_id), which
// unlike weapType also knows the thrown shield (6: the fists' poses).
#include <array>
#include <cmath>

#include "combat/utility/hero_link.h"
#include "combat/utility/movers.h"
#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "hero/hero_controller.h"
#include "hero/hero_missiles.h"
#include "hero/hero_stats.h"
#include "hero/spell_damage.h"
#include "hero/weapon_script.h"

namespace game {

namespace {

// --- push tables: (along the facing, vertical) velocities in units/s, by weapon id 1..6 ------
struct Push {
    float forward, up;
    bool any = true;
};
constexpr std::array<Push, 6> kLightPush{{{22, 0}, {35, 0}, {22, 0}, {45, 0}, {22, 0}, {22, 0}}};
constexpr std::array<Push, 6> kStrongPush{{{55, 0}, {90, 0}, {55, 0}, {75, 0}, {55, 0}, {45, 0}}};
constexpr std::array<Push, 6> kRollAttackPush{
    {{100, 0}, {40, 0}, {-110, 55}, {45, 110}, {25, 0}, {0, 0, false}}};

// Jump attacks: a light one hops a falling hero; strong ones of the shield and the rod rise,
// the fists' kicks the hero back and up.
constexpr float kHopUpTo = 10;         // a hero rising faster than this keeps his speed
constexpr float kHop = 70;
constexpr float kStrongJumpRise = 130; // shield and rod
constexpr Push kFistsStrongJump{-75, 100};

// The rod's skill nudges the hero forward as it fires.
constexpr float kRodSkillSlide = 12;
// Rod and fists missiles and shakes (strength, seconds).
constexpr float kRodStrongShake[2] = {0.6f, 0.9f};
constexpr float kJumpStrongShake[2] = {0.15f, 0.4f};
constexpr float kFistStrongShake[2] = {0.4f, 0.75f};
constexpr float kGreatSwordShake[2] = {0.45f, 0.75f};
// The fists' roll scatters five spells, each with its own draws (whole units/s).
constexpr int kRollSpells = 5;
constexpr int kRollSpellForward[2] = {75, 160};  // from 75 up to 159
constexpr int kRollSpellUp[2] = {45, 100};       // from 45 up to 99
constexpr int kJumpSpells = 3;
constexpr int kSkillSpells = 8;

// Items.
constexpr float kHealAmount = 750;
constexpr eng::Vec2 kFlaskVelocity{190, 35};  // along the facing, up
constexpr float kTrapAhead = 5;               // units in front of the hero

const eng::Quat kNoRotation{1, 0, 0, 0};

eng::Object* copyOf(eng::World& w, const eng::ObjectRef& tmpl, const eng::Vec3& pos,
                    const eng::Quat& rot) {
    eng::Object* t = tmpl.get();
    return t ? &w.instantiate(*t, pos, rot) : nullptr;
}

// Gives a hero missile its owner, on the copy itself.
void arm(eng::Object* copy, eng::Object& hero) {
    if (!copy) return;
    if (auto* sd = copy->get<SpellDamage>()) sd->Hero = hero.ref();
}

// The SpellDamage of a compound copy's links 1..n get their owner.
void armLinks(eng::Object* copy, eng::Object& hero, int n) {
    auto* links = copy ? copy->get<LinkToObjects>() : nullptr;
    if (!links) return;
    for (int i = 1; i <= n; ++i) arm(links->obj(i).get(), hero);
}

}  // namespace

// Small views of the hero's parts, so a missing part never faults an event.
namespace {
struct HeroParts {
    HeroController& hc;
    HeroStats* hs;
    eng::Rigidbody2D* rb;
    eng::Animator* anim;

    explicit HeroParts(HeroController& c)
        : hc(c),
          hs(c.object().get<HeroStats>()),
          rb(c.object().get<eng::Rigidbody2D>()),
          anim(c.object().get<eng::Animator>()) {}

    WeaponScript* equipped() const { return hs ? hs->weapon() : nullptr; }
    int weapon() const {
        if (!anim || !anim->hasParameter("WeaponType")) return 0;
        return static_cast<int>(std::lround(anim->getFloat("WeaponType")));
    }
    void setWeaponFloat(int id) const {
        if (anim && anim->hasParameter("WeaponType")) anim->setFloat("WeaponType", static_cast<float>(id));
    }
    float facing() const { return hc.rotateRight ? 1.0f : -1.0f; }
    eng::Vec2 velocity() const { return rb ? rb->velocity() : eng::Vec2(0, 0); }
    void setVelocity(eng::Vec2 v) const {
        if (rb) rb->setVelocity(v);
    }
    // Rod, fists and great sword effects appear here, turned the way the hero faces.
    eng::Vec3 spawnPoint() const {
        eng::Object* p = hc.GreatSwordJumpStrongEffectSpawn.get();
        return p ? p->position() : hc.object().position();
    }
    void spend(float amount) const {
        if (hs) hs->staminaChange(-amount, true, 0);
    }
};
}  // namespace

// --- stamina ---------------------------------------------------------------------------------

void HeroController::ATTACK_STAMINA_CHANGE() {
    if (!attack && !attackJump && !attRoll) return;
    HeroParts h(*this);
    if (WeaponScript* ws = h.equipped()) h.hs->staminaChange(-ws->LightStamina, true, 0);
}

void HeroController::STRONG_ATTACK_STAMINA_CHANGE() {
    HeroParts h(*this);
    // The strong spend waits half a second longer before the bar refills.
    if (WeaponScript* ws = h.equipped()) h.hs->staminaChange(-ws->StrongStamina, true, -0.5f);
}

// --- pushes ----------------------------------------------------------------------------------

namespace {
void applyPush(const HeroParts& h, const std::array<Push, 6>& table) {
    const int w = h.weapon();
    if (!weapon_id::valid(w)) return;
    const Push& p = table[static_cast<size_t>(w - 1)];
    if (p.any) h.setVelocity({p.forward * h.facing(), p.up});
}
}  // namespace

void HeroController::WEAPON_1_PUSH() {
    if (attack) applyPush(HeroParts(*this), kLightPush);
}

void HeroController::WEAPON_1_STRONGPUSH() {
    if (attack) applyPush(HeroParts(*this), kStrongPush);
}

void HeroController::WEAPON_1_ROLLPUSH() {
    if (attRoll) applyPush(HeroParts(*this), kRollAttackPush);
}

void HeroController::WEAPON_1_JUMPPUSH() {
    if (!attackJump) return;
    HeroParts h(*this);
    const int w = h.weapon();
    const eng::Vec2 v = h.velocity();
    if (strong && w == weapon_id::kFists) {
        h.setVelocity({kFistsStrongJump.forward * h.facing(), v.y + kFistsStrongJump.up});
    } else if (strong && (w == weapon_id::kShield || w == weapon_id::kRod)) {
        h.setVelocity({v.x, v.y + kStrongJumpRise});
    } else if (v.y <= kHopUpTo) {
        h.setVelocity({v.x, v.y + kHop});
    }
}

void HeroController::ROLL_PUSH(float str) {
    if (!roll) return;
    HeroParts h(*this);
    h.setVelocity({str * h.facing(), h.velocity().y});
}

// --- effects and missiles ----------------------------------------------------------------------

void HeroController::WEAPON_EFFECT_SPAWN() {
    HeroParts h(*this);
    eng::World& w = world();
    eng::Object& me = object();
    const eng::Quat rot = me.rotation();
    const eng::Vec3 at = h.spawnPoint();

    switch (h.weapon()) {
    case weapon_id::kGreatSword:
        if (attack || attRoll)
            if (eng::Object* wave = copyOf(w, GreatSwordJumpStrongEffect, at, rot))
                if (auto* we = wave->get<WeaponEffect>()) we->hero = me.ref();
        break;

    case weapon_id::kRod:
        if (attack && !attRoll && !attackJump) {
            if (strong) {
                arm(copyOf(w, RodStrongAttack, at, rot), me);
                STRONG_ATTACK_STAMINA_CHANGE();
                WEAPON_1_STRONGPUSH();
                SoundPlay(RodStrongAttackSound);
                CAMSHAKE(kRodStrongShake[0], kRodStrongShake[1]);
            } else {
                arm(copyOf(w, RodAttack, at, rot), me);
                SoundPlay(RodAttackSound);
                ATTACK_STAMINA_CHANGE();
                if (!att_2) WEAPON_1_PUSH();  // the second swing stands
            }
        } else if (attRoll) {
            arm(copyOf(w, RodRollAttack, at, rot), me);
            SoundPlay(RodAttackSound);
            ATTACK_STAMINA_CHANGE();
        } else if (attackJump && strong) {
            arm(copyOf(w, RodStrongJump, at, eng::eulerDegrees({0, 0, -90})), me);  // downward
            CAMSHAKE(kJumpStrongShake[0], kJumpStrongShake[1]);
            STRONG_ATTACK_STAMINA_CHANGE();
        } else if (parry) {
            eng::Object* skill = copyOf(w, RodSkill, at, rot);
            arm(skill, me);
            if (skill) {
                handOverHero(*skill, me.ref());  // its sound relay
                if (auto* links = skill->get<LinkToObjects>())
                    if (eng::Object* blast = links->obj(1).get()) handOverHero(*blast, me.ref());
            }
            if (h.hs) h.spend(h.hs->ParryStamina);
            h.setVelocity({kRodSkillSlide * h.facing(), 0});
        }
        break;

    case weapon_id::kFists:
        if (attack && strong && !attRoll && !attackJump) {
            arm(copyOf(w, FistStrong, at, rot), me);
            STRONG_ATTACK_STAMINA_CHANGE();
            WEAPON_1_STRONGPUSH();
            SoundPlay(FistStrongSound);
            CAMSHAKE(kFistStrongShake[0], kFistStrongShake[1]);
        } else if (attackJump && strong) {
            armLinks(copyOf(w, FistsJumpStrongFireballs, at, rot), me, kJumpSpells);
            SoundPlay(MagicWhoosh);
            WEAPON_1_JUMPPUSH();
            CAMSHAKE(kJumpStrongShake[0], kJumpStrongShake[1]);
            STRONG_ATTACK_STAMINA_CHANGE();
        } else if (attRoll) {
            eng::Object* volley = copyOf(w, FistsRollFireballs, at, rot);
            armLinks(volley, me, kRollSpells);
            // All forward speeds are drawn first, then an upward speed per spell.
            std::array<int, kRollSpells> fwd{};
            for (int& f : fwd) f = w.random().range(kRollSpellForward[0], kRollSpellForward[1]);
            auto* links = volley ? volley->get<LinkToObjects>() : nullptr;
            for (int i = 0; i < kRollSpells; ++i) {
                const int up = w.random().range(kRollSpellUp[0], kRollSpellUp[1]);
                eng::Object* spell = links ? links->obj(i + 1).get() : nullptr;
                if (auto* rb = spell ? spell->get<eng::Rigidbody2D>() : nullptr)
                    rb->setVelocity({static_cast<float>(fwd[static_cast<size_t>(i)]) * h.facing(),
                                     static_cast<float>(up)});
            }
            SoundPlay(MagicWhoosh);
            ATTACK_STAMINA_CHANGE();
        } else if (parry) {
            eng::Object* anchor = h.hs ? h.hs->staminaParticlePos_2.get() : nullptr;
            const eng::Vec3 p = anchor ? anchor->position() : me.position();
            eng::Object* skill = copyOf(w, FistsSkill, p, kNoRotation);
            FistsSkillObj = skill ? skill->ref() : eng::ObjectRef();
            armLinks(skill, me, kSkillSpells);
            SoundPlay(MagicWhoosh);
            if (h.hs) h.spend(h.hs->ParryStamina);
        }
        break;

    default:
        break;  // the sword, the shield and the halberd make nothing here
    }
}

void HeroController::SHIELD_THROW() {
    const bool ground = attack && strong;
    const bool air = attackJump && strong;
    // One shield: a second throw while it is away would leave the first one unreturnable.
    if ((!ground && !air) || noShield) return;
    HeroParts h(*this);
    WeaponScript* ws = h.equipped();
    eng::Object* hand = ws ? ws->WeaponInHand_R.get() : nullptr;
    const eng::Vec3 from = hand ? hand->position() : object().position();
    const eng::Quat rot = ground ? object().rotation() : eng::eulerDegrees({0, 0, -90});
    eng::Object* shield = copyOf(world(), ground ? ShieldGroundThrow : ShieldJumpThrow, from, rot);
    if (!shield) return;
    noShield = true;
    ShieldReturningObj = shield->ref();
    arm(shield, object());
    if (hand) hand->setActive(false);
    SoundPlay(ShieldThrowSound);
    STRONG_ATTACK_STAMINA_CHANGE();
    WEAPON_1_STRONGPUSH();
}

void HeroController::NO_SHIELD_OFF() {
    if (!noShield) return;
    noShield = false;
    HeroParts h(*this);
    h.setWeaponFloat(weapon_id::kShield);
    if (WeaponScript* ws = h.equipped())
        if (eng::Object* hand = ws->WeaponInHand_R.get()) hand->setActive(true);
}

// --- the great sword's strong attack ----------------------------------------------------------

void HeroController::GREAT_SWORD_GROUND_CHECK() {
    if (attack && strong && !OnGround) att_2 ? ATTACk_2_END() : ATTACk_END();
}

void HeroController::GREAT_SWORD_STRONG_EFFECT() {
    if (!attack || !strong) return;
    if (!OnGround) {
        att_2 ? ATTACk_2_END() : ATTACk_END();
        return;
    }
    HeroParts h(*this);
    h.setVelocity({0, 0});
    SoundPlay(SwordJumpStrong);
    SoundPlay(GrSwordEffectSound);
    copyOf(world(), GreatSwordStrongEffect, h.spawnPoint(), object().rotation());
    CAMSHAKE(kGreatSwordShake[0], kGreatSwordShake[1]);
}

// --- sounds ------------------------------------------------------------------------------------

void HeroController::WeaponSound() {
    if (!attack && !attackJump && !attRoll) return;
    switch (HeroParts(*this).weapon()) {
    case weapon_id::kSword: SoundPlay(attRoll ? SwordWhooshRoll : SwordWhoosh); break;
    case weapon_id::kGreatSword: SoundPlay(GreatSwordWhoosh); break;
    case weapon_id::kShield:
    case weapon_id::kRod: SoundPlay(SwordWhoosh); break;
    case weapon_id::kHalberd:
        SoundPlay(attRoll || attackJump ? GreatSwordWhoosh : SwordWhooshRoll);
        break;
    case weapon_id::kFists: SoundPlay(PunchWhoosh); break;
    default: break;
    }
}

void HeroController::WeaponStrongSound() {
    if (!attack && !attackJump) return;
    switch (HeroParts(*this).weapon()) {
    case weapon_id::kSword:
    case weapon_id::kRod: SoundPlay(SwordWhooshStrong); break;
    case weapon_id::kGreatSword:
    case weapon_id::kHalberd: SoundPlay(GreatSwordWhooshStrong); break;
    default: break;
    }
}

namespace {
void rollStep(HeroController& hc, eng::SoundRef clip) {
    if (!hc.roll || !hc.OnGround) return;
    hc.SoundPlay(clip);
    copyOf(hc.world(), hc.OnGroundSmoke, hc.object().position(), hc.object().rotation());
}
}  // namespace

void HeroController::ROLL_SOUND_1() { rollStep(*this, rollSound_1); }
void HeroController::ROLL_SOUND_2() { rollStep(*this, rollSound_2); }

// --- items -------------------------------------------------------------------------------------

void HeroController::ITEM_USE_EFFECT() {
    HeroParts h(*this);
    eng::World& w = world();
    eng::Object& me = object();
    HeroStats* hs = h.hs;
    auto at = [](const eng::ObjectRef& p, const eng::Object& fallback) {
        eng::Object* o = p.get();
        return o ? o->position() : fallback.position();
    };
    auto show = [](const eng::ObjectRef& o, bool on) {
        if (eng::Object* obj = o.get()) obj->setActive(on);
    };

    if (itemUse && hs) {
        switch (usedItemType) {
        case 1:  // heal
            hs->healthChange(kHealAmount);
            copyOf(w, healEffect, at(healEffectSpawn, me), me.rotation());
            SoundPlay(HealStaminaUseSound);
            break;
        case 2:  // stamina buff
            hs->STAMINA_BUFF();
            copyOf(w, staminaEffect, at(healEffectSpawn, me), me.rotation());
            SoundPlay(HealStaminaUseSound);
            break;
        case 3:  // balance buff, which replaces a hit buff
            hs->HitBuff = false;
            show(hs->HitBuff_R, false);
            show(hs->HitBuff_L, false);
            hs->BALANCE_BUFF();
            break;
        case 4:  // hit buff, which replaces a balance buff
            show(hs->balanceBuff_R, false);
            show(hs->balanceBuff_L, false);
            hs->balanceBuffTimer = 0;
            hs->balanceBuff = false;
            hs->HitBuff = true;
            show(hs->HitBuff_R, true);
            show(hs->HitBuff_L, true);
            break;
        case 5:  // magic flask
            if (eng::Object* flask =
                    copyOf(w, magicColbMissile, at(magicColbMissileSpawn, me), me.rotation())) {
                arm(flask, me);
                if (auto* rb = flask->get<eng::Rigidbody2D>())
                    rb->setVelocity({kFlaskVelocity.x * h.facing(), kFlaskVelocity.y});
            }
            SoundPlay(parrySound);
            break;
        case 6:  // magic trap, at the hero's height, unrotated
            arm(copyOf(w, magicTrapMissile,
                       me.position() + eng::Vec3(kTrapAhead * h.facing(), 0, 0), kNoRotation),
                me);
            SoundPlay(parrySound);
            break;
        default:
            break;
        }
    }
    // The charge goes whether or not the effect ran; the hub lends items for free. Uses left
    // never drop below 0, and a slot number outside 1..3 spends nothing.
    if (!inHub && hs && usedItemNumb >= 1 && usedItemNumb <= HeroStats::kSlots) {
        int& left = hs->itemNumber(usedItemNumb);
        if (left > 0) --left;
        hs->ITEMS_NUMBER_UPD();
    }
}

}  // namespace game
