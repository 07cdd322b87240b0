// Content readers for Animator: parameters, poses, states and clips.
//
//   Animator:
//     updateMode: Normal            # or Unscaled (runs while the game is paused)
//     startEnabled: true
//     blend: 0.08                   # seconds a new clip's pose takes to take over
//     parameters: {Run: bool, Speed: float 1, Hit: trigger, DeadType: int}
//     poses:                        # the first pose is the rest pose: others say what changes
//       guard: {hip: [0, 11], lean: 4, foot: [4, 0], foot_far: [-4, 0], hand: [6, 12],
//               hand_far: [2, 11], weapon: 60, head: 0, toe: 0, toe_far: 0}
//       wind_up: {from: guard, hand: [-5, 17], weapon: 160}
//     states:                       # first match wins
//       - {clip: dead, when: Dead}
//       - {clip: run, when: [Run, "Speed > 0.1"], speed: Speed}
//       - {clip: attack_1, when: Attack_1, hold: true}
//       - {clip: idle}
//     clips:
//       idle: {length: 1.2, loop: true, keys: [{at: 0, pose: guard}]}
//       attack_1:                   # or just the list of keys; its length is the last key's time
//         length: 0.9
//         speed: 1
//         keys:
//           - {at: 0.30, pose: wind_up, ease: out, show: weapon/glint}
//           - {at: 0.45, call: ATTACK_ACTION(0), collider: weapon/Hitbox, on: true}
//           - {at: 0.50, field: HeroController.IFrames, value: 1}
//           - {at: 0.60, color: ., value: "#ff8080"}
//           - {at: 0.70, place: weapon/trail, pos: [1, 2], rot: 30, scale: [1, 1]}
//           - {at: 0.80, weapon: weapon_axe, hide: [weapon/glint]}
//           - {at: 0.90, call: [ATTACK_OFF, PLAY(combat/sounds/whoosh)]}
//
// Eases: step, linear, in, out, inout. Poses, colours and placements ease linearly by default,
// fields step unless given an ease; activation, colliders and the weapon sprite always step.
// Names that refer to other tables (clips, poses, parameters, handlers, fields) are checked
// once the whole object is read, so the tables may come in any order.
#include <charconv>
#include <stdexcept>

#include "engine/animation/animator.h"
#include "engine/animation/puppet.h"
#include "engine/animation/tintable.h"
#include "engine/content/assets.h"
#include "engine/scene/world.h"

