/*
 * Takes weapon and missile hits on an enemy body and turns them into lost health and balance,
 * bars, numbers, effects and sounds. A trigger contact goes through onTriggerEnter to damage or
 * missileDamage, which scale the hit, pass it to healthChange and then test for a balance break.
 * Both finish by telling the body's HitReceiver components. The dmgCd flag, shared by both roads,
 * keeps one swing from landing twice until update re-arms it. Bars drop at once while their back
 * sliders trail behind, and a floating barEnemy follows its enemy until that enemy is dead or
 * gone.
 */
#include "combat/enemy_stats.h"

#include <cmath>

#include "combat/boss/boss_body.h"
#include "engine/physics/collider.h"
#include "engine/reflect/type.h"
#include "engine/store/settings_store.h"
#include "engine/ui/widgets.h"
#include "flow/canvas_script.h"
#include "flow/save_keys.h"
#include "hero/hero_controller.h"
#include "hero/hero_stats.h"
#include "hero/spell_damage.h"
#include "hero/weapon_script.h"

namespace game {


namespace {

// Hit kinds that play the blade clip (Sword, GreatSword, Shield, Halberd).
bool bladeKind(int dmgType) { return dmgType >= 1 && dmgType <= 4; }

// Difficulty 0 is the easy one. Without a settings store in the world the answer is false, so
// health stays unscaled.
bool easyDifficulty(eng::World& w) {
    auto* store = w.context<eng::SettingsStore>();
    return store && store->getInt(keys::kDifficulty) == 0;
}

// Sets the x and y scale rather than multiplying it, so the template's own x and y scale is lost;
// z is kept.
void setScaleXY(eng::Object& o, float s) {
    o.setLocalScale({s, s, o.localScale().z});
}

}  // namespace

// Maps the hero's weapon index to the hit kind that bladeKind tests: index 2 gives 3, which is a
// blade, while index 4 gives 0 and 5 gives 6, which are not. An index outside 0..5 also gives 0,
// so the table is never read out of bounds.
int EnemyStats::hitKindOf(int weaponKind) {
    static constexpr int kKinds[] = {1, 2, 3, 4, 0, 6};  // Sword .. Fists
    if (weaponKind < 0 || weaponKind >= 6) return 0;
    return kKinds[weaponKind];
}

// Under the default rounding mode nearbyint sends halves to the even neighbour: 2.5 reads "2" and
// 3.5 reads "4".
std::string EnemyStats::wholeText(float v) {
    return std::to_string(static_cast<long long>(std::nearbyint(v)));
}

std::string EnemyStats::damageText(float dmg) { return "-" + wholeText(dmg); }

// Both pointers end up null when hero is empty or lacks the component. The hit methods call this
// again while HC is null, so a hero handed over after start is still found.
void EnemyStats::cacheHero() {
    HC = hero ? hero->get<HeroController>() : nullptr;
    HS = hero ? hero->get<HeroStats>() : nullptr;
}

// maxHealth is scaled before the first healthChange, so a bar that is already assigned gets the
// scaled maximum. Setting startHealthBarCheck last lets later changes create a floating bar for a
// body that has none.
void EnemyStats::start() {
    cacheHero();
    if (easyDifficulty(world())) maxHealth *= kEasyHealth;
    healthChange(0, 0);
    startHealthBarCheck = true;
}

// Regained balance grows with what is left: at balance 50 and baseBalanceRegen 20 it is 0.5 * 2 =
// 1 point per second, and at zero it is nothing. A stunned body regains none here; the next hit
// refills it instead.
void EnemyStats::update() {
    float dt = world().time().deltaTime;
    if (HC) {
        // Re-arm the once-per-swing guard once the hero is out of every attack state, or the
        // swing opens again.
        if ((!HC->attack && !HC->attackJump && !HC->attRoll && !HC->strong && !HC->sneakLock) ||
            HC->attackSwipe)
            dmgCd = false;
    }
    // A dead body regains nothing: its bars are gone and must not come back.
    if (health > 0 && balance < maxBalance && BalanceBar && !stunned)
        healthChange(0, dt * (balance / 100) * (baseBalanceRegen / 10));
    // Runs after the regeneration, so the trails are compared with this frame's values.
    drainTrail(HealthBarBack.get(), health, maxHealth, healthSliderBackRes, dt);
    drainTrail(BalanceBarBack.get(), balance, maxBalance, balanceSliderBackRes, dt);
}

// Lowers a back slider towards the real value and clears draining on arrival; refreshBar sets that
// flag. The speed is a share of max, so the same fraction takes the same time on a small bar and a
// large one.
void EnemyStats::drainTrail(eng::Slider* back, float value, float max, bool& draining, float dt) {
    if (!draining) return;
    if (!back) {
        draining = false;
        return;
    }
    back->value -= dt * kTrailPerSecond * max;
    if (back->value <= value) {
        back->value = value;
        draining = false;
    }
}

// A blocking body takes no health damage from either tag, but still loses balance at kBlockBalance
// of the normal amount. Colliders with other tags are ignored.
void EnemyStats::onTriggerEnter(eng::Collider& other) {
    eng::Object& o = other.object();
    if (o.compareTag("Weapon")) {
        if (!HC) cacheHero();
        if (!HC || !HS) return;
        const WeaponScript* ws = HS->weapon();
        if (!ws) return;
        int kind = hitKindOf(static_cast<int>(HC->weapType));
        if (block)
            damage(0, ws->Balance * kBlockBalance, kind);
        else
            damage(ws->Damage, ws->Balance, kind);
    } else if (o.compareTag("Missile")) {
        auto* sd = o.get<SpellDamage>();
        if (!sd) return;
        // An explosive missile does no damage by this contact; it is told to explode and the
        // method ends.
        if (sd->MissileType == SpellDamage::missileType::Explosive) {
            sd->EXPLOSIVE();
            return;
        }
        // Missiles with Cd share the guard with weapon swings, so one is ignored while dmgCd is
        // set. Missiles without Cd land regardless.
        if (sd->Cd && dmgCd) return;
        if (block)
            missileDamage(o, 0, sd->balanceDamage * kBlockBalance, sd->Cd, sd->GefestWeight);
        else
            missileDamage(o, sd->damage, sd->balanceDamage, sd->Cd, sd->GefestWeight);
    }
}

// The buff is spent by a single hit. HS must not be null; both callers check it first.
void EnemyStats::consumeHitBuff() {
    HS->HitBuff = false;
    if (HS->HitBuff_R) HS->HitBuff_R->setActive(false);
    if (HS->HitBuff_L) HS->HitBuff_L->setActive(false);
}

// Applies a weapon hit, provided the body is alive, the guard is open and the hero is in an
// attack, jump attack or roll attack. The factors multiply together: a strong jump attack with the
// hit buff deals dmg * kJumpDamage * kStrongDamage * kHitBuffDamage. The number and effect
// templates are picked along the way, a later case replacing an earlier one.
void EnemyStats::damage(float dmg, float blnce, int dmgType) {
    if (health <= 0 || dmgCd) return;
    if (!HC) cacheHero();
    if (!HC || !HS) return;
    if (!HC->attack && !HC->attackJump && !HC->attRoll) return;

    if (HC->attackJump) {
        blnce *= kJumpBalance;
        dmg *= kJumpDamage;
    }
    if (HC->attRoll) {
        blnce *= kRollBalance;
        dmg *= kRollDamage;
    }
    eng::ObjectRef number = HS->DamageText;
    if (HC->strong) {
        number = HS->StrongDamageText;
        blnce *= kStrongBalance;
        dmg *= kStrongDamage;
    }
    // The hit that ends a stun refills balance. It must do so before healthChange, which then
    // redraws the full bar, and before checkBalanceBreak, which would otherwise see zero and stun
    // the body again.
    if (stunned) {
        number = HS->StrongDamageText;
        balance = maxBalance;
        dmg *= kStunnedDamage;
    }
    eng::ObjectRef effect;
    if (HS->balanceBuff) {
        effect = HC->EnemyHitEffectBalanceBuff;
        blnce *= kBalanceBuff;
    } else {
        effect = HC->EnemyHitEffect;
    }
    if (HS->HitBuff) {
        number = HS->StrongDamageText;
        consumeHitBuff();
        effect = HC->EnemyHitEffectHitBuff;
        dmg *= kHitBuffDamage;
    }
    if (block) effect = HC->blockEffect;

    // A stunned body loses health only, so the balance just refilled is not cut by the same hit.
    if (stunned) {
        healthChange(-dmg, 0);
        stunned = false;
    } else {
        healthChange(-dmg, -blnce);
    }

    const WeaponScript* ws = HS->weapon();
    eng::Vec3 at = ws && ws->DmgPos ? ws->DmgPos->position() : object().position();
    if (!block) showNumber(number, at, dmg);
    if (bladeKind(dmgType)) playSound(HC->SwordDamage);
    checkBalanceBreak();

    if (block) {
        playSound(HC->blockSound);
    } else {
        // Runs for unblocked hits only. Fire, poison and lightning bodies replace the effect
        // chosen above, even the hit buff's; blood and Strike keep it.
        switch (SoundDamage) {
        case dmgSoundType::blood: playSound(HC->BloodDmg); break;
        case dmgSoundType::Strike: playSound(HC->StrikeDmg); break;
        case dmgSoundType::fire:
            playSound(HC->FireDmg);
            effect = HC->EnemyFireHitEffect;
            break;
        case dmgSoundType::poison:
            playSound(HC->PoisonDmg);
            effect = HC->EnemyPoisonHitEffect;
            break;
        case dmgSoundType::lightning:
            playSound(HC->LightningDmg);
            effect = HC->EnemyLightningHitEffect;
            break;
        }
    }
    // The strong number template doubles as the mark of a strong hit, so strong, stunned and
    // hit-buffed blows get the larger effect.
    if (eng::Object* fx = spawnEffect(effect, at); fx && number == HS->StrongDamageText && number)
        setScaleXY(*fx, kStrongEffectScale);

    dmgCd = true;
    EnemyAgr(dmg, blnce, false);
}

// Applies a missile or spell hit. Unlike damage it asks for no attack state and does not test
// dmgCd, which onTriggerEnter has already done. It also works without a hero: health and balance
// still change, but there is no number, hero buff or sound.
void EnemyStats::missileDamage(eng::Object& MissileObj, float dmg, float blnce, bool CD,
                               bool anyBool) {
    if (health <= 0) return;
    if (!HC) cacheHero();
    auto* sd = MissileObj.get<SpellDamage>();
    eng::ObjectRef number;
    if (HS) number = HS->DamageText;
    if (stunned) {
        if (HS) number = HS->StrongDamageText;
        balance = maxBalance;
        dmg *= kStunnedDamage;
    }
    if (HS && HS->HitBuff) {
        consumeHitBuff();
        number = HS->StrongDamageText;
        dmg *= kHitBuffDamage;
    }
    if (sd && sd->Strong && HS) number = HS->StrongDamageText;
    if (HS && HS->balanceBuff) blnce *= kBalanceBuff;

    if (stunned) {
        healthChange(-dmg, 0);
        stunned = false;
    } else {
        healthChange(-dmg, -blnce);
    }

    // Where this missile's number and effect show: its own position, snapped to the body's
    // damage point on the axes the missile asks for.
    eng::Vec3 at = MissileObj.position();
    if (sd && DamagePosition) {
        if (sd->TextOnEnemyX) at.x = DamagePosition->position().x;
        if (sd->TextOnEnemyY) at.y = DamagePosition->position().y;
    }
    if (!block) showNumber(number, at, dmg);
    checkBalanceBreak();

    // Destroy and OnlyEnemy missiles end on the body through Destr, while the none kind stays and
    // has its hit sound played from here. The shield's return is tested separately, so it can
    // follow either case.
    if (sd) {
        if (sd->MissileType == SpellDamage::missileType::Destroy ||
            sd->MissileType == SpellDamage::missileType::OnlyEnemy)
            sd->Destr();
        else if (sd->MissileType == SpellDamage::missileType::none)
            playSound(sd->DamageSound);
        if (sd->shieldReturning) sd->ShieldRet();
    }
    if (!block) {
        if (sd && sd->DamageEffect) {
            eng::Object* fx = spawnEffect(sd->DamageEffect, at);
            if (fx && sd->Strong) setScaleXY(*fx, kStrongEffectScale);
        }
    } else if (HC) {
        spawnEffect(HC->blockEffect, at);
        playSound(HC->blockSound);
    }
    // A missile with Cd closes the guard for weapon swings too, until update opens it.
    if (CD) dmgCd = true;
    EnemyAgr(dmg, blnce, anyBool);
}

// Must run after healthChange, which has clamped balance to zero or more. A body without a
// BalanceBar never loses balance there and is not stunned here, nor is one killed by the same hit.
void EnemyStats::checkBalanceBreak() {
    if (!BalanceBar || health <= 0 || balance > 0) return;
    stunned = true;
    balanceBreakPopUp();
}

// The pop-up is made beside the anchor, under the same parent, and then moved to z 0. The sound
// plays even when there is no canvas or anchor; without a hero nothing happens, yet the stun set
// by the caller stands.
void EnemyStats::balanceBreakPopUp() {
    if (!HC) cacheHero();
    if (!HC) return;
    auto* canvas = HC->canvas ? HC->canvas->get<CanvasScript>() : nullptr;
    if (canvas && canvas->balanceBreakObj && BalanceBreakParent) {
        eng::Object& anchor = *BalanceBreakParent;
        eng::Vec3 p = anchor.position();
        eng::Object& pop =
            world().instantiate(*canvas->balanceBreakObj, p, eng::Quat(1, 0, 0, 0), anchor.parent());
        pop.setPosition(eng::Vec3(p.x, p.y, 0));
    }
    playSound(HC->BalanceBreakSound);
}

// Receivers get the scaled amounts after health has changed, also for a killing hit. Balance is
// the computed figure, even when a stunned body did not lose it.
void EnemyStats::EnemyAgr(float Damage, float Balance, bool anyBool) {
    // A body carries one controller; each present is told, in component order.
    for (const auto& c : object().components())
        if (auto* r = dynamic_cast<HitReceiver*>(c.get())) r->DMG(Damage, Balance, anyBool);
}

// The copy goes under the parent of WorldCanvasSpawnParent, not under that object itself. A dmg of
// 12.4 reads "-12".
void EnemyStats::showNumber(const eng::ObjectRef& tmpl, eng::Vec3 at, float dmg) {
    if (!tmpl) return;
    eng::Object* parent = HS && HS->WorldCanvasSpawnParent ? HS->WorldCanvasSpawnParent->parent()
                                                           : nullptr;
    eng::Object& copy = world().instantiate(*tmpl, at, eng::Quat(1, 0, 0, 0), parent);
    if (auto* t = copy.getInChildren<eng::Text>(true)) t->setText(damageText(dmg));
}

eng::Object* EnemyStats::spawnEffect(const eng::ObjectRef& tmpl, eng::Vec3 at) {
    if (!tmpl) return nullptr;
    return &world().instantiate(*tmpl, at, eng::Quat(1, 0, 0, 0));
}

void EnemyStats::playSound(eng::SoundRef clip) {
    if (HC && clip) HC->SoundPlay(clip);
}

// Gives a body its own bar from the hero's template. Setting be->enemy is what lets the bar follow
// this body and remove itself later. The caller fills in the slider values right afterwards.
void EnemyStats::makeFloatingBar() {
    if (!HS || !HS->EnemyHealthBar || !HealthBarPosition) return;
    eng::Object* parent = HS->WorldCanvasSpawnParent ? HS->WorldCanvasSpawnParent->parent()
                                                     : nullptr;
    eng::Object& bar = world().instantiate(*HS->EnemyHealthBar, HealthBarPosition->position(),
                                           eng::Quat(1, 0, 0, 0), parent);
    auto* be = bar.get<barEnemy>();
    if (be) be->enemy = object().ref();
    HealthBar = bar.getInChildren<eng::Slider>(true);
    HealthBarBack = be && be->healthBarBack ? be->healthBarBack->getInChildren<eng::Slider>(true)
                                            : nullptr;
}

// Clamps value in place, so the caller's health or balance is corrected even when both sliders are
// null. On a loss from 100 to 70 the bar shows 70 and the back slider stays at 100 for drainTrail
// to lower. On a gain above the back slider, that slider jumps up to the value.
void EnemyStats::refreshBar(eng::Slider* bar, eng::Slider* back, float& value, float max,
                            bool& draining) {
    if (value < 0) value = 0;
    if (value > max) value = max;
    if (bar) {
        bar->maxValue = max;
        bar->value = value;
    }
    if (back) {
        back->maxValue = max;
        if (back->value > value) {
            draining = true;
        } else {
            back->value = value;
        }
    }
}

// Changes to health and balance amounts pass through here so that clamping, bars and texts stay in
// step; a change of zero just redraws. Balance counts only for a body with a BalanceBar.
void EnemyStats::healthChange(float change, float balChange) {
    health += change;
    if (BalanceBar) balance += balChange;

    // Needs health above zero after the change, so a body killed by its first hit gets no floating
    // bar.
    if (!HealthBar && HealthBarPosition && startHealthBarCheck && health > 0) makeFloatingBar();

    // Until startHealthBarCheck is set, a body without a HealthBar skips the health refresh, and
    // with it the clamp to maxHealth; the next change after start catches up.
    bool refreshHealth = true;
    if (!startHealthBarCheck) {
        if (HealthBar)
            startHealthBarCheck = true;
        else
            refreshHealth = false;
    }
    if (refreshHealth) {
        refreshBar(HealthBar.get(), HealthBarBack.get(), health, maxHealth, healthSliderBackRes);
        if (healthText) healthText->setText(wholeText(health) + "/" + wholeText(maxHealth));
    }

    if (!BalanceBar) return;
    if (balanceText) balanceText->setText(wholeText(maxBalance));
    refreshBar(BalanceBar.get(), BalanceBarBack.get(), balance, maxBalance, balanceSliderBackRes);
}

// --- barEnemy ---------------------------------------------------------------------------

void barEnemy::follow() {
    // Keeps the bar on the enemy's HealthBarPosition at z 0. With balanceBar set it sits
    // kBalanceBarDrop lower, leaving room for the health bar above.
    auto* es = enemy ? enemy->get<EnemyStats>() : nullptr;
    if (!es || !es->HealthBarPosition) return;
    eng::Vec3 p = es->HealthBarPosition->position();
    if (balanceBar) p.y -= EnemyStats::kBalanceBarDrop;
    object().setPosition(eng::Vec3(p.x, p.y, 0));
}

// Places the bar before its first update, so it does not wait at its spawn point.
void barEnemy::start() { follow(); }

// An enemy reference that yields no EnemyStats counts as dead. DontDestroy bars are only switched
// off and so can be used again.
void barEnemy::update() {
    auto* es = enemy ? enemy->get<EnemyStats>() : nullptr;
    if (es) follow();
    if (!es || es->health <= 0) {
        if (DontDestroy)
            object().setActive(false);
        else
            world().destroy(&object());
    }
}

// Registers the fields under their own names. Runtime state such as the cached HC and HS,
// startHealthBarCheck and the two trail flags is left out.
void bindEnemyStats(eng::TypeRegistry& r) {
    r.add<EnemyStats>("EnemyStats")
        .field("hero", &EnemyStats::hero)
        .field("health", &EnemyStats::health)
        .field("maxHealth", &EnemyStats::maxHealth)
        .field("balance", &EnemyStats::balance)
        .field("maxBalance", &EnemyStats::maxBalance)
        .field("baseBalanceRegen", &EnemyStats::baseBalanceRegen)
        .field("HealthBar", &EnemyStats::HealthBar)
        .field("HealthBarBack", &EnemyStats::HealthBarBack)
        .field("healthText", &EnemyStats::healthText)
        .field("HealthBarPosition", &EnemyStats::HealthBarPosition)
        .field("BalanceBar", &EnemyStats::BalanceBar)
        .field("BalanceBarBack", &EnemyStats::BalanceBarBack)
        .field("balanceText", &EnemyStats::balanceText)
        .field("BalanceBreakParent", &EnemyStats::BalanceBreakParent)
        .field("SoundDamage", &EnemyStats::SoundDamage)
        .field("DamagePosition", &EnemyStats::DamagePosition)
        .field("stunned", &EnemyStats::stunned)
        .field("block", &EnemyStats::block)
        .field("dmgCd", &EnemyStats::dmgCd);
    r.add<barEnemy>("barEnemy")
        .field("enemy", &barEnemy::enemy)
        .field("healthBarBack", &barEnemy::healthBarBack)
        .field("balanceBar", &barEnemy::balanceBar)
        .field("DontDestroy", &barEnemy::DontDestroy);
    r.add<EnemyHead>("EnemyHead");
}

}  // namespace game
