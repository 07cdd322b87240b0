#pragma once
// Small parts that spawned templates carry: timed self-destruction, an accelerating spin,
// straight flight, a repeating sound and numbered links into a compound template.
#include "engine/reflect/field_traits.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace game {

// Destroys its object `timeToDestroy` seconds (scaled time) after `TimerOn` is switched on.
// A spawner may switch the timer on later; left off, the object stays for good.
class ObjDestroy : public eng::ComponentOf<ObjDestroy> {
public:
    float timeToDestroy = 0;  // seconds
    bool TimerOn = false;     // the countdown runs

    void update() override;
    float elapsed() const { return timer; }

private:
    float timer = 0;
};

// Spins its object about the scene's depth axis, in scene space whatever the object's own
// rotation. The speed grows by kSpeedUp every second, so t seconds in it is speed0 + 4 t.
class ObjRotate : public eng::ComponentOf<ObjRotate> {
public:
    static constexpr float kSpeedUp = 4;  // degrees per second, gained each second
    float speed = 0;                      // degrees per second

    void update() override;
};

// Flies its object straight on: along its right axis at `speedX` and, when `speedZ` is above
// 0, along its forward (aim) axis too. With `Delay` it holds still for `DelayTime` first.
class ObjectMove : public eng::ComponentOf<ObjectMove> {
public:
    float speedX = 0;  // units/s along the right axis
    float speedZ = 0;  // units/s along the forward axis, used when above 0
    bool Delay = false;
    float DelayTime = 0;  // seconds

    void update() override;
    void fixedUpdate() override;

private:
    float DelayTimer = 0;
};

// Plays `Sound` through the hero every `TimeCycle` seconds; with `StartPlay` the first play
// comes on the first frame instead of one period in.
class PlaySoundCycle : public eng::ComponentOf<PlaySoundCycle> {
public:
    eng::ObjectRef hero;
    float TimeCycle = 1;  // seconds between plays
    eng::SoundRef Sound;
    bool StartPlay = false;

    void start() override;
    void update() override;

private:
    float timer = 0;
};

// Numbered links inside a compound template, through which the code that spawns a copy reaches
// its parts (the damaging part is usually Obj_1). No behaviour of its own.
class LinkToObjects : public eng::ComponentOf<LinkToObjects> {
public:
    eng::ObjectRef Obj_1, Obj_2, Obj_3, Obj_4, Obj_5, Obj_6, Obj_7, Obj_8, Obj_9, Obj_10, Obj_11,
        Obj_12, Obj_13, Obj_14, Obj_15;
    eng::SoundRef sound_1, sound_2, sound_3, sound_4, sound_5;

    // Link n (1..15); an empty reference outside that range.
    eng::ObjectRef obj(int n) const;
};

// Link n of a spawned copy's LinkToObjects: null without a copy, its links or that link.
eng::Object* linkedPart(eng::Object* copy, int n);

}  // namespace game
