#pragma once
// Animation-event relays on spawned boss objects: their clips call these at set frames to
// play a sound, shake the camera, fire missiles or turn toward the hero.
#include "engine/reflect/field_traits.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace game {

// The spelling is the content's: clips call its handlers by these names.
class playSoundEvent : public eng::ComponentOf<playSoundEvent> {
public:
    // Below this the missile keeps its template's own flight speed (units/s).
    static constexpr float kOwnSpeedUpTo = 100;
    // An aim point this close (units) above the hero is nudged aside so the aim has a side.
    static constexpr float kAimNudge = 0.1f;
    // Lifetime given to each ball of the two-ball volley (seconds).
    static constexpr float kUltBallLife = 3;

    eng::ObjectRef hero;
    eng::SoundRef sound, sound_2, sound_3, sound_4, sound_5;
    eng::ObjectRef Missile;         // template
    eng::ObjectRef MissileSpawn;    // spawn point
    eng::ObjectRef MissileSpawn_3;  // second spawn rotation of the two-ball volley
    eng::SoundRef MissileSpawnSound;
    eng::ObjectRef MissileSpawnParent;  // point aimed at the hero first, optional
    float MissileSpeed = 0;
    float strongShake = 0, timeShake = 0;
    eng::ObjectRef RotObject;  // whose x decides which way ObjRot turns

    void playEvent();
    void playEvent_2();
    void playEvent_3();
    void playEvent_4();
    void playEvent_5();
    void ShakeEvent();
    void InstMissile();
    void InstMissileNoSound();
    void AmmitUltBall();
    void ObjRot();

private:
    // A copy of Missile at MissileSpawn's position with `rot`, handed the hero. Null when the
    // template or the spawn point is missing.
    eng::Object* spawnMissile(const eng::Quat& rot);
};

// Aims its object at the hero's centre and plays its spawn sound, when a clip says so.
class LookAtMissile : public eng::ComponentOf<LookAtMissile> {
public:
    eng::ObjectRef hero;
    eng::SoundRef SpawnSound;

    void LOOK_AT();
};

}  // namespace game
