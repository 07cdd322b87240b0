#pragma once
// The automatic players of `playtest fight`. A player sees an Observation and answers with keys,
// as a person at the keyboard would: it presses and releases keys of an InputFrame that the
// fight keeps from tick to tick (held keys stay held until released). It never touches the
// world. Its own chance comes from its own generator, seeded by the fight.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/input/input.h"
#include "players/observation.h"

namespace playtest {

// A small per-arena table of what the careful player should know of a fight. Hints say what
// matters in an arena (distances, reach, the way on), never what to press when, and no time
// read from a clip: how long a foe waits or winds up the player learns by watching.
struct Hints {
    float bandMin = 15;            // units of x it keeps from the nearest enemy, at least...
    float bandMax = 26;            // ... and at most, while it waits for an opening
    float reach = 13;              // x distance from which its light blows land
    float foeReach = 24;           // x distance inside which the foe's blows are answered, at
                                   // least (it widens this to the reach it sees them take)
    bool rollThrough = false;      // the foe's blows sweep on ahead of him: roll through him
    bool stunFromBehind = false;   // a stunned foe answers a blow with a slam ahead of him
    bool parryMissiles = false;    // parry missiles back rather than dodging them
    bool walkRight = false;        // the level goes on to the right (no enemy in front: walk)
    bool climbPlatforms = false;   // the way on goes over the one-way platforms
    bool newcomerFirst = false;    // of the bodies with a bar, the last to join the fight is the
                                   // one to strike first when both are open
    bool huntPrey = false;         // the level's quest asks for its small creatures killed: one
                                   // blow kills one, so it strikes them rather than dodge them
    float refugeRise = 0;          // a one-way platform more than this above the foe's feet is
                                   // out of all his floor blows, his charge and the floor's
                                   // hazards (0: no such platform in the arena)
};

// The hints of a scene by its logical name ("training/scene"); plain defaults when it has none.
Hints hintsFor(std::string_view scene);

class Player {
public:
    virtual ~Player() = default;
    // One tick: read the observation, press or release keys.
    virtual void act(const Observation& obs, eng::InputFrame& in) = 0;
    // The player clicks on-screen buttons and so needs the pause button's place.
    virtual bool wantsPauseButton() const { return false; }
};

// "careful", "masher", "idle" or "random"; null for another name.
std::unique_ptr<Player> makePlayer(std::string_view name, uint64_t seed, const Hints& hints);

// --- shared by the players ----------------------------------------------------------------

// The live enemy nearest in x to the hero, skipping turrets when `bodiesOnly`; null if none.
const EnemyView* nearestEnemy(const Observation& obs, bool bodiesOnly);

// Holds one of the run keys (D right, A left) or neither.
void holdRun(eng::InputFrame& in, int dir);

// The key that does what `k` does while the hero's controls are reversed: left and right, jump
// and parry, attack and roll, and the first and third item trade places; the rest stay.
eng::Key reversedKey(eng::Key k);

// Hands the game the keys a player means: `meant` is the frame the player's policy keeps
// (keys held and pressed as if the controls were plain), `out` the frame the game reads. While
// `reversed`, each key goes out as its reversed twin; a key held across the change is let go
// and its twin pressed.
void pressAs(const eng::InputFrame& meant, bool reversed, eng::InputFrame& out);

// Presses a key for exactly this tick: down now, released by the next call of releaseTaps.
class Taps {
public:
    void tap(eng::InputFrame& in, eng::Key k);
    // Lets go of the keys tapped last tick. Call first thing in act.
    void releaseTaps(eng::InputFrame& in);

private:
    static constexpr int kMax = 8;
    eng::Key keys_[kMax]{};
    int count_ = 0;
};

}  // namespace playtest
