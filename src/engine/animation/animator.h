#pragma once
// State machines with keyed clips.
//
// An Animator holds parameters (bools, floats, ints, triggers) that game code writes, a list of
// states (first match wins) and the clips those states play. Each animation update it picks a
// state, moves its clip's time on, fires the clip's events and applies its keys: the pose of the
// object's Puppet, and placement, activation, colliders, colour, component fields and the
// puppet's weapon sprite of objects at paths below the animator's object.
//
// The rules game code relies on:
//  - States are tried in order and the first whose `when` holds wins. A `hold` state keeps its
//    clip until the clip ends, whatever its own condition does; only states listed above it may
//    take over meanwhile (so death, stun and stagger, listed first, cut any attack short).
//  - After every event the machine is evaluated again. A clip that is left fires nothing more,
//    not even events due later in the same tick.
//  - A state whose bool went false and true again since the state began restarts its clip (an
//    attack that chains into itself clears and sets its bool in one event). A latched trigger
//    in the current state's `when` also restarts it; entering a state uses up its triggers.
//  - Whatever a clip keyed returns to the value it had before the clip first changed it, when
//    the clip is left, before the next clip applies its first keys. No hitbox outlives an
//    interrupted swing.
//  - Switched off (setEnabled(false), or `startEnabled: false`) the machine does nothing: the
//    pose holds and parameters written meanwhile are kept for when it runs again.
//  - Normal machines run on scaled time and stand still at time scale 0; Unscaled ones run on.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/pose.h"
#include "engine/content/content_line.h"
#include "engine/reflect/type.h"
#include "engine/scene/component.h"

namespace eng {

enum class UpdateMode { Normal, Unscaled };
enum class ParamKind { Bool, Float, Int, Trigger };

class Puppet;

// The parsed content of one Animator: shared, read-only, by every copy of a template.
struct AnimatorDef {
    struct Param {
        std::string name;
        ParamKind kind = ParamKind::Bool;
        float initial = 0;  // bools and triggers: 0 or 1
    };
    struct Condition {  // one term of a state's `when`; all terms must hold
        enum class Op { IsSet, NotSet, Less, LessEq, Greater, GreaterEq, Equal, NotEqual };
        std::string param;
        int index = -1;
        Op op = Op::IsSet;
        float value = 0;
        ContentLine at;
    };
    struct State {
        std::string clip;
        int clipIndex = -1;
        std::vector<Condition> when;
        bool hold = false;
        float speed = 1;
        std::string speedParam;  // a float parameter that multiplies the speed
        int speedIndex = -1;
        ContentLine at, speedAt;
    };
    // What a track writes. Step kinds jump at each key; the others may ease toward a key.
    enum class Target { Active, Collider, Field, Color, Position, Rotation, Scale, Weapon };
    struct Key {
        float at = 0;
        Ease ease = Ease::Linear;
        float v[4] = {0, 0, 0, 0};
        SpriteRef sprite;  // Weapon keys
    };
    struct Track {
        Target target = Target::Active;
        std::string path;        // object below the animator's object ("." is itself)
        std::string typeName;    // Field: the component type
        std::string fieldName;   // Field: the field
        const ComponentType* type = nullptr;
        const FieldInfo* field = nullptr;
        std::vector<Key> keys;   // sorted by time
        ContentLine at;          // where content first keyed it
    };
    struct Event {
        float at = 0;
        std::string name;
        bool hasArg = false;
        std::string argText;
        EventArg arg;            // filled for every kind the handlers of that name take
        ContentLine node;
    };
    struct PoseKey {
        float at = 0;
        std::string pose;
        int index = -1;
        Ease ease = Ease::Linear;
        ContentLine node;
    };
    struct Clip {
        std::string name;
        float length = 0;        // seconds at speed 1
        bool loop = false;
        float speed = 1;
        std::vector<PoseKey> poses;   // sorted by time
        std::vector<Track> tracks;
        std::vector<Event> events;    // sorted by time; equal times keep their written order
        ContentLine node;
    };

    std::vector<Param> params;
    std::vector<std::pair<std::string, Pose>> poses;
    std::vector<State> states;
    std::vector<Clip> clips;
    bool linked = false;

    int paramIndex(std::string_view n) const;
    int poseIndex(std::string_view n) const;
    int clipIndex(std::string_view n) const;
};

class Animator : public ComponentOf<Animator> {
public:
    // --- content fields ---------------------------------------------------------------
    UpdateMode updateMode = UpdateMode::Normal;
    bool startEnabled = true;
    float blend = 0.08f;  // seconds over which a new clip's pose takes over from the old

