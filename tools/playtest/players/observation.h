#pragma once
// What an automatic player may know of the fight: a read-only picture of the world, built anew
// every tick. Building it reads components and placements and writes nothing, so a fight with a
// player hashes the same as the same fight driven by the same keys from outside.
//
// Positions and sizes are world units (y up), velocities units/s, times seconds of game time.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/handle.h"

namespace eng {
class World;
}

namespace playtest {

struct HeroView {
    bool present = false;
    eng::Vec2 pos{0, 0};      // feet
    eng::Vec2 vel{0, 0};
    bool right = true;        // facing right
    float health = 0, maxHealth = 1;
    float stamina = 0, maxStamina = 1;
    bool onGround = true;
    bool onPlatform = false;
    bool locked = false;      // an action runs: no other starts (LockAnim)
    bool attacking = false;   // a ground, jump or roll attack runs
    bool rolling = false;
    bool parrying = false;    // the weapon skill runs
    bool usingItem = false;
    bool hurt = false;        // knocked back
    bool sneakLock = false;   // landing, knock-down or parry-slide lock
    bool dead = false;
    bool decided = false;     // the level is over for him, won or lost (Victored, DeadZone)
    bool control = true;      // he takes input
    bool reversed = false;    // the sign of reversed controls shows about him
    float skillCooldown = 0;  // s after the weapon skill ends before it can start again
    int healItemsLeft = 0;    // uses left of the healing item, over all slots
    int healSlot = 0;         // the first slot (1-3) that holds a usable healing item; 0 none
    int weapon = 1;           // the weapon kind its HUD icon shows (game::weapon_id)
};

// An enemy body: a boss or minion (it has EnemyStats), or a turret.
struct EnemyView {
    eng::ObjectId id;
    std::string name;
    eng::Vec2 pos{0, 0};
    bool right = true;
    float health = 0, maxHealth = 0;
    bool turret = false;      // stationary and only fires missiles
    bool alive = true;
    bool bar = false;         // it shows a health bar: a body that can be worn down
    bool onGround = true;
    // The pose it shows, for a body with the boss skeleton (all false for one without). How
    // long a pose will last is nowhere here: a player learns that by watching.
    bool boss = false;
    bool engaged = false;     // the loop has begun: waiting, acting or reacting
    bool waiting = false;     // its waiting pose, standing or walking, between two actions
    bool attacking = false;   // an attack pose
    bool running = false;     // running at the hero
    bool stunned = false;
    bool staggered = false;   // DmgTaken
    bool changing = false;    // a stage change plays, its bars hidden: no hit lands meanwhile
    bool rising = false;      // getting up from a fall: a blow now puts it down again
    std::string clip;         // the animator's clip now playing
};

// An enemy hitbox, missile, explosion or hazard that is on now (object active, collider on)
// and drawn: it or the object that carries it shows on screen.
struct ThreatView {
    eng::ObjectId id;
    std::string name;
    eng::Vec2 pos{0, 0};      // centre of the collider's bounds
    eng::Vec2 vel{0, 0};      // its body's velocity; 0 for one carried by a boss's bone
    eng::Vec2 size{0, 0};     // bounds
    bool missile = false;     // owned by no boss body
    eng::ObjectId owner;      // the boss a melee hitbox belongs to
    bool prey = false;        // the bite of a small creature (a slime) that one blow kills
};

// A wind-up's glint: gold for a blow that can be parried, red for one that cannot.
struct GlintView {
    eng::ObjectId id;
    eng::Vec2 pos{0, 0};
    bool gold = true;
    eng::ObjectId owner;      // the enemy body it belongs to, if any
};

struct BoxView {
    eng::Vec2 min{0, 0}, max{0, 0};
};

// A hazard on screen whose collider is off: a ground mark or a gathering missile that has not
// struck yet, or one that has struck and is fading (a player tells them apart by memory).
struct MarkView {
    eng::ObjectId id;
    eng::Vec2 pos{0, 0};      // centre of the collider's bounds
    eng::Vec2 size{0, 0};
    bool travels = false;     // a missile gathering before it flies (it has a course of its own),
                              // or a spark running along the ground that bursts as it goes
    std::string name;         // the look of it: what strikes from this mark looks the same
    // A gathering missile drawn pointing along its course (a blade aimed before it flies): the
    // way it points in the plane, a unit vector; 0 for one that shows no course.
    eng::Vec2 aim{0, 0};
};

struct Observation {
    uint64_t tick = 0;
    double time = 0;            // scaled game seconds
    bool timeStopped = false;   // time scale 0 (a help message or the pause)
    bool messageOpen = false;   // a blocking message waits to be closed (confirm closes it)
    bool pauseOpen = false;
    bool panelShown = false;    // the end or lose panel is up
    HeroView hero;
    std::vector<EnemyView> enemies;
    std::vector<ThreatView> threats;
    std::vector<GlintView> glints;
    std::vector<MarkView> marks;
    std::vector<BoxView> platforms;  // one-way platforms' solid tops
    // Ground a trap watches while it shows armed (a ceiling gun's red eye and the light it
    // throws on the floor under it): walking or rolling into it sets the trap off.
    std::vector<BoxView> tripwires;
    // Things a blow sends flying the way the hero faces (tagged "Strikeable"), as drawn.
    std::vector<BoxView> strikeables;
    bool hasExit = false;            // the level's end zone
    BoxView exit;
    bool exitUsed = false;           // the training ground's end trigger has fired
    float arenaLeft = -1e9f, arenaRight = 1e9f;  // inner faces of the side walls
    float groundY = -200;            // the lowest floor's top (an arena may have floors below)
    // Window position of the pause button, for players that click it (only when asked for).
    bool hasPauseButton = false;
    eng::Vec2 pauseButton{0, 0};
};

struct ObserveOptions {
    // Lays out the interface to find the pause button. Costs a layout per call.
    bool pauseButton = false;
    float screenW = 1280, screenH = 720;
};

// Fills `out` from the world. Reads only.
void observe(eng::World& w, Observation& out, const ObserveOptions& opt = {});

}  // namespace playtest
