/*
 * Makes the shared combat parts known to the type registry, so that their data and methods can be
 * reached by name. Two entry points take the registry from their caller: one runs four file-local
 * helpers over the movers, relays, missiles and scene pieces, the other registers the mirror
 * fight. Each registration opens a type with add and chains field calls for data members and
 * handler calls for methods onto the result. No state is kept here; everything goes into the
 * registry passed in.
 */
#include "combat/bind_utility.h"

#include "combat/mirror/doppelganger_agr.h"
#include "combat/mirror/doppelganger_cont.h"
#include "combat/platform/platform_script.h"
#include "combat/turret/dragon_head.h"
#include "combat/utility/event_relays.h"
#include "combat/utility/landing_spawn.h"
#include "combat/utility/missiles.h"
#include "combat/utility/movers.h"
#include "combat/utility/wall_face.h"
#include "engine/reflect/type.h"

namespace game {

namespace {

// The compiler checks the member pointer of each pair but not the string beside it, so a misspelt
// string still builds. When a member is renamed, the string has to stay as it is, because it is
// the name that content uses.
void bindMovers(eng::TypeRegistry& r) {
    r.add<ObjDestroy>("ObjDestroy")
        .field("timeToDestroy", &ObjDestroy::timeToDestroy)
        .field("TimerOn", &ObjDestroy::TimerOn);
    r.add<ObjRotate>("ObjRotate").field("speed", &ObjRotate::speed);
    r.add<ObjectMove>("ObjectMove")
        .field("speedX", &ObjectMove::speedX)
        .field("speedZ", &ObjectMove::speedZ)
        .field("Delay", &ObjectMove::Delay)
        .field("DelayTime", &ObjectMove::DelayTime);
    r.add<PlaySoundCycle>("PlaySoundCycle")
        .field("hero", &PlaySoundCycle::hero)
        .field("TimeCycle", &PlaySoundCycle::TimeCycle)
        .field("Sound", &PlaySoundCycle::Sound)
        .field("StartPlay", &PlaySoundCycle::StartPlay);
    // The slots are separate members, not an array, so each has its own line: fifteen objects and
    // five sounds. A further slot needs both a new member and a new line here.
    r.add<LinkToObjects>("LinkToObjects")
        .field("Obj_1", &LinkToObjects::Obj_1)
        .field("Obj_2", &LinkToObjects::Obj_2)
        .field("Obj_3", &LinkToObjects::Obj_3)
        .field("Obj_4", &LinkToObjects::Obj_4)
        .field("Obj_5", &LinkToObjects::Obj_5)
        .field("Obj_6", &LinkToObjects::Obj_6)
        .field("Obj_7", &LinkToObjects::Obj_7)
        .field("Obj_8", &LinkToObjects::Obj_8)
        .field("Obj_9", &LinkToObjects::Obj_9)
        .field("Obj_10", &LinkToObjects::Obj_10)
        .field("Obj_11", &LinkToObjects::Obj_11)
        .field("Obj_12", &LinkToObjects::Obj_12)
        .field("Obj_13", &LinkToObjects::Obj_13)
        .field("Obj_14", &LinkToObjects::Obj_14)
        .field("Obj_15", &LinkToObjects::Obj_15)
        .field("sound_1", &LinkToObjects::sound_1)
        .field("sound_2", &LinkToObjects::sound_2)
        .field("sound_3", &LinkToObjects::sound_3)
        .field("sound_4", &LinkToObjects::sound_4)
        .field("sound_5", &LinkToObjects::sound_5);
}

// These parts also expose methods. A handler line registers a method under a name, as a field line
// does for data, so renaming one of these strings cuts off whatever calls the method by it.
void bindRelays(eng::TypeRegistry& r) {
    // The first of each numbered row carries no number: sound is followed by sound_2, and
    // playEvent by playEvent_2. The numbers belong to the names and need not run on, as
    // MissileSpawn and MissileSpawn_3 show.
    r.add<playSoundEvent>("playSoundEvent")
        .field("hero", &playSoundEvent::hero)
        .field("sound", &playSoundEvent::sound)
        .field("sound_2", &playSoundEvent::sound_2)
        .field("sound_3", &playSoundEvent::sound_3)
        .field("sound_4", &playSoundEvent::sound_4)
        .field("sound_5", &playSoundEvent::sound_5)
        .field("Missile", &playSoundEvent::Missile)
        .field("MissileSpawn", &playSoundEvent::MissileSpawn)
        .field("MissileSpawn_3", &playSoundEvent::MissileSpawn_3)
        .field("MissileSpawnSound", &playSoundEvent::MissileSpawnSound)
        .field("MissileSpawnParent", &playSoundEvent::MissileSpawnParent)
        .field("MissileSpeed", &playSoundEvent::MissileSpeed)
        .field("strongShake", &playSoundEvent::strongShake)
        .field("timeShake", &playSoundEvent::timeShake)
        .field("RotObject", &playSoundEvent::RotObject)
        .handler("playEvent", &playSoundEvent::playEvent)
        .handler("playEvent_2", &playSoundEvent::playEvent_2)
        .handler("playEvent_3", &playSoundEvent::playEvent_3)
        .handler("playEvent_4", &playSoundEvent::playEvent_4)
        .handler("playEvent_5", &playSoundEvent::playEvent_5)
        .handler("ShakeEvent", &playSoundEvent::ShakeEvent)
        .handler("InstMissile", &playSoundEvent::InstMissile)
        .handler("InstMissileNoSound", &playSoundEvent::InstMissileNoSound)
        .handler("AmmitUltBall", &playSoundEvent::AmmitUltBall)
        .handler("ObjRot", &playSoundEvent::ObjRot);
    r.add<LookAtMissile>("LookAtMissile")
        .field("hero", &LookAtMissile::hero)
        .field("SpawnSound", &LookAtMissile::SpawnSound)
        .handler("LOOK_AT", &LookAtMissile::LOOK_AT);
    // Only data is registered for this type. Without a handler line, none of its methods can be
    // called by name through this binding.
    r.add<SkadiArrow>("SkadiArrow")
        .field("Spike", &SkadiArrow::Spike)
        .field("SpikeWall", &SkadiArrow::SpikeWall)
        .field("SpikeSpawn", &SkadiArrow::SpikeSpawn)
        .field("OnlyWall", &SkadiArrow::OnlyWall)
        .field("OnlyGround", &SkadiArrow::OnlyGround)
        .field("NeithFireArrow", &SkadiArrow::NeithFireArrow)
        .field("PlatformMissileDestr", &SkadiArrow::PlatformMissileDestr)
        .field("Slime", &SkadiArrow::Slime)
        .field("izbaObj", &SkadiArrow::izbaObj)
        .field("babaObj", &SkadiArrow::babaObj);
    // With no fields or handlers to offer, the type is still added, so that it is known under its
    // name.
    r.add<WallBreak>("WallBreak");
}

// Both missiles are set up through data alone. Their members share no common base here, so each
// type lists its full set of fields.
void bindMissiles(eng::TypeRegistry& r) {
    r.add<GullveigMagicMissile>("GullveigMagicMissile")
        .field("moveObject", &GullveigMagicMissile::moveObject)
        .field("speed", &GullveigMagicMissile::speed)
        .field("speedRot", &GullveigMagicMissile::speedRot)
        .field("RotateToHero", &GullveigMagicMissile::RotateToHero)
        .field("startRotateHero", &GullveigMagicMissile::startRotateHero)
        .field("NotRotate", &GullveigMagicMissile::NotRotate)
        .field("DownMove", &GullveigMagicMissile::DownMove);
    r.add<HoverMissile>("HoverMissile")
        .field("hero", &HoverMissile::hero)
        .field("body", &HoverMissile::body)
        .field("missile", &HoverMissile::missile)
        .field("lookAtObj", &HoverMissile::lookAtObj)
        .field("transformRotation", &HoverMissile::transformRotation)
        .field("posX", &HoverMissile::posX)
        .field("posY", &HoverMissile::posY)
        .field("TimeToShot", &HoverMissile::TimeToShot)
        .field("DistToShot", &HoverMissile::DistToShot);
}

void bindScenePieces(eng::TypeRegistry& r) {
    r.add<PlatformScript>("PlatformScript")
        .field("hero", &PlatformScript::hero)
        .field("ColliderObj", &PlatformScript::ColliderObj)
        .field("CliffReady", &PlatformScript::CliffReady)
        .field("Ra", &PlatformScript::Ra)
        .field("PlatformParent", &PlatformScript::PlatformParent);
    // The spelling firballSpawn is the registered name as well as the member's. Changing the
    // string would lose the values stored under it.
    r.add<DragonHead>("DragonHead")
        .field("hero", &DragonHead::hero)
        .field("fireball", &DragonHead::fireball)
        .field("firballSpawn", &DragonHead::firballSpawn)
        .field("fireballDestr", &DragonHead::fireballDestr)
        .field("fireballDestrSound", &DragonHead::fireballDestrSound)
        .handler("SHOT_FIREBALL", &DragonHead::SHOT_FIREBALL);
}

}  // namespace

// The helpers register different types, so none of them relies on another having run before it.
void bindCombatUtility(eng::TypeRegistry& r) {
    bindMovers(r);
    bindRelays(r);
    bindMissiles(r);
    bindScenePieces(r);
}

void bindMirrorFight(eng::TypeRegistry& r) {
    // The controller registers itself through its own static bind, which keeps its list of names
    // with the class. The other type of the fight needs one field and is added here directly.
    DoppelgangerCont::bind(r);
    r.add<DoppelgangerAgr>("DoppelgangerAgr").field("boss", &DoppelgangerAgr::boss);
}

}  // namespace game
