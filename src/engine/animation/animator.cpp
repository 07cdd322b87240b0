/*
 * Chooses a state from parameter values, plays that state's clip and writes the result onto scene
 * objects. The setters store values; advance() links an unlinked definition, lets evaluate() pick
 * a state, and has fireUpTo() walk the events that are due, writing tracks before a handler runs
 * and trying the states again after it. The tracks and the puppet's pose are applied once the clip
 * time is settled. The playback record is the shared state: enterClip() refills it after
 * leaveClip() has put saved values back, and its activation count tells a running loop that its
 * clip was replaced.
 */
#include "engine/animation/animator.h"

#include "engine/physics/collider.h"

#include <algorithm>
#include <stdexcept>

#include "engine/animation/puppet.h"
#include "engine/animation/tintable.h"
#include "engine/scene/world.h"

namespace eng {

namespace {
// A clip whose events keep switching clips within one update (an event at time 0 that restarts
// its own clip, say) is cut off after this many switches; the rest waits for the next update.
constexpr int kMaxSwitchesPerUpdate = 8;

const char* kindName(ParamKind k) {
    switch (k) {
        case ParamKind::Bool: return "bool";
        case ParamKind::Float: return "float";
        case ParamKind::Int: return "int";
        case ParamKind::Trigger: return "trigger";
    }
    return "?";
}

template <class Vec>
int indexByName(const Vec& v, std::string_view n) {
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].name == n) return static_cast<int>(i);
    return -1;
}
}  // namespace

// Colliders are keyed through the physics layer's common base.
bool isCollider(const Component* c) {
    return dynamic_cast<const Collider*>(c) != nullptr; }

// Climbs from the type through its bases, so a key that names a base type also matches components
// of a derived type. A null type gives false.
bool typeIsOrDerives(const ComponentType* t, std::string_view name) {
    for (; t; t = t->base)
        if (t->name == name) return true;
    return false;
}

int AnimatorDef::paramIndex(std::string_view n) const { return indexByName(params, n); }
int AnimatorDef::clipIndex(std::string_view n) const { return indexByName(clips, n); }
int AnimatorDef::poseIndex(std::string_view n) const {
    for (size_t i = 0; i < poses.size(); ++i)
        if (poses[i].first == n) return static_cast<int>(i);
    return -1;
}

// Copy on write: if the definition is shared, the edit goes to a fresh copy and the other holders
// keep theirs. Clearing linked matters because an edit can leave stored indices stale; advance()
// and play() link again before they use them.
AnimatorDef& Animator::editDefinition() {
    if (!def_)
        def_ = std::make_shared<AnimatorDef>();
    else if (def_.use_count() > 1)
        def_ = std::make_shared<AnimatorDef>(*def_);
    def_->linked = false;
    return *def_;
}

// --- parameters ---------------------------------------------------------------------------

void Animator::ensureValues() {
    // Values pair with parameters by index. Growing from 2 to 4 parameters leaves slots 0 and 1 as
    // they are and gives only slots 2 and 3 their initial values.
    if (!def_ || values_.size() == def_->params.size()) return;
    size_t old = values_.size();
    values_.resize(def_->params.size());
    for (size_t i = old; i < values_.size(); ++i) values_[i].f = def_->params[i].initial;
}

const Animator::Value& Animator::value(std::string_view name, ParamKind kind,
                                       const char* what) const {
    int i = def_ ? def_->paramIndex(name) : -1;
    if (i < 0) throw std::invalid_argument("animator has no parameter '" + std::string(name) + "'");
    if (def_->params[i].kind != kind)
        throw std::invalid_argument(std::string(what) + ": parameter '" + std::string(name) +
                                    "' is a " + kindName(def_->params[i].kind));
    // A read may come before the first update, so even the const path fills the list; otherwise
    // the index could lie past its end.
    const_cast<Animator*>(this)->ensureValues();
    return values_[i];
}

Animator::Value& Animator::value(std::string_view name, ParamKind kind, const char* what) {
    return const_cast<Value&>(std::as_const(*this).value(name, kind, what));
}