namespace eng {

namespace {

using Def = AnimatorDef;

float number(const YAML::Node& n, LoadContext& ctx) {
    float v = 0;
    FieldTraits<float>::load(v, n, ctx);
    return v;
}

// Numbers and booleans are scalars in YAML too, so 1.5 comes back as text and the caller decides
// what it means. Lists, maps and nulls are refused.
std::string text(const YAML::Node& n, LoadContext& ctx, const char* what) {
    if (!n.IsScalar()) ctx.fail(n, std::string("expected ") + what);
    return n.Scalar();
}

void requireMap(const YAML::Node& n, LoadContext& ctx, const char* what) {
    if (!n.IsMap()) ctx.fail(n, std::string("expected ") + what);
}

Ease readEase(const YAML::Node& n, LoadContext& ctx) {
    std::string s = text(n, ctx, "an ease");
    if (s == "step") return Ease::Step;
    if (s == "linear") return Ease::Linear;
    if (s == "in") return Ease::In;
    if (s == "out") return Ease::Out;
    if (s == "inout") return Ease::InOut;
    ctx.fail(n, "unknown ease '" + s + "' (one of: step, linear, in, out, inout)");
    return Ease::Linear;
}

// Runs the name checks once everything on the object has been read. The loader resolves
// deferred paths relative to the object being read, so "." reaches the animator's own object;
// the animator itself is captured, so which object comes back does not matter.
void scheduleLink(Animator& a, const YAML::Node& at, LoadContext& ctx) {
    // Each table's reader calls this, so an animator with four tables is linked four times; link()
    // works out its indices afresh, so repeating it gives the same result. Both references are
    // used after the reader has returned, so the animator must keep its address and ctx must stay
    // alive until the deferred call runs.
    ctx.deferObject(at, ".", [&a, &ctx](Object& o) { a.link(o.world().types(), &ctx); });
}

// --- parameters ----------------------------------------------------------------------------

void readParams(Animator& a, const YAML::Node& n, LoadContext& ctx) {
    requireMap(n, ctx, "parameters as {Name: bool|float|int|trigger}");
    // Gives a private copy if the definition is shared with a template, and marks it unlinked
    // until the scheduled link has run.
    Def& d = a.editDefinition();
    for (auto it = n.begin(); it != n.end(); ++it) {
        std::string name = text(it->first, ctx, "a parameter name");
        std::string decl = text(it->second, ctx, "bool, float, int or trigger");
        // "float 1" gives a starting value.
        std::string kind = decl.substr(0, decl.find(' '));
        // For "float 1" the first space is at 5, so kind is "float" and init is "1". Without a
        // space, kind takes the whole text and init stays empty, which leaves the start value at
        // 0.
        std::string init = decl.size() > kind.size() ? decl.substr(kind.size() + 1) : "";
        Def::Param p;
        p.name = name;
        if (kind == "bool") p.kind = ParamKind::Bool;
        else if (kind == "float") p.kind = ParamKind::Float;
        else if (kind == "int") p.kind = ParamKind::Int;
        else if (kind == "trigger") p.kind = ParamKind::Trigger;
        else ctx.fail(it->second, "parameter '" + name + "': unknown kind '" + kind +
                                      "' (one of: bool, float, int, trigger)");
        if (!init.empty()) {
            if (p.kind == ParamKind::Bool || p.kind == ParamKind::Trigger) {
                if (init != "true" && init != "false")
                    ctx.fail(it->second, "parameter '" + name + "': start value must be true or false");
                p.initial = init == "true" ? 1.0f : 0.0f;
            } else {
                // The whole text must be used up: "1.5x" stops at the x and is refused. Ints are
                // parsed as floats as well, so "2.0" passes for an int while "2.5" fails the
                // whole-number test.
                auto r = std::from_chars(init.data(), init.data() + init.size(), p.initial);
                bool whole = p.kind != ParamKind::Int || p.initial == std::floor(p.initial);
                if (r.ec != std::errc() || r.ptr != init.data() + init.size() || !whole)
                    ctx.fail(it->second, "parameter '" + name + "': bad start value '" + init + "'");
            }
        }
        // A known name is overwritten in place, so redeclaring a template's parameter does not
        // move the others; a new name goes to the end.
        int i = d.paramIndex(name);
        if (i >= 0) d.params[i] = p;
        else d.params.push_back(p);
    }
    scheduleLink(a, n, ctx);
}

// --- poses ---------------------------------------------------------------------------------

void readPoses(Animator& a, const YAML::Node& n, LoadContext& ctx) {
    requireMap(n, ctx, "poses as {name: {hip: [x, y], ...}}");
    Def& d = a.editDefinition();
    for (auto it = n.begin(); it != n.end(); ++it) {
        std::string name = text(it->first, ctx, "a pose name");
        const YAML::Node body = it->second;  // by value: the iterator hands out a temporary
        requireMap(body, ctx, "a pose");
        // A pose starts as a copy of the first one in the definition, which may come from a
        // template, and its keys change only what they name. If the first pose has lean 4, one
        // that names only hand keeps lean 4. The very first pose starts from the defaults.
        Pose p = d.poses.empty() ? Pose{} : d.poses.front().second;
        // Handled ahead of the loop, so the place of from in the map does not matter and it cannot
        // wipe out keys already read. The base is copied, so a later change to it does not reach
        // this pose.
        if (body["from"]) {
            int base = d.poseIndex(text(body["from"], ctx, "a pose name"));
            if (base < 0)
                ctx.fail(body["from"], "unknown pose '" + body["from"].Scalar() +
                                           "' (a pose may only build on one written above it)");
            p = d.poses[base].second;
        }
        for (auto f = body.begin(); f != body.end(); ++f) {
            std::string k = text(f->first, ctx, "a pose key");
            const YAML::Node v = f->second;  // by value: the iterator hands out a temporary
            if (k == "from") continue;
            if (k == "hip") FieldTraits<Vec2>::load(p.hip, v, ctx);
            else if (k == "lean") p.lean = number(v, ctx);
            else if (k == "foot") FieldTraits<Vec2>::load(p.foot, v, ctx);
            else if (k == "foot_far") FieldTraits<Vec2>::load(p.footFar, v, ctx);
            else if (k == "hand") FieldTraits<Vec2>::load(p.hand, v, ctx);
            else if (k == "hand_far") FieldTraits<Vec2>::load(p.handFar, v, ctx);
            else if (k == "weapon") p.weapon = number(v, ctx);
            else if (k == "head") p.head = number(v, ctx);
            else if (k == "toe") p.toe = number(v, ctx);
            else if (k == "toe_far") p.toeFar = number(v, ctx);
            else ctx.fail(f->first, "pose '" + name + "': unknown key '" + k +
                                        "' (hip, lean, foot, foot_far, hand, hand_far, weapon, "
                                        "head, toe, toe_far, from)");
        }
        // Replacing a pose keeps its index. Poses further down already see the new body, so
        // redeclaring the first one changes what they start from, while those stored earlier are
        // not worked out again.
        int i = d.poseIndex(name);
        if (i >= 0) d.poses[i].second = p;
        else d.poses.emplace_back(name, p);
    }
    scheduleLink(a, n, ctx);
}

// --- states --------------------------------------------------------------------------------

Def::Condition parseCondition(const YAML::Node& n, LoadContext& ctx) {
    using Op = Def::Condition::Op;
    std::string s = text(n, ctx, "a condition like Run, !Run or \"Speed > 0.5\"");
    auto trim = [](std::string x) {
        // Text made only of blanks has no first character to find and becomes empty, which the
        // checks below turn into an error.
        size_t a = x.find_first_not_of(" \t"), b = x.find_last_not_of(" \t");
        return a == std::string::npos ? std::string() : x.substr(a, b - a + 1);
    };
    Def::Condition c;
    c.at = n;
    // Two-character signs are tried first. Otherwise "Speed >= 0.5" would match the plain > and
    // leave "= 0.5" to be read as the number.
    static const std::pair<const char*, Op> ops[] = {
        {">=", Op::GreaterEq}, {"<=", Op::LessEq}, {"==", Op::Equal}, {"!=", Op::NotEqual},
        {">", Op::Greater},    {"<", Op::Less}};
    // "Speed > 0.1" has its sign at 6, which gives the name Speed and the value 0.1. A sign at the
    // very start leaves no name and is refused.
    for (auto& [tok, op] : ops) {
        size_t at = s.find(tok);
        if (at == std::string::npos) continue;
        c.param = trim(s.substr(0, at));
        // from_chars does not skip leading blanks, so the right side must be trimmed before it is
        // parsed.
        std::string rhs = trim(s.substr(at + std::string(tok).size()));
        auto r = std::from_chars(rhs.data(), rhs.data() + rhs.size(), c.value);
        if (r.ec != std::errc() || r.ptr != rhs.data() + rhs.size() || c.param.empty())
            ctx.fail(n, "cannot read condition '" + s + "' (expected Name " + tok + " number)");
        c.op = op;
        return c;
    }
    s = trim(s);
    // Reached only when no comparison sign was found, so "!Run" becomes NotSet on Run, while a
    // bare name keeps the default IsSet.
    if (!s.empty() && s[0] == '!') {
        c.op = Op::NotSet;
        c.param = trim(s.substr(1));
    } else {
        c.param = s;
    }
    if (c.param.empty()) ctx.fail(n, "empty condition");
    return c;
}

// The other tables merge entries by name. States have no names and their order decides which one
// wins, so this list is taken as a whole.
void readStates(Animator& a, const YAML::Node& n, LoadContext& ctx) {
    if (!n.IsSequence()) ctx.fail(n, "expected a list of states");
    Def& d = a.editDefinition();
    d.states.clear();  // a list replaces what an extended template had
    for (const YAML::Node& s : n) {
        requireMap(s, ctx, "a state like {clip: run, when: Run}");
        // Keys left out keep their defaults: no condition, so the state matches whenever it is
        // reached, no hold, and speed 1.
        Def::State st;
        st.at = s;
        for (auto f = s.begin(); f != s.end(); ++f) {
            std::string k = text(f->first, ctx, "a state key");
            const YAML::Node v = f->second;  // by value: the iterator hands out a temporary
            if (k == "clip") {
                st.clip = text(v, ctx, "a clip name");
            } else if (k == "when") {
                if (v.IsSequence())
                    for (const YAML::Node& c : v) st.when.push_back(parseCondition(c, ctx));
                else
                    st.when.push_back(parseCondition(v, ctx));
            } else if (k == "hold") {
                FieldTraits<bool>::load(st.hold, v, ctx);
            } else if (k == "speed") {
                // Text that parses completely as a number becomes a fixed factor, so 1.5 sets the
                // speed. Anything else, even 1.5x, is taken for a parameter name, and link()
                // rejects it unless a float parameter has that name.
                st.speedAt = v;
                float x = 0;
                std::string t = text(v, ctx, "a speed or a float parameter");
                auto r = std::from_chars(t.data(), t.data() + t.size(), x);
                if (r.ec == std::errc() && r.ptr == t.data() + t.size()) st.speed = x;
                else st.speedParam = t;
            } else {
                ctx.fail(f->first, "unknown state key '" + k + "' (clip, when, hold, speed)");
            }
        }
        if (st.clip.empty()) ctx.fail(s, "state has no clip");
        d.states.push_back(std::move(st));
    }
    scheduleLink(a, n, ctx);
}

// --- clips ---------------------------------------------------------------------------------

Def::Track& trackFor(Def::Clip& c, Def::Target t, const std::string& path, const std::string& type,
                     const std::string& field, const YAML::Node& at) {
    // Keys for the same property of the same object share one track, because applyTracks() blends
    // between neighbours within a track. Paths are compared as text, so two spellings of one path
    // make two tracks.
    for (auto& tr : c.tracks)
        if (tr.target == t && tr.path == path && tr.typeName == type && tr.fieldName == field)
            return tr;
    Def::Track tr;
    tr.target = t;
    tr.path = path;
    tr.typeName = type;
    tr.fieldName = field;
    tr.at = at;
    c.tracks.push_back(std::move(tr));
    // The reference points into the vector and holds only until another track is added, so callers
    // push their key straight away.
    return c.tracks.back();
}

// Checks at load time that a keyed path names an object with what the key needs.
void checkPath(const YAML::Node& at, const std::string& path, Def::Target t, std::string type,
               LoadContext& ctx) {
    // The path, target and type are copied into the callback because it runs after the key's own
    // variables have gone. ctx is held by reference and must outlive it.
    ctx.deferObject(at, path, [at, path, t, type, &ctx](Object& o) {
        bool ok = true;
        const char* need = "";
        // Activation and placement work on any object, so for them the path is enough. The other
        // cases look for what read() and write() need while playing, so a lack shows at load time
        // and not as a key that quietly does nothing.
        switch (t) {
            case Def::Target::Collider:
                ok = false, need = "collider";
                for (auto& c : o.components()) ok = ok || isCollider(c.get());
                break;
            case Def::Target::Field:
                ok = false, need = "component";
                for (auto& c : o.components()) ok = ok || typeIsOrDerives(c->type(), type);
                break;
            case Def::Target::Color:
                ok = false, need = "tinted component";
                for (auto& c : o.components()) ok = ok || dynamic_cast<Tintable*>(c.get());
                break;
            case Def::Target::Weapon:
                ok = o.get<Puppet>() != nullptr, need = "Puppet";
                break;
            default: break;
        }
        // For a field the message names the wanted component type, since type is set only there;
        // other targets use the general word.
        if (!ok)
            ctx.fail(at, "'" + path + "' has no " + (type.empty() ? std::string(need) : type) +
                             " to key");
    });
}

void readKey(Def::Clip& clip, const YAML::Node& k, LoadContext& ctx) {
    using T = Def::Target;
    requireMap(k, ctx, "a key like {at: 0.3, pose: wind_up}");
    if (!k["at"]) ctx.fail(k, "key has no 'at' time");
    // One time serves the whole map: a pose, a collider and a call written together all get this
    // value.
    float at = number(k["at"], ctx);
    if (at < 0) ctx.fail(k["at"], "key time must not be negative");
    // Optional, so that each property can fall back on its own default and an ease that nothing
    // uses can be reported at the end.
    std::optional<Ease> ease;
    if (k["ease"]) ease = readEase(k["ease"], ctx);
    bool usedEase = false;

    auto key = [&](Ease dflt) {
        Def::Key x;
        x.at = at;
        x.ease = ease.value_or(dflt);
        return x;
    };
    // A single path is treated as a list of one, so the branches below can loop over both forms.
    auto paths = [&](const YAML::Node& v) {
        std::vector<std::string> out;
        if (v.IsSequence())
            for (const YAML::Node& p : v) out.push_back(text(p, ctx, "an object path"));
        else
            out.push_back(text(v, ctx, "an object path"));
        return out;
    };

    for (auto f = k.begin(); f != k.end(); ++f) {
        std::string name = text(f->first, ctx, "a key name");
        const YAML::Node v = f->second;  // by value: the iterator hands out a temporary
        if (name == "at" || name == "ease") continue;
        // These words only qualify another one in the same map and are read by that word's branch.
        // Here the loop just checks that the partner is present, so an on without a collider is an
        // error instead of being ignored.
        if (name == "on" || name == "value" || name == "pos" || name == "rot" || name == "scale") {
            bool ok = (name == "on" && k["collider"]) ||
                      (name == "value" && (k["field"] || k["color"])) ||
                      (name != "on" && name != "value" && k["place"]);
            if (!ok) ctx.fail(f->first, "'" + name + "' belongs with " +
                                            (name == "on" ? "collider" : name == "value" ? "field or color" : "place"));
            continue;
        }
        if (name == "pose") {
            Def::PoseKey p;
            p.at = at;
            p.pose = text(v, ctx, "a pose name");
            p.ease = ease.value_or(Ease::Linear);
            p.node = v;
            // Entries arrive in written order; readClip() sorts them once the last key has been
            // read.
            clip.poses.push_back(p);
            usedEase = true;
        } else if (name == "show" || name == "hide") {
            for (const std::string& path : paths(v)) {
                Def::Key x = key(Ease::Step);
                // Overrides an ease meant for another property in the same map. Blended from 0 to
                // 1, the value would be nonzero just after the earlier key, and write() would
                // switch the object on too soon.
                x.ease = Ease::Step;
                x.v[0] = name == "show" ? 1.0f : 0.0f;
                trackFor(clip, T::Active, path, "", "", v).keys.push_back(x);
                checkPath(v, path, T::Active, "", ctx);
            }
        } else if (name == "call") {
            std::vector<YAML::Node> calls;
            if (v.IsSequence())
                for (const YAML::Node& c : v) calls.push_back(c);
            else
                calls.push_back(v);
            // Calls in a list become separate events with the same time, and the stable sort in
            // readClip() keeps them in this order.
            for (const YAML::Node& c : calls) {
                std::string s = text(c, ctx, "a call like ATTACK_ACTION(0)");
                Def::Event e;
                e.at = at;
                e.node = c;
                // In "ATTACK_ACTION(0)" the bracket is at 13 and the size is 16, so the argument
                // starts at 14 and is 16 - 13 - 2 = 1 character long. Empty brackets still set
                // hasArg, which lets link() tell them from no brackets.
                size_t open = s.find('(');
                if (open != std::string::npos) {
                    if (s.back() != ')') ctx.fail(c, "call '" + s + "' lacks its ')'");
                    e.name = s.substr(0, open);
                    e.argText = s.substr(open + 1, s.size() - open - 2);
                    e.hasArg = true;
                } else {
                    e.name = s;
                }
                if (e.name.empty()) ctx.fail(c, "call has no handler name");
                clip.events.push_back(std::move(e));
            }
        } else if (name == "collider") {
            // A collider key without on switches the collider on.
            bool on = true;
            if (k["on"]) FieldTraits<bool>::load(on, k["on"], ctx);
            for (const std::string& path : paths(v)) {
                Def::Key x = key(Ease::Step);
                x.ease = Ease::Step;
                x.v[0] = on ? 1.0f : 0.0f;
                trackFor(clip, T::Collider, path, "", "", v).keys.push_back(x);
                checkPath(v, path, T::Collider, "", ctx);
            }
        } else if (name == "field") {
            // Both would read the same value entry, one as a number and the other as a colour.
            if (k["color"]) ctx.fail(v, "a key may set a field or a colour, not both");
            if (!k["value"]) ctx.fail(k, "field key needs a value");
            usedEase = true;
            std::string s = text(v, ctx, "a field like HeroController.IFrames");
            // The last slash parts the object's path from the field: "a/b/Mover.speed" gives path
            // "a/b", component Mover and field speed. Without a slash the field is on the
            // animator's own object.
            size_t slash = s.rfind('/');
            std::string path = slash == std::string::npos ? "." : s.substr(0, slash);
            std::string rest = slash == std::string::npos ? s : s.substr(slash + 1);
            size_t dot = rest.find('.');
            if (dot == std::string::npos || dot == 0 || dot + 1 == rest.size())
                ctx.fail(v, "expected Component.field, got '" + s + "'");
            Def::Key x = key(Ease::Step);
            const YAML::Node& val = k["value"];
            // Tracks hold floats, so true and false are stored as 1 and 0. Whether the field can
            // take a number at all is checked later, in link().
            if (val.IsScalar() && (val.Scalar() == "true" || val.Scalar() == "false"))
                x.v[0] = val.Scalar() == "true" ? 1.0f : 0.0f;
            else
                x.v[0] = number(val, ctx);
            auto& tr = trackFor(clip, T::Field, path, rest.substr(0, dot), rest.substr(dot + 1), v);
            tr.keys.push_back(x);
            checkPath(v, path, T::Field, rest.substr(0, dot), ctx);
        } else if (name == "color") {
            if (!k["value"]) ctx.fail(k, "color key needs a value");
            usedEase = true;
            // Read once and copied to each listed path, in the order r, g, b, a that write()
            // expects.
            Color col;
            FieldTraits<Color>::load(col, k["value"], ctx);
            for (const std::string& path : paths(v)) {
                Def::Key x = key(Ease::Linear);
                x.v[0] = col.r, x.v[1] = col.g, x.v[2] = col.b, x.v[3] = col.a;
                trackFor(clip, T::Color, path, "", "", v).keys.push_back(x);
                checkPath(v, path, T::Color, "", ctx);
            }
        } else if (name == "place") {
            usedEase = true;
            std::string path = text(v, ctx, "an object path");
            if (!k["pos"] && !k["rot"] && !k["scale"]) ctx.fail(k, "place needs pos, rot or scale");
            // Position, rotation and scale go to separate tracks, so a key that gives only rot
            // does not break up a blend between two pos keys.
            if (k["pos"]) {
                Vec2 p;
                FieldTraits<Vec2>::load(p, k["pos"], ctx);
                Def::Key x = key(Ease::Linear);
                x.v[0] = p.x, x.v[1] = p.y;
                trackFor(clip, T::Position, path, "", "", v).keys.push_back(x);
            }
            if (k["rot"]) {
                Def::Key x = key(Ease::Linear);
                // Degrees are blended as plain numbers: halfway from 350 to 10 is 180. To cross
                // zero the short way, the second key has to say 370.
                x.v[0] = number(k["rot"], ctx);
                trackFor(clip, T::Rotation, path, "", "", v).keys.push_back(x);
            }
            if (k["scale"]) {
                Vec2 s;
                FieldTraits<Vec2>::load(s, k["scale"], ctx);
                Def::Key x = key(Ease::Linear);
                x.v[0] = s.x, x.v[1] = s.y;
                trackFor(clip, T::Scale, path, "", "", v).keys.push_back(x);
            }
            // One check covers all three tracks, since placement needs nothing but the object
            // itself.
            checkPath(v, path, T::Position, "", ctx);
        } else if (name == "weapon") {
            Def::Key x = key(Ease::Step);
            x.ease = Ease::Step;
            // Null or "none" leaves the sprite reference at its default, so "none" cannot serve as
            // a sprite's name here.
            if (!v.IsNull() && !(v.IsScalar() && v.Scalar() == "none"))
                FieldTraits<SpriteRef>::load(x.sprite, v, ctx);
            trackFor(clip, T::Weapon, ".", "", "", v).keys.push_back(x);
            checkPath(v, ".", T::Weapon, "", ctx);
        } else {
            ctx.fail(f->first, "unknown key '" + name +
                                   "' (at, pose, ease, show, hide, call, collider, on, field, "
                                   "color, value, place, pos, rot, scale, weapon)");
        }
    }
    // Show, hide, collider, weapon and call do not count as using an ease, so one written beside
    // only those is refused. Beside a pose as well, it is accepted and applies to the pose alone.
    if (ease && !usedEase) ctx.fail(k["ease"], "'ease' belongs with pose, place, color or field");
}

void readClip(Def::Clip& c, const YAML::Node& n, LoadContext& ctx) {
    c.node = n;
    YAML::Node keys;
    bool haveLength = false;
    if (n.IsSequence()) {
        // The short form has no room for loop or speed, so the clip keeps the defaults and plays
        // once at speed 1.
        keys = n;
    } else {
        requireMap(n, ctx, "a clip: a list of keys or {length, loop, speed, keys}");
        for (auto f = n.begin(); f != n.end(); ++f) {
            std::string k = text(f->first, ctx, "a clip key");
            // The flag tells a written length of 0 from no length at all; only the latter is
            // filled in from the keys below.
            if (k == "length") c.length = number(f->second, ctx), haveLength = true;
            else if (k == "loop") FieldTraits<bool>::load(c.loop, f->second, ctx);
            else if (k == "speed") c.speed = number(f->second, ctx);
            else if (k == "keys") keys = f->second;
            else ctx.fail(f->first, "clip '" + c.name + "': unknown key '" + k +
                                        "' (length, loop, speed, keys)");
        }
        if (n["keys"] && !keys.IsSequence()) ctx.fail(keys, "expected a list of keys");
    }
    if (haveLength && c.length < 0) ctx.fail(n["length"], "clip length must not be negative");
    float last = 0;
    if (keys.IsSequence())
        for (const YAML::Node& k : keys) {
            readKey(c, k, ctx);
            float at = number(k["at"], ctx);
            if (haveLength && at > c.length + 1e-5f)
                ctx.fail(k["at"], "key at " + k["at"].Scalar() + " s is past the clip's length");
            last = std::max(last, at);
        }
    // Keys at 0.3 and 0.9 give a length of 0.9, so an event on the last key still fires as the
    // clip ends. Without keys the length is 0, and unless it loops such a clip has ended as soon
    // as it starts.
    if (!haveLength) c.length = last;
    // Keys in time order; equal times keep their written order (events fire in that order).
    auto byTime = [](const auto& a, const auto& b) { return a.at < b.at; };
    // Playback depends on this order: fireUpTo() stops at the first event still to come, and
    // applyTracks() and samplePose() take neighbours in a list as neighbours in time.
    std::stable_sort(c.events.begin(), c.events.end(), byTime);
    std::stable_sort(c.poses.begin(), c.poses.end(), byTime);
    for (auto& t : c.tracks) std::stable_sort(t.keys.begin(), t.keys.end(), byTime);
}

void readClips(Animator& a, const YAML::Node& n, LoadContext& ctx) {
    requireMap(n, ctx, "clips as {name: ...}");
    Def& d = a.editDefinition();
    for (auto it = n.begin(); it != n.end(); ++it) {
        Def::Clip c;
        // The name is set before the body is read because readClip() puts it into its messages.
        c.name = text(it->first, ctx, "a clip name");
        readClip(c, it->second, ctx);
        // A clip of the same name is replaced whole, without merging keys, and the new one keeps
        // the old index.
        int i = d.clipIndex(c.name);
        if (i >= 0) d.clips[i] = std::move(c);
        else d.clips.push_back(std::move(c));
    }
    scheduleLink(a, n, ctx);
}

}  // namespace

// --- linking -------------------------------------------------------------------------------

void Animator::link(const TypeRegistry& types, LoadContext* ctx) {
    // Resolves names in the definition itself, so other animators that share it find it linked
    // too. Without a definition there is nothing to do.
    if (!def_) return;
    AnimatorDef& d = *def_;
    // Ends in an exception even if failAtLine() were to return, so the code after a failed check
    // never goes on to use an index of -1 or a null pointer.
    auto fail = [ctx](const ContentLine& at, const std::string& msg) {
        if (ctx) ctx->failAtLine(at.line, msg);
        throw std::runtime_error(at.line ? "line " + std::to_string(at.line) + ": " + msg : msg);
    };

    for (auto& s : d.states) {
        s.clipIndex = d.clipIndex(s.clip);
        if (s.clipIndex < 0) fail(s.at, "unknown clip '" + s.clip + "'");
        for (auto& c : s.when) {
            c.index = d.paramIndex(c.param);
            if (c.index < 0) fail(c.at, "unknown parameter '" + c.param + "'");
            ParamKind k = d.params[c.index].kind;
            bool test = c.op == Def::Condition::Op::IsSet || c.op == Def::Condition::Op::NotSet;
            // Comparisons need a number, so bools and triggers may only be tested by name. The
            // reverse is allowed: a bare float or int name means that it is not zero.
            if (!test && (k == ParamKind::Bool || k == ParamKind::Trigger))
                fail(c.at, "parameter '" + c.param + "' is a bool or trigger: write " + c.param +
                               " or !" + c.param);
        }
        // Cleared first, so a state whose speed parameter was taken away by an edit does not keep
        // the old index. currentSpeed() reads -1 as no parameter.
        s.speedIndex = -1;
        if (!s.speedParam.empty()) {
            s.speedIndex = d.paramIndex(s.speedParam);
            if (s.speedIndex < 0) fail(s.speedAt, "unknown parameter '" + s.speedParam + "'");
            if (d.params[s.speedIndex].kind != ParamKind::Float)
                fail(s.speedAt, "speed parameter '" + s.speedParam + "' must be a float");
        }
    }

    for (auto& c : d.clips) {
        for (auto& p : c.poses) {
            p.index = d.poseIndex(p.pose);
            if (p.index < 0) fail(p.node, "unknown pose '" + p.pose + "'");
        }
        for (auto& t : c.tracks) {
            // Only field tracks carry names to resolve here. Object paths are looked up while
            // playing, because animators that share this definition have different objects below
            // them.
            if (t.target != Def::Target::Field) continue;
            t.type = types.find(t.typeName);
            if (!t.type) fail(t.at, "unknown component '" + t.typeName + "'");
            t.field = t.type->field(t.fieldName);
            if (!t.field) fail(t.at, t.typeName + " has no field '" + t.fieldName + "'");
            // write() calls setNumber without testing it, so a field that lacks it has to be
            // refused here.
            if (!t.field->setNumber)
                fail(t.at, t.typeName + "." + t.fieldName + " is not a number or bool");
        }
        for (auto& e : c.events) {
            // Every component type that has the handler must be able to take the argument.
            bool found = false;
            // Starts blank so that nothing from an earlier link remains. The text is stored
            // whatever the kind.
            e.arg = EventArg{};
            e.arg.s = e.argText;
            // Goes through the registered types, not the components on this object, because
            // dispatch() finds out who listens only when the event fires. One event may therefore
            // have to suit handlers of different kinds.
            for (const auto& t : types.all()) {
                const HandlerInfo* h = t->handler(e.name);
                if (!h) continue;
                found = true;
                const std::string& a = e.argText;
                // Even empty brackets count as an argument, so a handler that takes none must be
                // called by its bare name.
                if (h->arg == ArgKind::None) {
                    if (e.hasArg) fail(e.node, t->name + "." + e.name + " takes no argument");
                    continue;
                }
                if (!e.hasArg) fail(e.node, t->name + "." + e.name + " needs an argument");
                // The text "3" fills both f and i, so it suits int and float handlers alike. "2.5"
                // fails as soon as one type takes the handler with an int.
                if (h->arg == ArgKind::Int || h->arg == ArgKind::Float) {
                    float f = 0;
                    auto r = std::from_chars(a.data(), a.data() + a.size(), f);
                    bool whole = h->arg == ArgKind::Float || f == std::floor(f);
                    if (r.ec != std::errc() || r.ptr != a.data() + a.size() || !whole)
                        fail(e.node, t->name + "." + e.name + " wants " +
                                         (h->arg == ArgKind::Int ? "a whole number" : "a number") +
                                         ", got '" + a + "'");
                    e.arg.f = f;
                    e.arg.i = static_cast<int>(f);
                    if (e.arg.kind == ArgKind::None) e.arg.kind = h->arg;
                } else if (h->arg == ArgKind::Sound) {
                    // A world without assets leaves the sound empty, which ends in the same error
                    // as an unknown name.
                    if (const Assets* as = findAssets(world())) e.arg.sound = as->sound(a);
                    if (!e.arg.sound) fail(e.node, "unknown sound '" + a + "'");
                    // Set outright, while the other branches set the kind only if it is still
                    // None, so a sound handler wins whatever the order of the types.
                    e.arg.kind = ArgKind::Sound;
                } else {
                    if (e.arg.kind == ArgKind::None) e.arg.kind = ArgKind::String;
                }
            }
            // Without this a misspelt name would go unnoticed, since dispatch() passes over
            // components that lack the handler.
            if (!found) fail(e.node, "no component has a handler '" + e.name + "'");
        }
    }
    // Set last, so that after an edit a definition with an error still counts as unlinked and is
    // tried again on its next use.
    d.linked = true;
    ensureValues();
}

void Animator::bind(TypeRegistry& r) {
    // The four tables need readers of their own because they fill the definition, which may be
    // shared, and not plain members of the Animator.
    r.add<Animator>("Animator")
        .field("updateMode", &Animator::updateMode)
        .field("startEnabled", &Animator::startEnabled)
        .field("blend", &Animator::blend)
        .custom("parameters", "parameters", readParams)
        .custom("poses", "poses", readPoses)
        .custom("states", "states", readStates)
        .custom("clips", "clips", readClips);
}

void bindAnimation(TypeRegistry& r) {
    Animator::bind(r);
    Puppet::bind(r);
}

}  // namespace eng