    static void bind(TypeRegistry& r);

    // --- parameters -------------------------------------------------------------------
    // Unknown names and wrong kinds throw std::invalid_argument: a typo must not pass quietly.
    void setBool(std::string_view name, bool v);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float v);
    float getFloat(std::string_view name) const;
    void setInt(std::string_view name, int v);
    int getInt(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;
    bool hasParameter(std::string_view name) const;

    // --- playback ---------------------------------------------------------------------
    // Name of the clip playing, "" before the first update.
    const std::string& currentClip() const;
    // Clip time over clip length: 0 at the start, 1 at the end; a looping clip counts on past 1.
    float normalizedTime() const;
    float clipTime() const { return play_.time; }
    // Starts a clip now (restarting it if it is playing), whatever the states say. It holds
    // until it ends, then the states take over again; a looping clip holds until release().
    // False for an unknown clip.
    bool play(std::string_view clip);
    // Hands a played clip back to the states at the next evaluation.
    void release() { play_.forced = false; }

    // One animation update of dt seconds (the service passes scaled or unscaled time by mode).
    void advance(float dt);

    // --- building ---------------------------------------------------------------------
    const AnimatorDef* definition() const { return def_.get(); }
    // For edits by the content readers or by code: a private copy if it is shared.
    AnimatorDef& editDefinition();
    // Resolves names (clips, poses, parameters, handlers, fields). Content loading does this
    // by itself; a definition built by code is linked on first use, and an error throws
    // std::runtime_error (with ctx it fails through the load context instead).
    void link(const TypeRegistry& types, LoadContext* ctx);

    void created() override;

private:
    struct Value {
        float f = 0;        // bools and triggers are 0 or 1; ints are whole
        uint32_t rises = 0; // times a bool went from false to true
    };
    struct Saved {  // a property's value from before the current clip first keyed it
        int track;
        float v[4];
        SpriteRef sprite;
    };
    // Playing state. Copying an object starts its copy afresh (saved values and cached
    // targets refer to the original's objects).
    struct Playback {
        Playback() = default;
        Playback(const Playback&) : Playback() {}
        Playback& operator=(const Playback&) = delete;
        int state = -1;          // -1 before the first choice, or while a played clip runs
        int clip = -1;
        bool forced = false;     // play() is in charge
        float time = 0;          // clip seconds
        int loops = 0;
        size_t nextEvent = 0;
        uint64_t activation = 0; // counts clip entries and exits
        float sinceEntry = 0;    // real seconds, for the pose blend
        Pose entryPose;
        bool havePuppetPose = false;
        std::vector<uint32_t> risesAtEntry;  // per parameter
        std::vector<int> trackKey;           // last key written per track, -1 none
        std::vector<Saved> saved;
        std::vector<ObjectRef> targets;      // per track, resolved lazily
    };

    const Value& value(std::string_view name, ParamKind kind, const char* what) const;
    Value& value(std::string_view name, ParamKind kind, const char* what);
    void ensureValues();
    bool holds(const AnimatorDef::State& s) const;
    bool clipEnded() const;
    void evaluate();
    void enterClip(int clip, int state, bool forced);
    void leaveClip();
    bool needsRestart(int state) const;
    void useTriggers(int state);
    enum class Fire { Done, Left, Stopped };  // reached the target / clip left / machine gone
    Fire fireUpTo(float target);
    float currentSpeed() const;
    void dispatch(const AnimatorDef::Event& e);
    void applyTracks(float t);
    void applyPose();
    Pose samplePose(const AnimatorDef::Clip& c, float t) const;
    Object* target(size_t track);
    bool read(size_t track, Object& o, Saved& out);
    void write(size_t track, Object& o, const float* v, SpriteRef sprite);
    Puppet* puppet() const;

    std::shared_ptr<AnimatorDef> def_;
    std::vector<Value> values_;
    Playback play_;
};

// Registers Animator and Puppet with the type registry.
void bindAnimation(TypeRegistry& r);

// What `collider:` keys switch: any component of the physics layer's Collider family.
bool isCollider(const Component* c);
// The type or one of its bases is bound under `name`.
bool typeIsOrDerives(const ComponentType* t, std::string_view name);

}  // namespace eng

THEO_ENUM_NAMES(eng::UpdateMode, "Normal", "Unscaled");