void Animator::setBool(std::string_view n, bool v) {
    Value& x = value(n, ParamKind::Bool, "setBool");
    // Counts only the step from false to true. Setting true twice adds nothing, but clearing and
    // setting again adds one, which needsRestart() notices although the value looks unchanged.
    if (v && x.f == 0) ++x.rises;
    x.f = v ? 1.0f : 0.0f;
}
bool Animator::getBool(std::string_view n) const { return value(n, ParamKind::Bool, "getBool").f != 0; }
void Animator::setFloat(std::string_view n, float v) { value(n, ParamKind::Float, "setFloat").f = v; }
float Animator::getFloat(std::string_view n) const { return value(n, ParamKind::Float, "getFloat").f; }
void Animator::setInt(std::string_view n, int v) {
    // Ints share the float slot, so they are exact up to 16777216; 16777217 would be stored as
    // 16777216.
    value(n, ParamKind::Int, "setInt").f = static_cast<float>(v);
}
int Animator::getInt(std::string_view n) const {
    return static_cast<int>(std::lround(value(n, ParamKind::Int, "getInt").f));
}
void Animator::setTrigger(std::string_view n) { value(n, ParamKind::Trigger, "setTrigger").f = 1; }
void Animator::resetTrigger(std::string_view n) { value(n, ParamKind::Trigger, "resetTrigger").f = 0; }
bool Animator::isTriggerSet(std::string_view n) const {
    return value(n, ParamKind::Trigger, "isTriggerSet").f != 0;
}
bool Animator::hasParameter(std::string_view n) const { return def_ && def_->paramIndex(n) >= 0; }

// --- choosing states ----------------------------------------------------------------------

