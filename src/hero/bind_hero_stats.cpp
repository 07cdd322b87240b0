// Content names of the hero's stats, weapons and missiles: the fields scenes set and the
// handlers clips and buttons call.
#include "engine/reflect/type.h"
#include "engine/render/particle_system.h"
#include "engine/ui/widgets.h"
#include "hero/hero_missiles.h"
#include "hero/hero_stats.h"
#include "hero/spell_damage.h"
#include "hero/weapon_script.h"

namespace game {

namespace {

// Each entry pairs a string with a member pointer, and only the pointer is checked by the
// compiler. Rename a member and the build forces you to edit `&H::...`, but the string beside it
// can stay stale or hold a typo without an error. Treat the strings as a contract with the
// content: renaming the C++ member is free as long as its string stays as it is, odd spellings
// such as "staminaBuffDurration" and "balanceBuffDurration" included.
void bindStats(eng::TypeRegistry& r) {
    using H = HeroStats;
    // The item entries follow two ranges. Number, MaxNumber, NumberText, CanvasIcon and ChoseIcon
    // run 1-3, while the plain Icon runs 1-6, the same ranges HeroController keeps for
    // usedItemNumb (slot 1-3) and usedItemType (1-6). A fourth slot therefore needs an entry in
    // each 1-3 group, a seventh item type one more Icon. The stamina particles are separate
    // members too, so a tenth would need both a staminaParticle and a staminaParticlePos entry.
    // "gold" and "health" are bound as raw members beside goldChange and healthChange: storing
    // through the field does not run the method.
    r.add<H>("HeroStats")
        .field("Weapon", &H::Weapon)
        .field("WeaponSkill_CDIcon", &H::WeaponSkill_CDIcon)
        .field("Item_1", &H::Item_1)
        .field("Item_2", &H::Item_2)
        .field("Item_3", &H::Item_3)
        .field("item_1_Number", &H::item_1_Number)
        .field("item_2_Number", &H::item_2_Number)
        .field("item_3_Number", &H::item_3_Number)
        .field("item_1_MaxNumber", &H::item_1_MaxNumber)
        .field("item_2_MaxNumber", &H::item_2_MaxNumber)
        .field("item_3_MaxNumber", &H::item_3_MaxNumber)
        .field("item_1_NumberText", &H::item_1_NumberText)
        .field("item_2_NumberText", &H::item_2_NumberText)
        .field("item_3_NumberText", &H::item_3_NumberText)
        .field("item_1_CanvasIcon", &H::item_1_CanvasIcon)
        .field("item_2_CanvasIcon", &H::item_2_CanvasIcon)
        .field("item_3_CanvasIcon", &H::item_3_CanvasIcon)
        .field("item_1_Icon", &H::item_1_Icon)
        .field("item_2_Icon", &H::item_2_Icon)
        .field("item_3_Icon", &H::item_3_Icon)
        .field("item_4_Icon", &H::item_4_Icon)
        .field("item_5_Icon", &H::item_5_Icon)
        .field("item_6_Icon", &H::item_6_Icon)
        .field("choseItemSlotObj", &H::choseItemSlotObj)
        .field("item_1_ChoseIcon", &H::item_1_ChoseIcon)
        .field("item_2_ChoseIcon", &H::item_2_ChoseIcon)
        .field("item_3_ChoseIcon", &H::item_3_ChoseIcon)
        .field("gold", &H::gold)
        .field("goldText", &H::goldText)
        .field("stars", &H::stars)
        .field("maxStars", &H::maxStars)
        .field("starsText", &H::starsText)
        .field("health", &H::health)
        .field("maxHealth", &H::maxHealth)
        .field("healthSlider", &H::healthSlider)
        .field("healthSliderBack", &H::healthSliderBack)
        .field("healthText", &H::healthText)
        .field("TakeDamageOnScene", &H::TakeDamageOnScene)
        .field("stamina", &H::stamina)
        .field("maxStamina", &H::maxStamina)
        .field("staminaSlider", &H::staminaSlider)
        .field("staminaSliderBack", &H::staminaSliderBack)
        .field("staminaText", &H::staminaText)
        .field("staminaBuffDurration", &H::staminaBuffDurration)
        .field("staminaParticle_1", &H::staminaParticle_1)
        .field("staminaParticle_2", &H::staminaParticle_2)
        .field("staminaParticle_3", &H::staminaParticle_3)
        .field("staminaParticle_4", &H::staminaParticle_4)
        .field("staminaParticle_5", &H::staminaParticle_5)
        .field("staminaParticle_6", &H::staminaParticle_6)
        .field("staminaParticle_7", &H::staminaParticle_7)
        .field("staminaParticle_8", &H::staminaParticle_8)
        .field("staminaParticle_9", &H::staminaParticle_9)
        .field("staminaParticlePos_1", &H::staminaParticlePos_1)
        .field("staminaParticlePos_2", &H::staminaParticlePos_2)
        .field("staminaParticlePos_3", &H::staminaParticlePos_3)
        .field("staminaParticlePos_4", &H::staminaParticlePos_4)
        .field("staminaParticlePos_5", &H::staminaParticlePos_5)
        .field("staminaParticlePos_6", &H::staminaParticlePos_6)
        .field("staminaParticlePos_7", &H::staminaParticlePos_7)
        .field("staminaParticlePos_8", &H::staminaParticlePos_8)
        .field("staminaParticlePos_9", &H::staminaParticlePos_9)
        .field("defaultColor", &H::defaultColor)
        .field("buffColor", &H::buffColor)
        .field("JumpStamina", &H::JumpStamina)
        .field("RollStamina", &H::RollStamina)
        .field("ParryStamina", &H::ParryStamina)
        .field("balanceBuff", &H::balanceBuff)
        .field("balanceBuffTimer", &H::balanceBuffTimer)
        .field("balanceBuffDurration", &H::balanceBuffDurration)
        .field("balanceBuff_R", &H::balanceBuff_R)
        .field("balanceBuff_L", &H::balanceBuff_L)
        .field("HitBuff", &H::HitBuff)
        .field("HitBuff_R", &H::HitBuff_R)
        .field("HitBuff_L", &H::HitBuff_L)
        .field("WorldCanvasSpawnParent", &H::WorldCanvasSpawnParent)
        .field("DamageText", &H::DamageText)
        .field("StrongDamageText", &H::StrongDamageText)
        .field("EnemyHealthBar", &H::EnemyHealthBar)
        .field("interfaceOpen", &H::interfaceOpen)
        .field("helpOpen", &H::helpOpen)
        .field("MessageOpen", &H::MessageOpen)
        .field("SoundSlider", &H::SoundSlider)
        .field("MusicSlider", &H::MusicSlider)
        .field("buyTexts", &H::buyTexts)
        .field("buttonClick", &H::buttonClick)
        .method("STAMINA_BUFF", &H::STAMINA_BUFF)
        .method("BALANCE_BUFF", &H::BALANCE_BUFF)
        .method("ITEMS_NUMBER_UPD", &H::ITEMS_NUMBER_UPD)
        .method("loadItems", &H::loadItems)
        .method("CHOSE_ITEM_SLOT", &H::CHOSE_ITEM_SLOT)
        .method("goldChange", &H::goldChange)
        .method("healthChange", &H::healthChange)
        .method("loadStats", &H::loadStats)
        .method("saveStats", &H::saveStats)
        .method("BUY_TEXTS_UPD", &H::BUY_TEXTS_UPD);
}

// Data only: no method is bound, so clips cannot reach a handler on this type by name through this
// registration. The weapon animation events, such as SHIELD_THROW and WEAPON_EFFECT_SPAWN, are
// declared on HeroController instead.
void bindWeapon(eng::TypeRegistry& r) {
    using W = WeaponScript;
    // "WeaponID" counts from 1 while HeroController::WeaponType counts from 0, so a sword (0) is
    // stored as 1, a shield (2) as 3 and fists (5) as 6. Reordering that enum would change what
    // the numbers already set in scenes mean.
    r.add<W>("WeaponScript")
        .field("hero", &W::hero)
        .field("WeaponInHand_R", &W::WeaponInHand_R)
        .field("WeaponInHand_L", &W::WeaponInHand_L)
        .field("DmgPos", &W::DmgPos)
        .field("parryPos", &W::parryPos)
        .field("WeaponID", &W::WeaponID)
        .field("Damage", &W::Damage)
        .field("Balance", &W::Balance)
        .field("LightStamina", &W::LightStamina)
        .field("StrongStamina", &W::StrongStamina)
        .field("WeaponSkillCooldown", &W::WeaponSkillCooldown)
        .field("weaponIconInCanvas", &W::weaponIconInCanvas)
        .field("skillIconInCanvas", &W::skillIconInCanvas)
        .field("weaponIcon", &W::weaponIcon)
        .field("skillIcon", &W::skillIcon);
}

// Registers three separate types. Fields with the same name, such as "DestrEffect" and
// "DestrSound" in both SpellDamage and ShieldRET, belong to different classes and are bound once
// for each.
void bindMissiles(eng::TypeRegistry& r) {
    using S = SpellDamage;
    // Case matters in these names: the reference is "Hero" here but "hero" in WeaponScript,
    // WeaponEffect and ShieldRET, and the method "ShieldRet" differs from the type "ShieldRET" by
    // case alone. Of the three types bound in this function, this one alone exposes methods.
    r.add<S>("SpellDamage")
        .field("Hero", &S::Hero)
        .field("damage", &S::damage)
        .field("balanceDamage", &S::balanceDamage)
        .field("MissileType", &S::MissileType)
        .field("Strong", &S::Strong)
        .field("Cd", &S::Cd)
        .field("TextOnEnemyX", &S::TextOnEnemyX)
        .field("TextOnEnemyY", &S::TextOnEnemyY)
        .field("blockEnemyMissile", &S::blockEnemyMissile)
        .field("GefestWeight", &S::GefestWeight)
        .field("DamageSound", &S::DamageSound)
        .field("DestrSound", &S::DestrSound)
        .field("DamageEffect", &S::DamageEffect)
        .field("DestrEffect", &S::DestrEffect)
        .field("shieldReturning", &S::shieldReturning)
        .method("Destr", &S::Destr)
        .method("EXPLOSIVE", &S::EXPLOSIVE)
        .method("ShieldRet", &S::ShieldRet);

    // "shakeStrong" and "shakeTime" form the same pair, in the same order, as the arguments of
    // HeroController::CAMSHAKE, where a new call replaces the strength and restarts the count.
    r.add<WeaponEffect>("WeaponEffect")
        .field("hero", &WeaponEffect::hero)
        .field("effect", &WeaponEffect::effect)
        .field("SoundEffect", &WeaponEffect::SoundEffect)
        .field("shakeStrong", &WeaponEffect::shakeStrong)
        .field("shakeTime", &WeaponEffect::shakeTime);

    // Its four entries are plain data, so content can set them but finds no handler to call here.
    r.add<ShieldRET>("ShieldRET")
        .field("hero", &ShieldRET::hero)
        .field("speed", &ShieldRET::speed)
        .field("DestrEffect", &ShieldRET::DestrEffect)
        .field("DestrSound", &ShieldRET::DestrSound);
}

}  // namespace

// The one function here with external linkage; the helpers sit in an unnamed namespace and cannot
// be called from another file. A helper added above has no effect until it is called from this
// body.
void bindHeroStats(eng::TypeRegistry& r) {
    // The three calls share nothing but the registry, and none uses a result of another.
    bindStats(r);
    bindWeapon(r);
    bindMissiles(r);
}

}  // namespace game
