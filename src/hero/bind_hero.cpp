// Binds the hero's components under their content names.
#include "hero/bind_hero.h"

#include "engine/reflect/type.h"
#include "engine/ui/widgets.h"
#include "flow/canvas_script.h"
#include "hero/hero_controller.h"
#include "hero/hero_sensors.h"
#include "hero/hero_stats.h"

namespace game {

namespace {
// Key fields read a key name ("D", "Space", "LeftShift", "Num1"...).
template <eng::Key HeroController::*M>
void loadKey(HeroController& c, const YAML::Node& n, eng::LoadContext& ctx) {
    // A list or map in place of a name gives None here, just as a name that maps to None does, so
    // one test covers both. For example, "Space" on jumpButton is a scalar, is looked up by name,
    // and the key found is stored in c.jumpButton; a list such as [A, D] never reaches the lookup.
    const eng::Key k = n.IsScalar() ? eng::keyFromName(n.Scalar()) : eng::Key::None;
    // None counts as an error, not as "no key": content cannot use a name that maps to None to
    // leave an action without a key.
    if (k == eng::Key::None) ctx.fail(n, "expected a key name");
    // M is a template argument, so each key field gets its own plain function with nothing to
    // capture, and the registry can call it with just the controller, the node and the context.
    // Should fail return, the field is left holding None, not its earlier value.
    c.*M = k;
}
}  // namespace

// Being a member of HeroController, this function may name its private members, which the free
// function bindHero could not do without friendship. The string is the name content uses, and the
// member pointer is what it reaches. The compiler checks only the pointer: a misspelt member does
// not build, but a misspelt string does, and content then looks for a name that is not registered.
// To rename a member, change the pointer and leave the string alone, unless the content changes
// with it.
void HeroController::bind(eng::TypeRegistry& r) {
    // t stands for the one HeroController entry, and the calls below add to it. The entry is made
    // once; a new member needs one more line on t, not another add.
    auto t = r.add<HeroController>("HeroController");
    // Also the fallback for ShopStand::overlay: when the controller gives no overlay of its own,
    // the stand looks for a CanvasScript on this object. A canvas without one leaves the stands
    // with no not-enough-gold pop-up and no refresh of the gold shown.
    t.field("canvas", &HeroController::canvas);
    t.field("cam", &HeroController::cam);
    t.field("camParent", &HeroController::camParent);
    t.field("camFollowObject", &HeroController::camFollowObject);
    t.field("CenterHero", &HeroController::CenterHero);
    t.field("HeroShadow", &HeroController::HeroShadow);
    t.field("AmbientSound_1", &HeroController::AmbientSound_1);
    t.field("Ammit", &HeroController::Ammit);
    t.field("PlatformDownButton", &HeroController::PlatformDownButton);
    t.field("PlatformDownIcon", &HeroController::PlatformDownIcon);
    t.field("PlatformDownIconUnableColor", &HeroController::PlatformDownIconUnableColor);
    t.field("speed", &HeroController::speed);
    t.field("rotateRight", &HeroController::rotateRight);
    t.field("OnGround", &HeroController::OnGround);
    t.field("OnPlatform", &HeroController::OnPlatform);
    t.field("OnPlatDown", &HeroController::OnPlatDown);
    t.field("camFollowOnHero", &HeroController::camFollowOnHero);
    t.field("camFollowX", &HeroController::camFollowX);
    t.field("camFollowY", &HeroController::camFollowY);
    t.field("jumpForce", &HeroController::jumpForce);
    // Not the same field as attackJumpVelocity further down: the two names differ only by
    // "Strong", so check which one a scene value is meant for.
    t.field("attackStrongJumpVelocity", &HeroController::attackStrongJumpVelocity);
    t.field("SneakLockMagnitude", &HeroController::SneakLockMagnitude);
    t.field("RunRight", &HeroController::RunRight);
    t.field("RunLeft", &HeroController::RunLeft);
    t.field("RunJumpLock", &HeroController::RunJumpLock);
    t.field("LockAnim", &HeroController::LockAnim);
    t.field("attack", &HeroController::attack);
    t.field("strong", &HeroController::strong);
    t.field("attackJump", &HeroController::attackJump);
    t.field("attackJumpVelocity", &HeroController::attackJumpVelocity);
    t.field("attRoll", &HeroController::attRoll);
    t.field("attackSwipe", &HeroController::attackSwipe);
    // Changes during play as well: WeaponBuy::equip sets it to false once a weapon has been taken
    // in hand, so a value from content holds only until something writes it.
    t.field("noShield", &HeroController::noShield);
    t.field("weapType", &HeroController::weapType);
    t.field("parry", &HeroController::parry);
    t.field("PlusParryVelocity", &HeroController::PlusParryVelocity);
    t.field("ParryGroundDust", &HeroController::ParryGroundDust);
    // WeaponBuy::equip destroys the object this refers to and then resets the reference. Code that
    // keeps its own copy of the reference across a weapon change must expect the object to be
    // gone.
    t.field("ShieldReturningObj", &HeroController::ShieldReturningObj);
    // The spelling is part of the content name. Correcting the string alone would cut off content
    // that uses it, while the member could be renamed freely as long as the string stays.
    t.field("parryMissleNumber", &HeroController::parryMissleNumber);
    t.field("itemUse", &HeroController::itemUse);
    t.field("roll", &HeroController::roll);
    t.field("RollCooldown", &HeroController::RollCooldown);
    t.field("sneakLock", &HeroController::sneakLock);
    t.field("cliffing", &HeroController::cliffing);
    t.field("cliffingHold", &HeroController::cliffingHold);
    t.field("DelayAction", &HeroController::DelayAction);
    t.field("delActNumber", &HeroController::delActNumber);
    t.field("DelActIsReady", &HeroController::DelActIsReady);
    // A field of the controller, with the same name as the DamageTaken component registered in
    // bindHero. Inside HeroController's own functions the bare name means this member, and the
    // component has to be written game::DamageTaken or with the class keyword.
    t.field("DamageTaken", &HeroController::DamageTaken);
    t.field("LastDamage", &HeroController::LastDamage);
    t.field("dType", &HeroController::dType);
    t.field("dmgTime", &HeroController::dmgTime);
    t.field("spikesDmg", &HeroController::spikesDmg);
    t.field("teleport", &HeroController::teleport);
    t.field("Dead", &HeroController::Dead);
    t.field("DeadZone", &HeroController::DeadZone);
    t.field("Victored", &HeroController::Victored);
    t.field("ControlOn", &HeroController::ControlOn);
    t.field("ControlReverse", &HeroController::ControlReverse);
    t.field("ControlReverseObj", &HeroController::ControlReverseObj);
    t.field("ControlReverseDuration", &HeroController::ControlReverseDuration);
    // Differs from item_3_Button below, which is a key field read by loadKey; this one goes
    // through the ordinary field call.
    t.field("Item_3", &HeroController::Item_3);
    t.field("it3", &HeroController::it3);
    t.field("inHub", &HeroController::inHub);
    t.field("inTutorial", &HeroController::inTutorial);
    t.field("Grounding", &HeroController::Grounding);
    t.field("GroundingSneakLock", &HeroController::GroundingSneakLock);
    t.field("SpineDmg", &HeroController::SpineDmg);
    t.field("BloodDmg", &HeroController::BloodDmg);
    t.field("StrikeDmg", &HeroController::StrikeDmg);
    t.field("FireDmg", &HeroController::FireDmg);
    t.field("PoisonDmg", &HeroController::PoisonDmg);
    t.field("LightningDmg", &HeroController::LightningDmg);
    t.field("BalanceBreakSound", &HeroController::BalanceBreakSound);
    // Capitals are not uniform among the sound names (JumpSound, rollSound, SwordWhoosh). Each
    // string copies its member exactly, so copy the name from here when writing content instead of
    // guessing its first letter.
    t.field("JumpSound", &HeroController::JumpSound);
    t.field("rollSound", &HeroController::rollSound);
    t.field("rollSound_1", &HeroController::rollSound_1);
    t.field("rollSound_2", &HeroController::rollSound_2);
    t.field("parrySound", &HeroController::parrySound);
    t.field("parriedSound", &HeroController::parriedSound);
    t.field("blockSound", &HeroController::blockSound);
    t.field("SwordWhoosh", &HeroController::SwordWhoosh);
    t.field("SwordWhooshRoll", &HeroController::SwordWhooshRoll);
    t.field("SwordWhooshStrong", &HeroController::SwordWhooshStrong);
    t.field("SwordJumpStrong", &HeroController::SwordJumpStrong);
    t.field("GreatSwordWhoosh", &HeroController::GreatSwordWhoosh);
    t.field("GreatSwordWhooshStrong", &HeroController::GreatSwordWhooshStrong);
    t.field("GrSwordEffectSound", &HeroController::GrSwordEffectSound);
    t.field("ShieldThrowSound", &HeroController::ShieldThrowSound);
    t.field("RodAttackSound", &HeroController::RodAttackSound);
    t.field("RodStrongAttackSound", &HeroController::RodStrongAttackSound);
    t.field("PunchWhoosh", &HeroController::PunchWhoosh);
    t.field("FistStrongSound", &HeroController::FistStrongSound);
    t.field("SwordDamage", &HeroController::SwordDamage);
    t.field("MagicWhoosh", &HeroController::MagicWhoosh);
    t.field("HealStaminaUseSound", &HeroController::HealStaminaUseSound);
    // ShopStand::purchase plays this through SoundPlay, after the key is recorded and the gold
    // taken; a refused purchase returns earlier and does not play it.
    t.field("buySound", &HeroController::buySound);
    t.field("QuestCompleteSound", &HeroController::QuestCompleteSound);
    t.field("QuestFailedSound", &HeroController::QuestFailedSound);
    t.field("TimeoutSound", &HeroController::TimeoutSound);
    t.field("VictorySound", &HeroController::VictorySound);
    t.field("OnGroundSmoke", &HeroController::OnGroundSmoke);
    t.field("SneakLockSmoke_1", &HeroController::SneakLockSmoke_1);
    t.field("SneakLockSmoke_3", &HeroController::SneakLockSmoke_3);
    t.field("WallDmgSmoke", &HeroController::WallDmgSmoke);
    t.field("hitEffect", &HeroController::hitEffect);
    t.field("EnemyHitEffect", &HeroController::EnemyHitEffect);
    t.field("EnemyHitEffectBalanceBuff", &HeroController::EnemyHitEffectBalanceBuff);
    t.field("EnemyHitEffectHitBuff", &HeroController::EnemyHitEffectHitBuff);
    t.field("EnemyFireHitEffect", &HeroController::EnemyFireHitEffect);
    t.field("EnemyPoisonHitEffect", &HeroController::EnemyPoisonHitEffect);
    t.field("EnemyLightningHitEffect", &HeroController::EnemyLightningHitEffect);
    t.field("parryEffect", &HeroController::parryEffect);
    t.field("blockEffect", &HeroController::blockEffect);
    t.field("SwordJumpStrongEffect", &HeroController::SwordJumpStrongEffect);
    // The effect and its Spawn are two independent entries: nothing here ties them together or
    // checks that content sets both. The same holds for the great sword, heal and magicColbMissile
    // pairs below.
    t.field("SwordJumpStrongEffectSpawn", &HeroController::SwordJumpStrongEffectSpawn);
    t.field("GreatSwordJumpStrongEffect", &HeroController::GreatSwordJumpStrongEffect);
    t.field("GreatSwordJumpStrongEffectSpawn", &HeroController::GreatSwordJumpStrongEffectSpawn);
    t.field("GreatSwordEffect", &HeroController::GreatSwordEffect);
    t.field("GreatSwordStrongEffect", &HeroController::GreatSwordStrongEffect);
    t.field("HalberdJumpStrongEffect", &HeroController::HalberdJumpStrongEffect);
    t.field("ShieldGroundThrow", &HeroController::ShieldGroundThrow);
    t.field("ShieldJumpThrow", &HeroController::ShieldJumpThrow);
    t.field("RodAttack", &HeroController::RodAttack);
    t.field("RodStrongAttack", &HeroController::RodStrongAttack);
    t.field("RodRollAttack", &HeroController::RodRollAttack);
    t.field("RodStrongJump", &HeroController::RodStrongJump);
    t.field("RodSkill", &HeroController::RodSkill);
    t.field("FistStrong", &HeroController::FistStrong);
    t.field("FistsJumpStrongFireballs", &HeroController::FistsJumpStrongFireballs);
    t.field("FistsRollFireballs", &HeroController::FistsRollFireballs);
    t.field("FistsSkill", &HeroController::FistsSkill);
    t.field("healEffect", &HeroController::healEffect);
    t.field("healEffectSpawn", &HeroController::healEffectSpawn);
    t.field("staminaEffect", &HeroController::staminaEffect);
    t.field("magicColbMissile", &HeroController::magicColbMissile);
    t.field("magicColbMissileSpawn", &HeroController::magicColbMissileSpawn);
    t.field("magicTrapMissile", &HeroController::magicTrapMissile);
    // Key fields go through custom because their content is a key name that loadKey must turn into
    // an eng::Key. The field is named twice on each line, once as the string and once as the
    // template argument. A copied line with only the string changed still builds, but then loads
    // the new name into the old field, so change both.
    t.custom("rightButton", "Key", &loadKey<&HeroController::rightButton>);
    t.custom("leftButton", "Key", &loadKey<&HeroController::leftButton>);
    t.custom("upButton", "Key", &loadKey<&HeroController::upButton>);
    t.custom("downButton", "Key", &loadKey<&HeroController::downButton>);
    t.custom("jumpButton", "Key", &loadKey<&HeroController::jumpButton>);
    t.custom("attackButton", "Key", &loadKey<&HeroController::attackButton>);
    t.custom("rollButton", "Key", &loadKey<&HeroController::rollButton>);
    t.custom("parryButton", "Key", &loadKey<&HeroController::parryButton>);
    t.custom("item_1_Button", "Key", &loadKey<&HeroController::item_1_Button>);
    t.custom("item_2_Button", "Key", &loadKey<&HeroController::item_2_Button>);
    t.custom("item_3_Button", "Key", &loadKey<&HeroController::item_3_Button>);
    // From here on the entries are functions, not data. They are registered in two ways, method
    // and handler, and the choice is made per function; keep an entry's kind when moving or
    // renaming it.
    t.method("RUN_RIGHT", &HeroController::RUN_RIGHT);
    t.method("RUN_LEFT", &HeroController::RUN_LEFT);
    t.method("ATTACK_HOLD", &HeroController::ATTACK_HOLD);
    t.method("GULLVEIG_ATTACK_HOLD", &HeroController::GULLVEIG_ATTACK_HOLD);
    t.method("BLOCK_HOLD", &HeroController::BLOCK_HOLD);
    t.method("GULLVEIG_BLOCK_HOLD", &HeroController::GULLVEIG_BLOCK_HOLD);
    t.method("CLIFFING_HOLD", &HeroController::CLIFFING_HOLD);
    t.method("GULLVEIG_ATTACK", &HeroController::GULLVEIG_ATTACK);
    t.method("GULLVEIG_ROLL", &HeroController::GULLVEIG_ROLL);
    t.method("GULLVEIG_JUMP", &HeroController::GULLVEIG_JUMP);
    t.method("GULLVEIG_PARRY", &HeroController::GULLVEIG_PARRY);
    t.method("GULLVEIG_ITEM_1", &HeroController::GULLVEIG_ITEM_1);
    t.method("GULLVEIG_ITEM_3", &HeroController::GULLVEIG_ITEM_3);
    t.method("PLATFORM_DOWN", &HeroController::PLATFORM_DOWN);
    t.method("CONTROL_ONOFF", &HeroController::CONTROL_ONOFF);
    t.method("attackACT", &HeroController::attackACT);
    t.method("jumpACT", &HeroController::jumpACT);
    t.method("parryACT", &HeroController::parryACT);
    t.method("ItemACT", &HeroController::ItemACT);
    // Registered with method, although LOCKANIM and LOCKANIMOFF just below use handler: a shared
    // prefix does not mean a shared kind.
    t.method("LOCKANIM_AFTER", &HeroController::LOCKANIM_AFTER);
    t.handler("DELAY_ACTION", &HeroController::DELAY_ACTION);
    t.handler("LOCKANIM", &HeroController::LOCKANIM);
    t.handler("LOCKANIMOFF", &HeroController::LOCKANIMOFF);
    t.handler("DELAY_READY", &HeroController::DELAY_READY);
    t.handler("ATTACK_READY", &HeroController::ATTACK_READY);
    t.handler("STRONG_ATTACK", &HeroController::STRONG_ATTACK);
    t.handler("STRONG_JUMP_VELOCITY", &HeroController::STRONG_JUMP_VELOCITY);
    t.handler("STRONG_JUMP_TYPE_5", &HeroController::STRONG_JUMP_TYPE_5);
    t.handler("JumpType_0", &HeroController::JumpType_0);
    t.handler("BLOCK_LOCKANIMOFF", &HeroController::BLOCK_LOCKANIMOFF);
    t.handler("BLOCK_END", &HeroController::BLOCK_END);
    // The lower-case k is in both the string and the member, here and in ATTACk_2_END, while
    // ATTACK_ROLL_END and ATTACK_JUMP_END have a capital. Content has to match each spelling as it
    // stands.
    t.handler("ATTACk_END", &HeroController::ATTACk_END);
    t.handler("ATTACk_2_END", &HeroController::ATTACk_2_END);
    t.handler("ATTACK_ROLL_END", &HeroController::ATTACK_ROLL_END);
    t.handler("ATTACK_JUMP_END", &HeroController::ATTACK_JUMP_END);
    t.handler("PARRY_END", &HeroController::PARRY_END);
    t.handler("ITEM_USE_END", &HeroController::ITEM_USE_END);
    t.method("JUMPCD", &HeroController::JUMPCD);
    t.method("CONTROL_REVERSE", &HeroController::CONTROL_REVERSE);
    // START_TELEPORT is a method and START_TELEPORT_OFF a handler, while TELEPORT and TELEPORT_OFF
    // are both methods, so the _OFF ending does not tell the kind either.
    t.method("START_TELEPORT", &HeroController::START_TELEPORT);
    t.handler("START_TELEPORT_OFF", &HeroController::START_TELEPORT_OFF);
    t.method("TELEPORT", &HeroController::TELEPORT);
    t.method("TELEPORT_OFF", &HeroController::TELEPORT_OFF);
    t.handler("DMG_TAKEN_END", &HeroController::DMG_TAKEN_END);
    t.handler("STOP_VELOCITY", &HeroController::STOP_VELOCITY);
    t.method("SNEAK_LOCK", &HeroController::SNEAK_LOCK);
    t.handler("SNEAK_LOCK_END", &HeroController::SNEAK_LOCK_END);
    t.handler("DEAD_CHECK", &HeroController::DEAD_CHECK);
    t.handler("LOSE_LEVEL", &HeroController::LOSE_LEVEL);
    // --- weapon events (hero_weapon_events.cpp) ---
    t.handler("ATTACK_STAMINA_CHANGE", &HeroController::ATTACK_STAMINA_CHANGE);
    t.handler("STRONG_ATTACK_STAMINA_CHANGE", &HeroController::STRONG_ATTACK_STAMINA_CHANGE);
    t.handler("WEAPON_1_PUSH", &HeroController::WEAPON_1_PUSH);
    t.handler("WEAPON_1_STRONGPUSH", &HeroController::WEAPON_1_STRONGPUSH);
    t.handler("WEAPON_1_JUMPPUSH", &HeroController::WEAPON_1_JUMPPUSH);
    t.handler("WEAPON_1_ROLLPUSH", &HeroController::WEAPON_1_ROLLPUSH);
    t.handler("ROLL_PUSH", &HeroController::ROLL_PUSH);
    t.handler("WEAPON_EFFECT_SPAWN", &HeroController::WEAPON_EFFECT_SPAWN);
    t.handler("SHIELD_THROW", &HeroController::SHIELD_THROW);
    t.handler("GREAT_SWORD_GROUND_CHECK", &HeroController::GREAT_SWORD_GROUND_CHECK);
    t.handler("GREAT_SWORD_STRONG_EFFECT", &HeroController::GREAT_SWORD_STRONG_EFFECT);
    t.handler("WeaponSound", &HeroController::WeaponSound);
    t.handler("WeaponStrongSound", &HeroController::WeaponStrongSound);
    t.handler("ROLL_SOUND_1", &HeroController::ROLL_SOUND_1);
    t.handler("ROLL_SOUND_2", &HeroController::ROLL_SOUND_2);
    t.handler("ITEM_USE_EFFECT", &HeroController::ITEM_USE_EFFECT);
    t.method("NO_SHIELD_OFF", &HeroController::NO_SHIELD_OFF);
    // Native code calls this one directly too: the stands use it for buySound and for the
    // buttonClick sound held by HeroStats.
    t.method("SoundPlay", &HeroController::SoundPlay);
    // The one function here whose content name differs from its member: "rollACT" runs
    // rollButton_, in line with attackACT, jumpACT and parryACT above. Mind the trailing
    // underscore, since rollButton without it is the key field loaded earlier.
    t.method("rollACT", &HeroController::rollButton_);
}

// One call registers the controller, its sensors, the canvas script and, through bindHeroStats,
// the stats. A new hero component has to be added here or in one of the functions called from
// here, or content cannot name it through this binding.
void bindHero(eng::TypeRegistry& r) {
    HeroController::bind(r);
    // The member pointers of the sensors are formed in a free function, so these fields must stay
    // accessible from outside their classes; making one private would break the build here.
    r.add<HeroGround>("HeroGround").field("hero", &HeroGround::hero);
    // The three steps are separate named fields, not a list: a fourth would need its own member
    // and its own line.
    r.add<HeroSteps>("HeroSteps")
        .field("hero", &HeroSteps::hero)
        .field("step_1", &HeroSteps::step_1)
        .field("step_2", &HeroSteps::step_2)
        .field("step_3", &HeroSteps::step_3);
    // Here, outside HeroController, the bare name DamageTaken means the component class, not the
    // controller's field. The two strings do not collide, since one names a type and the other a
    // field within HeroController.
    r.add<DamageTaken>("DamageTaken")
        .field("hero", &DamageTaken::hero)
        .field("IFrames", &DamageTaken::IFrames);
    r.add<SpineDmgTaken>("SpineDmgTaken").field("hero", &SpineDmgTaken::hero);
    // Registered along with the hero although its header lives under flow: the controller's canvas
    // object is where ShopStand::overlay looks for this component.
    CanvasScript::bind(r);
    // Hero stats, weapons and hero missiles.
    bindHeroStats(r);
}

}  // namespace game