bool Animator::holds(const AnimatorDef::State& s) const {
    using Op = AnimatorDef::Condition::Op;
    // The indices come from link(), so the definition must be linked and the values filled
    // beforehand. A state without conditions falls through to true and acts as a catch-all.
    for (const auto& c : s.when) {
        float v = values_[c.index].f;
        bool ok = false;
        switch (c.op) {
            case Op::IsSet: ok = v != 0; break;
            case Op::NotSet: ok = v == 0; break;
            case Op::Less: ok = v < c.value; break;
            case Op::LessEq: ok = v <= c.value; break;
            case Op::Greater: ok = v > c.value; break;
            case Op::GreaterEq: ok = v >= c.value; break;
            case Op::Equal: ok = v == c.value; break;
            case Op::NotEqual: ok = v != c.value; break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::clipEnded() const {
    // No clip counts as ended, and a looping clip never ends, so a hold state on a looping clip
    // gives way only to states listed above it.
    if (play_.clip < 0) return true;
    const auto& c = def_->clips[play_.clip];
    return !c.loop && play_.time >= c.length;
}

// Say a bool had 1 rise at entry and an event clears and sets it: the count is now 2, the two
// differ, and the clip restarts. enterClip() takes a new count and clears the triggers, so one
// restart does not set off the next.
bool Animator::needsRestart(int state) const {
    const auto& s = def_->states[state];
    for (const auto& c : s.when) {
        if (c.op != AnimatorDef::Condition::Op::IsSet) continue;
        ParamKind k = def_->params[c.index].kind;
        if (k == ParamKind::Bool && values_[c.index].rises != play_.risesAtEntry[c.index]) return true;
        if (k == ParamKind::Trigger && values_[c.index].f != 0) return true;
    }
    return false;
}

void Animator::useTriggers(int state) {
    if (state < 0) return;
    for (const auto& c : def_->states[state].when)
        if (c.op == AnimatorDef::Condition::Op::IsSet &&
            def_->params[c.index].kind == ParamKind::Trigger)
            values_[c.index].f = 0;
}

void Animator::evaluate() {
    // While play() is in charge the states are not tried at all; once its clip has ended, this
    // same call goes on to choose one.
    if (play_.forced) {
        if (!clipEnded()) return;
        play_.forced = false;
    }
    const auto& states = def_->states;
    int cur = play_.state;
    bool holding = cur >= 0 && states[cur].hold && !clipEnded();
    // With the held state at index 2, only states 0 and 1 are tried. The held one is not tested,
    // since its own condition may have lapsed.
    int limit = holding ? cur : static_cast<int>(states.size());
    int pick = -1;
    for (int i = 0; i < limit; ++i)
        if (holds(states[i])) {
            pick = i;
            break;
        }
    if (pick < 0) {
        if (!holding) return;  // nothing matches: the current clip plays on
        pick = cur;
    }
    // If pick differs from cur the right side is skipped, which keeps index -1 from being used
    // before the first choice. A held state whose condition has lapsed stays on but cannot
    // restart.
    if (pick != cur || (holds(states[cur]) && needsRestart(cur)))
        enterClip(states[pick].clipIndex, pick, false);
}

// --- clips --------------------------------------------------------------------------------

Puppet* Animator::puppet() const { return object().get<Puppet>(); }

void Animator::enterClip(int clip, int state, bool forced) {
    // Must come first: restoring needs the old clip's tracks and cached targets, which the lines
    // below overwrite.
    leaveClip();
    const auto& c = def_->clips[clip];
    play_.state = state;
    play_.clip = clip;
    play_.forced = forced;
    play_.time = 0;
    play_.loops = 0;
    play_.nextEvent = 0;
    ++play_.activation;
    play_.sinceEntry = 0;
    Puppet* p = puppet();
    play_.entryPose = p ? p->pose() : Pose{};
    play_.risesAtEntry.resize(values_.size());
    for (size_t i = 0; i < values_.size(); ++i) play_.risesAtEntry[i] = values_[i].rises;
    play_.trackKey.assign(c.tracks.size(), -1);
    play_.targets.assign(c.tracks.size(), ObjectRef());
    useTriggers(state);
}

void Animator::leaveClip() {
    if (play_.clip < 0) return;
    // Newest first, so a property keyed twice ends at its first saved value.
    for (auto it = play_.saved.rbegin(); it != play_.saved.rend(); ++it)
        if (Object* o = target(it->track)) write(it->track, *o, it->v, it->sprite);
    play_.saved.clear();
    // Counts on leaving as well as on entering, so one switch between clips adds 2. fireUpTo()
    // only asks whether the number changed.
    ++play_.activation;
}

// Looks the path up once and keeps a reference. If the object was not found or has gone, the next
// request searches again, so one that appears later is still picked up.
Object* Animator::target(size_t track) {
    ObjectRef& r = play_.targets[track];
    if (Object* o = r.get()) return o;
    Object* o = object().find(def_->clips[play_.clip].tracks[track].path);
    if (o) r = o->ref();
    return o;
}

namespace {
Component* fieldOwner(Object& o, const AnimatorDef::Track& t) {
    for (auto& c : o.components())
        if (typeIsOrDerives(c->type(), t.typeName)) return c.get();
    return nullptr;
}
Tintable* tintOf(Object& o) {
    for (auto& c : o.components())
        if (auto* t = dynamic_cast<Tintable*>(c.get())) return t;
    return nullptr;
}
}  // namespace

// Stores the present value in the layout that write() takes back. False means the object lacks
// what the track needs, and then nothing is saved for it.
bool Animator::read(size_t track, Object& o, Saved& out) {
    using T = AnimatorDef::Target;
    const auto& t = def_->clips[play_.clip].tracks[track];
    out.track = static_cast<int>(track);
    std::fill(std::begin(out.v), std::end(out.v), 0.0f);
    switch (t.target) {
        case T::Active: out.v[0] = o.activeSelf() ? 1.0f : 0.0f; return true;
        case T::Collider:
            for (auto& c : o.components())
                if (isCollider(c.get())) {
                    out.v[0] = c->enabled() ? 1.0f : 0.0f;
                    return true;
                }
            return false;
        case T::Field:
            if (Component* c = fieldOwner(o, t)) {
                out.v[0] = t.field->getNumber(*c);
                return true;
            }
            return false;
        case T::Color:
            if (Tintable* tc = tintOf(o)) {
                Color k = tc->tint();
                out.v[0] = k.r, out.v[1] = k.g, out.v[2] = k.b, out.v[3] = k.a;
                return true;
            }
            return false;
        case T::Position:
            out.v[0] = o.localPosition().x, out.v[1] = o.localPosition().y;
            return true;
        case T::Rotation: {
            // Saved as the whole rotation: the key only turns about z, the default may not.
            Quat q = o.localRotation();
            out.v[0] = q.w, out.v[1] = q.x, out.v[2] = q.y, out.v[3] = q.z;
            out.sprite.id = 1;  // marks a saved quaternion
            return true;
        }
        case T::Scale:
            out.v[0] = o.localScale().x, out.v[1] = o.localScale().y;
            return true;
        case T::Weapon:
            if (auto* p = o.get<Puppet>()) {
                out.sprite = p->weapon;
                return true;
            }
            return false;
    }
    return false;
}

void Animator::write(size_t track, Object& o, const float* v, SpriteRef sprite) {
    using T = AnimatorDef::Target;
    const auto& t = def_->clips[play_.clip].tracks[track];
    switch (t.target) {
        case T::Active: o.setActive(v[0] != 0); break;
        case T::Collider:
            for (size_t i = 0; i < o.components().size(); ++i) {
                Component* c = o.componentAt(i);
                if (isCollider(c)) c->setEnabled(v[0] != 0);
            }
            break;
        case T::Field:
            if (Component* c = fieldOwner(o, t)) t.field->setNumber(*c, v[0]);
            break;
        case T::Color:
            if (Tintable* tc = tintOf(o)) tc->setTint({v[0], v[1], v[2], v[3]});
            break;
        case T::Position: {
            Vec3 p = o.localPosition();
            o.setLocalPosition({v[0], v[1], p.z});
            break;
        }
        case T::Rotation:
            // Saved values carry the mark set in read() and hold a quaternion; a clip's own keys
            // hold one angle in degrees about z.
            if (sprite.id == 1)
                o.setLocalRotation(Quat(v[0], v[1], v[2], v[3]));
            else
                o.setLocalRotation(eulerDegrees({0, 0, v[0]}));
            break;
        case T::Scale: {
            Vec3 s = o.localScale();
            o.setLocalScale({v[0], v[1], s.z});
            break;
        }
        case T::Weapon:
            if (auto* p = o.get<Puppet>()) p->setWeapon(sprite);
            break;
    }
}

void Animator::applyTracks(float t) {
    const auto& c = def_->clips[play_.clip];
    for (size_t i = 0; i < c.tracks.size(); ++i) {
        const auto& tr = c.tracks[i];
        // Finds the last key at or before t: with keys at 0.2 and 0.6 and t at 0.3, k is 0. An
        // ease belongs to the key being approached, so the next key decides whether there is
        // anything to blend.
        int k = -1;
        while (k + 1 < static_cast<int>(tr.keys.size()) && tr.keys[k + 1].at <= t) ++k;
        if (k < 0) continue;  // before its first key a property keeps its own value
        const auto& key = tr.keys[k];
        bool between = k + 1 < static_cast<int>(tr.keys.size()) && tr.keys[k + 1].ease != Ease::Step;
        // A step key is written once per pass, so a value that other code sets afterwards stands
        // until the next key.
        if (!between && play_.trackKey[i] == k) continue;
        Object* o = target(i);
        if (!o) continue;
        bool saved = false;
        // One value is saved per track, before the first write. It outlives a loop's wrap, so a
        // later round does not mistake the clip's own value for the original.
        for (const Saved& s : play_.saved) saved = saved || s.track == static_cast<int>(i);
        if (!saved) {
            Saved s{};
            if (read(i, *o, s)) play_.saved.push_back(s);
        }
        play_.trackKey[i] = k;
        if (between) {
            const auto& next = tr.keys[k + 1];
            float span = next.at - key.at;
            float u = applyEase(next.ease, span > 0 ? (t - key.at) / span : 1.0f);
            float v[4];
            // Going from 10 at 0.2 to 20 at 0.6, a time of 0.3 gives a linear u of 0.25 and writes
            // 12.5.
            for (int j = 0; j < 4; ++j) v[j] = key.v[j] + (next.v[j] - key.v[j]) * u;
            write(i, *o, v, key.sprite);
        } else {
            write(i, *o, key.v, key.sprite);
        }
        if (object().destroyed()) return;
    }
}

Pose Animator::samplePose(const AnimatorDef::Clip& c, float t) const {
    const auto& keys = c.poses;
    auto poseAt = [&](size_t k) -> const Pose& { return def_->poses[keys[k].index].second; };
    if (t < keys[0].at) {
        // Before the first key the figure travels there from where it was: from its pose at
        // entry, or in later rounds of a loop from the clip's last pose.
        const Pose& from = play_.loops > 0 ? poseAt(keys.size() - 1) : play_.entryPose;
        return lerp(from, poseAt(0), applyEase(keys[0].ease, t / keys[0].at));
    }
    for (size_t k = 0; k + 1 < keys.size(); ++k) {
        if (t >= keys[k + 1].at) continue;
        float span = keys[k + 1].at - keys[k].at;
        float u = span > 0 ? (t - keys[k].at) / span : 1.0f;
        return lerp(poseAt(k), poseAt(k + 1), applyEase(keys[k + 1].ease, u));
    }
    return poseAt(keys.size() - 1);
}

void Animator::applyPose() {
    if (play_.clip < 0) return;
    const auto& c = def_->clips[play_.clip];
    if (c.poses.empty()) return;  // a clip that keys no pose leaves the figure to others
    Puppet* p = puppet();
    if (!p) return;
    Pose target = samplePose(c, play_.time);
    // Measured in update time, not clip time, so a slowed state does not stretch the blend. With
    // blend 0.08 and 0.02 since entry, w is 0.25 before easing; blend 0 switches at once.
    float w = blend > 0 ? std::min(1.0f, play_.sinceEntry / blend) : 1.0f;
    p->setPose(w >= 1 ? target : lerp(play_.entryPose, target, applyEase(Ease::InOut, w)));
}

void Animator::dispatch(const AnimatorDef::Event& e) {
    // Every component that has the handler hears it, enabled or not. The list is read afresh
    // each time round: a handler may add components.
    Object& o = object();
    for (size_t i = 0; i < o.components().size(); ++i) {
        Component* c = o.componentAt(i);
        const ComponentType* t = c->type();
        if (!t) continue;
        if (const HandlerInfo* h = t->handler(e.name)) h->call(*c, e.arg);
        if (o.destroyed()) return;
    }
}

Animator::Fire Animator::fireUpTo(float target) {
    const auto& c = def_->clips[play_.clip];
    const uint64_t act = play_.activation;
    for (int round = 0; round < kMaxSwitchesPerUpdate * 8; ++round) {
        // For a loop of length 1 and a target of 2.25, two rounds run to 1 and wrap, and the third
        // stops at 0.25 with loops raised by 2. The length test keeps a zero-length loop from
        // wrapping.
        bool wrap = c.loop && c.length > 0 && target >= c.length;
        float end = std::min(target, c.length);
        while (play_.nextEvent < c.events.size() && c.events[play_.nextEvent].at <= end) {
            // The index moves on before the handler runs. Done afterwards, it would skip the first
            // event of a clip that the handler started with play(), which resets it to 0.
            const auto& e = c.events[play_.nextEvent++];
            // The clock shows the event's own time, so handlers read the right moment and an event
            // at the very end lets evaluate() see the clip as ended.
            play_.time = e.at;
            // Handlers see the keys of their moment (a hitbox switched on with its event).
            applyTracks(e.at);
            dispatch(e);
            if (object().destroyed() || !isActiveAndEnabled()) return Fire::Stopped;
            if (play_.activation != act) return Fire::Left;  // a handler called play()
            evaluate();
            if (play_.activation != act) return Fire::Left;
        }
        play_.time = end;
        if (!wrap) return Fire::Done;
        target -= c.length;
        play_.time = 0;
        play_.nextEvent = 0;
        ++play_.loops;
        std::fill(play_.trackKey.begin(), play_.trackKey.end(), -1);  // step keys apply again
    }
    return Fire::Done;
}

float Animator::currentSpeed() const {
    const auto& c = def_->clips[play_.clip];
    float s = c.speed;
    if (!play_.forced && play_.state >= 0) {
        const auto& st = def_->states[play_.state];
        s *= st.speed;
        if (st.speedIndex >= 0) s *= values_[st.speedIndex].f;
    }
    // The factors multiply: clip 1.5, state 2 and parameter 0.5 give 1.5. A negative product
    // stands still, since fireUpTo() only moves forward through the events.
    return std::max(0.0f, s);
}

void Animator::advance(float dt) {
    if (!def_) return;
    if (!def_->linked) link(world().types(), nullptr);
    ensureValues();
    evaluate();
    // The clip playing now moves on by dt. One entered part-way through the update (its
    // predecessor left at an event) starts at 0: its events at 0 fire now, the rest next time.
    bool first = true;
    for (int hop = 0; hop < kMaxSwitchesPerUpdate && play_.clip >= 0; ++hop) {
        float target = play_.time + (first ? dt * currentSpeed() : 0.0f);
        first = false;
        Fire r = fireUpTo(target);
        // The object is gone or switched off, so neither keys nor pose may be applied any more.
        if (r == Fire::Stopped) return;
        if (r == Fire::Done) break;
    }
    if (play_.clip < 0) return;
    play_.sinceEntry += dt;
    applyTracks(play_.time);
    if (object().destroyed()) return;
    applyPose();
}

bool Animator::play(std::string_view clip) {
    if (!def_) return false;
    if (!def_->linked) link(world().types(), nullptr);
    int i = def_->clipIndex(clip);
    if (i < 0) return false;
    ensureValues();
    // With state -1, whichever state matches later counts as a change and is entered from its
    // start.
    enterClip(i, -1, true);
    return true;
}

const std::string& Animator::currentClip() const {
    static const std::string none;
    return play_.clip < 0 ? none : def_->clips[play_.clip].name;
}

float Animator::normalizedTime() const {
    if (play_.clip < 0) return 0;
    float len = def_->clips[play_.clip].length;
    if (len <= 0) return 1;
    // Two finished rounds of a 1.2 second clip plus 0.6 seconds give 2.5.
    return (static_cast<float>(play_.loops) * len + play_.time) / len;
}

void Animator::created() {
    if (def_ && !def_->linked) link(world().types(), nullptr);
    ensureValues();
    // Linking comes first, so an error in a definition built by code shows at creation even if the
    // machine starts switched off.
    if (!startEnabled) setEnabled(false);
}

}  // namespace eng
