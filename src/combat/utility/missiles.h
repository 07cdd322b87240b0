#pragma once
// Missiles that move by themselves once spawned: one that homes on the hero, one that hovers
// beside a body until it launches, and the runner that travels along the floor spawning its
// missile until an arena edge ends it (an EnemyDamageSpawner, placed by spawnRunner).
#include "engine/core/math.h"
#include "engine/reflect/field_traits.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace eng {
class Object;
class World;
}  // namespace eng

namespace game {

class EnemyDamageSpawner;

// The homing missile. Its moving part (`moveObject`) flies along its forward axis and each
// physics step turns toward the hero's centre by the share speedRot x step of what is left of
// the turn (all of it at 1 or more; none at 0, when it flies straight). The missile object, which
// carries the EnemyDamage that its spawner handed the hero, is kept on the moving part. It never
// ends itself: its hitbox's missile kind or its spawner's timer does. (The name is the content's;
// several fights carry it.)
class GullveigMagicMissile : public eng::ComponentOf<GullveigMagicMissile> {
public:
    static constexpr float kDownDrift = 15;  // units/s toward the object's down side (DownMove)

    eng::ObjectRef moveObject;   // the part that flies and turns (a sibling or a child)
    float speed = 0;             // units/s along the moving part's forward axis
    float speedRot = 0;          // share of the remaining turn per second
    bool RotateToHero = false;   // the object itself faces the hero's side (rotation 0 or 180)
    bool startRotateHero = false;  // at start the moving part looks at the hero's centre
    // At start the moving part keeps the heading its template or spawner gave it (over
    // startRotateHero and the random heading); set right after the copy, before it starts.
    bool NotRotate = false;
    bool DownMove = false;

    void start() override;
    void update() override;
    void fixedUpdate() override;
    const eng::ObjectRef& target() const { return hero; }

private:
    void faceHeroSide();
    eng::ObjectRef hero;  // from the EnemyDamage on this object, when it starts
};

// A missile that hovers at (posX, posY) from a body, following it each physics step, until
// TimeToShot has passed and the hero's centre is within DistToShot of it; then it aims its
// flying part at the hero's centre (lookAtObj turns, `missile` takes transformRotation's
// rotation), switches on that part's colliders and ObjectMove, switches on the copy's
// ObjDestroy, plays the hero's cast whoosh and switches itself off: it follows no more and
// never launches twice. `missile` starts with its collider and ObjectMove off.
class HoverMissile : public eng::ComponentOf<HoverMissile> {
public:
    eng::ObjectRef hero;   // set by the spawner
    eng::ObjectRef body;   // the body it hovers beside; set by the spawner
    eng::ObjectRef missile;            // the flying part (EnemyDamage, collider, ObjectMove)
    eng::ObjectRef lookAtObj;          // turns to the hero at the launch
    eng::ObjectRef transformRotation;  // whose rotation the flying part takes
    float posX = 0, posY = 0;  // hover offset from the body
    float TimeToShot = 1;      // s before a launch is allowed
    float DistToShot = 100;    // the hero's centre must be this near (x and y)

    void start() override;
    void update() override;
    void fixedUpdate() override;
    float waited() const { return timer; }
    float distance() const { return Dist; }

private:
    void launch();
    float timer = 0;
    float Dist = 0;
};

// A copy of the runner template `tmpl` (an EnemyDamageSpawner) on the floor at `at`, heading
// right (rotation 0) or left (turned 180 about y), ended by the arena edge it heads for, with
// the hero handed to it and to its own hitboxes. Null when the template has no runner.
EnemyDamageSpawner* spawnRunner(eng::World& w, const eng::Object& tmpl, eng::Vec2 at, bool right,
                                const eng::ObjectRef& hero);

}  // namespace game
