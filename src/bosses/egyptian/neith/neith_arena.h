#pragma once
// The small pieces of Neith's tomb: the floor spikes and the ceiling guns she switches on as
// she loses health, a floor button that her missiles press, her bouncing arrow and her scarab.
// Their visible work (rising spikes, the gun's shot, the button going down) is done by their
// own clips, which call the handlers below; the hits go through the EnemyDamage hitboxes that
// those clips switch on.
#include "engine/reflect/field_traits.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace eng {
class Collider;
class TypeRegistry;
}  // namespace eng

namespace game {

// A row of floor spikes. Its machine is off until Neith switches it on (at 85 %); its waiting
// clip then calls On(), which switches this component on. From then on it waits a real time
// drawn in [minTime, maxTime], sets "On" (the clip warns, raises the spikes and lowers them),
// and the clip's end calls Off(), which starts the wait again. Her death stops it for good:
// a later On() from the waiting clip no longer brings it back.
class NeithSpikes : public eng::ComponentOf<NeithSpikes> {
public:
    float minTime = 0, maxTime = 0;  // s, the wait before the spikes rise
    bool isOn = false;               // the spikes are up (their clip plays)

    void start() override;
    void update() override;
    void On();
    void Off();
    // Stopped for good (her death): switched off, and On() does nothing any more.
    void stop();
    bool stopped() const { return stopped_; }
    float wait() const { return time; }

private:
    float time = 0, timer = 0;
    bool stopped_ = false;
};

// A gun in the ceiling: while armed and active, the hero entering its trigger (the floor under
// it) fires its playSoundEvent's missile at him, fails the level's quest through Neith and
// disarms it until its shot clip's On() arms it again. It is unarmed until Neith switches it on
// (at 65 %): before that the hero may walk under it freely. Her death clears Active for good.
class NeithCeilGun : public eng::ComponentOf<NeithCeilGun> {
public:
    bool Active = true;  // may fire at all
    eng::ObjectRef neith;

    void onTriggerEnter(eng::Collider& other) override;
    void On();
    // Neith's switch-on: its machine runs and it is armed.
    void switchOn();
    bool armed() const { return isOn; }

private:
    bool isOn = false;
};

// A stone button in the floor: any enemy missile but a scarab entering its trigger presses it
// ("On"); its clip's Off() lets it up again with its second clip.
class NeithButton : public eng::ComponentOf<NeithButton> {
public:
    bool isOn = false;

    void onTriggerEnter(eng::Collider& other) override;
    void Off();
};

// The bouncing arrow, flown by its template's mover along its right axis: each accepted
// "Ground" contact (at most one per kCoolDown) turns it up or down by Rot degrees, with a spark
// and a sound; an arena wall ends it.
class NeithBounceArrow : public eng::ComponentOf<NeithBounceArrow> {
public:
    static constexpr float kCoolDown = 0.2f;  // s between two bounces
    bool down = false;   // flying downward
    bool left = false;   // flying to the left (set by Neith at the shot)
    float Rot = 54.5f;   // the bounce angle, degrees
    eng::ObjectRef spark, sparkSpawn;
    eng::SoundRef bounceSound;

    void update() override;
    void onTriggerEnter(eng::Collider& other) override;
    bool coolingDown() const { return cd; }

private:
    float timer = 0;
    bool cd = false;
};

// A scarab thrown by Neith: it flies as thrown, and where it first lands it turns to face the
// hero and runs straight on along the floor (its hitbox cannot be parried) until its timer
// removes it. One thrown past the end of the floor never lands: it is removed once it has been
// in the air kLostAfter, rather than falling for the rest of the fight.
class Scarab : public eng::ComponentOf<Scarab> {
public:
    static constexpr float kLostAfter = 4;  // s in the air: no throw of hers flies this long
    eng::ObjectRef hero;
    eng::ObjectRef Scar;  // the running body: machine, box collider and EnemyDamage
    float speed = 0;      // units/s
    bool Run = false;     // landed and running
    eng::SoundRef grounding;

    void onTriggerEnter(eng::Collider& other) override;
    void fixedUpdate() override;

private:
    float flight_ = 0;  // s in the air
};

void bindNeithArena(eng::TypeRegistry& r);

}  // namespace game
