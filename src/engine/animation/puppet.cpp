#include "engine/animation/puppet.h"

#include <algorithm>

#include "engine/content/assets.h"
#include "engine/content/loader.h"
#include "engine/scene/world.h"

namespace eng {

namespace {

const char* const kPartNames[] = {"torso", "head",    "cloak", "skirt", "upper_arm",
                                  "forearm", "thigh", "shin",  "foot"};
const char* const kBoneNames[] = {"hip",   "torso",     "head",   "knee",  "knee_far",
                                  "foot",  "foot_far",  "elbow",  "elbow_far", "hand",
                                  "hand_far", "weapon", "tip"};

// Proportions used where the art gives no metadata (or there is no art, as in tests of pure
// posing): the hero's, in game units.
constexpr float kThigh = 5.5f, kShin = 5.0f, kUpperArm = 4.0f, kForearm = 4.5f, kSole = 0.6f;
const Vec2 kNeck{0, 7.5f}, kShoulder{1, 6.5f};

// Cloth springs: a natural frequency in rad/s and damping ratio. Cloth hangs by its own
// weight, so it turns back against most of the torso's lean, and lifts behind a running figure.
constexpr float kClothOmega = 14, kClothDamping = 0.6f;
constexpr float kCloakDragPerSpeed = 0.8f;   // degrees per unit/s of forward speed
constexpr float kSkirtDragPerSpeed = 0.3f;
constexpr float kClothMaxStep = 1.0f / 120;  // longer updates are split for a stable spring

const char* const kLayerNames[] = {"Sky", "Far", "Mid", "Near", "Background", "Default",
                                   "Enemy", "Hero", "EnemyFront", "Effects", "Foreground"};
static_assert(std::size(kLayerNames) == static_cast<size_t>(SortLayer::Count));

Vec2 flipY(Vec2 v) { return {v.x, -v.y}; }

// Angle for a part drawn hanging along +y in the art (down on screen) whose bone runs a->b.
float hangingAngle(Vec2 a, Vec2 b) { return angleOf(b - a) + 90.0f; }

void spring(float& x, float& rate, float target, float lag, float dt) {
    if (lag <= 0) {
        x = target, rate = 0;
        return;
    }
    float w = kClothOmega / lag;
    while (dt > 0) {
        float h = std::min(dt, kClothMaxStep);
        rate += (w * w * (target - x) - 2 * kClothDamping * w * rate) * h;
        x += rate * h;
        dt -= h;
    }
}

}  // namespace

void Puppet::bind(TypeRegistry& r) {
    r.add<Puppet>("Puppet")
        .custom("prefix", "art prefix",
                [](Puppet& p, const YAML::Node& n, LoadContext& ctx) {
                    FieldTraits<std::string>::load(p.prefix, n, ctx);
                    // The torso is the one part every figure needs; fail here, not on screen.
                    if (!ctx.sprite(n, p.prefix + "_torso"))
                        ctx.fail(n, "no sprite '" + p.prefix + "_torso' for puppet '" + p.prefix + "'");
                })
        .custom("altPrefix", "art prefix",
                [](Puppet& p, const YAML::Node& n, LoadContext& ctx) {
                    FieldTraits<std::string>::load(p.altPrefix, n, ctx);
                    if (!ctx.sprite(n, p.altPrefix + "_torso"))
                        ctx.fail(n, "no sprite '" + p.altPrefix + "_torso' for puppet '" + p.altPrefix + "'");
                })
        .field("altArt", &Puppet::altArt)
        .field("scale", &Puppet::scale)
        .field("poseScale", &Puppet::poseScale)
        .field("weapon", &Puppet::weapon)
        .custom("layer", "sorting layer",
                [](Puppet& p, const YAML::Node& n, LoadContext& ctx) {
                    std::string s;
                    FieldTraits<std::string>::load(s, n, ctx);
                    for (size_t i = 0; i < std::size(kLayerNames); ++i)
                        if (s == kLayerNames[i]) {
                            p.layer = static_cast<SortLayer>(i);
                            return;
                        }
                    ctx.fail(n, "unknown sorting layer '" + s + "'");
                })
        .field("order", &Puppet::order)
        .field("color", &Puppet::color)
        .field("farShade", &Puppet::farShade)
        .field("clothLag", &Puppet::clothLag);
}

const Assets* findAssets(const World& w) {
    if (const Assets* a = w.context<Assets>()) return a;
    if (const ContentLoader* l = w.context<ContentLoader>()) return &l->library().assets();
    return nullptr;
}

const Assets* Puppet::assets() const { return findAssets(world()); }

void Puppet::refreshArt() {
    art_ = {};
    torsoAt_ = {};
    sole_.reset();
    artLooked_ = true;
    artAlt_ = wantsAlt();
    const Assets* a = assets();
    const std::string& from = artAlt_ ? altPrefix : prefix;
    if (!a || from.empty()) return;
    for (int i = 0; i < kPartCount; ++i) {
        std::string base = from + "_" + kPartNames[i];
        PartArt& art = art_[i];
        art.near = a->sprite(base);
        art.far = a->sprite(base + "_far");
        if (!art.near) continue;
        const SpriteInfo& s = a->info(art.near);
        // No length given: the part's reach below its joint, as drawn.
        std::optional<float> len = s.metaNumber("len");
        art.lenGiven = len.has_value();
        art.len = len ? *len : (static_cast<float>(s.h) - s.pivot.y) * s.unitsPerPx;
    }
    if (art_[Torso].near) {
        const SpriteInfo& s = a->info(art_[Torso].near);
        const char* const keys[kTorsoPointCount] = {"shoulder", "hip", "neck", "shoulder-far", "hip-far"};
        for (int i = 0; i < kTorsoPointCount; ++i) torsoAt_[i] = s.metaPoint(keys[i]);
    }
    if (art_[Foot].near) {
        const SpriteInfo& s = a->info(art_[Foot].near);
        sole_ = (static_cast<float>(s.h) - s.pivot.y) * s.unitsPerPx;
    }
}

float Puppet::length(Part p, float fallback) const {
    const PartArt& art = art_[p];
    if (!art.near) return fallback;
    return art.lenGiven ? art.len * scale : art.len;
}

Vec2 Puppet::torsoPoint(TorsoPoint which, Vec2 fallback) const {
    const std::optional<Vec2>& pt = torsoAt_[which];
    return pt ? flipY(*pt * scale) : fallback;
}

void Puppet::solve() {
    if (!artLooked_ || wantsAlt() != artAlt_) refreshArt();
    const float k = poseScale;
    Joints& j = joints_;
    j.hip = pose_.hip * k;
    j.torso = -pose_.lean;
    auto onTorso = [&](Vec2 local) { return j.hip + rotate(local, j.torso); };
    Vec2 shoulder = torsoPoint(TShoulder, kShoulder);
    Vec2 hip = torsoPoint(THip, {0, 0});
    j.neck = onTorso(torsoPoint(TNeck, kNeck));
    j.shoulder = onTorso(shoulder);
    j.shoulderFar = onTorso(torsoPoint(TShoulderFar, shoulder));
    j.hipNear = onTorso(hip);
    j.hipFar = onTorso(torsoPoint(THipFar, hip));

    // Feet: the pose places the sole; the ankle sits the foot's depth above it.
    float sole = sole_.value_or(kSole);
    float thigh = length(Thigh, kThigh), shin = length(Shin, kShin);
    TwoBoneSolution leg = solveTwoBone(j.hipNear, pose_.foot * k + Vec2(0, sole), thigh, shin, +1);
    TwoBoneSolution legFar =
        solveTwoBone(j.hipFar, pose_.footFar * k + Vec2(0, sole), thigh, shin, +1);
    j.knee = leg.mid, j.ankle = leg.end;
    j.kneeFar = legFar.mid, j.ankleFar = legFar.end;

    float upper = length(UpperArm, kUpperArm), fore = length(Forearm, kForearm);
    TwoBoneSolution arm = solveTwoBone(j.shoulder, pose_.hand * k, upper, fore, -1);
    TwoBoneSolution armFar = solveTwoBone(j.shoulderFar, pose_.handFar * k, upper, fore, -1);
    j.elbow = arm.mid, j.hand = arm.end;
    j.elbowFar = armFar.mid, j.handFar = armFar.end;

    j.head = j.torso - pose_.head;
    j.weapon = pose_.weapon;
}

void Puppet::animate(float dt) {
    solve();
    if (dt > 0) {
        // Forward speed of the neck through the world, whichever way the figure faces.
        float x = object().transformPoint(Vec3(joints_.neck, 0)).x;
        float facing = object().right().x >= 0 ? 1.0f : -1.0f;
        float speed = haveLastNeck_ ? (x - lastNeckX_) / dt * facing : 0.0f;
        lastNeckX_ = x;
        haveLastNeck_ = true;
        float cloakTarget = std::clamp(-0.6f * joints_.torso - kCloakDragPerSpeed * speed, -40.0f, 15.0f);
        float skirtTarget = std::clamp(-0.5f * joints_.torso - kSkirtDragPerSpeed * speed, -20.0f, 10.0f);
        spring(cloak_, cloakRate_, cloakTarget, clothLag, dt);
        spring(skirt_, skirtRate_, skirtTarget, clothLag, dt);
    }
    placeBones();
}

void Puppet::created() {
    refreshArt();
    // Adopt children that content already hung things on; make the rest.
    for (int i = 0; i < kBoneCount; ++i) {
        Object& parent = i == BTip ? *bones_[BWeapon] : object();
        Object* b = nullptr;
        for (Object* c : parent.children())
            if (!c->destroyed() && c->name() == kBoneNames[i]) {
                b = c;
                break;
            }
        if (!b) b = &world().create(kBoneNames[i], &parent);
        bones_[i] = b->ref();
    }
    solve();
    placeBones();
}

Object* Puppet::bone(std::string_view name) const {
    for (int i = 0; i < kBoneCount; ++i)
        if (name == kBoneNames[i] || (i == BTip && name == "weapon/tip")) return bones_[i].get();
    return nullptr;
}

void Puppet::placeBones() {
    const Joints& j = joints_;
    auto place = [&](Bone b, Vec2 at, float deg) {
        Object* o = bones_[b].get();
        if (!o) return;
        o->setLocalPosition({at, o->localPosition().z});
        o->setLocalRotation(eulerDegrees({0, 0, deg}));
    };
    place(BHip, j.hip, 0);
    place(BTorso, j.hip, j.torso);
    place(BHead, j.neck, j.head);
    place(BKnee, j.knee, hangingAngle(j.hipNear, j.knee));
    place(BKneeFar, j.kneeFar, hangingAngle(j.hipFar, j.kneeFar));
    place(BFoot, j.ankle, pose_.toe);
    place(BFootFar, j.ankleFar, pose_.toeFar);
    place(BElbow, j.elbow, hangingAngle(j.shoulder, j.elbow));
    place(BElbowFar, j.elbowFar, hangingAngle(j.shoulderFar, j.elbowFar));
    place(BHand, j.hand, hangingAngle(j.elbow, j.hand));
    place(BHandFar, j.handFar, hangingAngle(j.elbowFar, j.handFar));
    place(BWeapon, j.hand, j.weapon);
    // The tip rides on the weapon bone: where the art says, or the blade's drawn end.
    Vec2 tip{0, 0};
    if (weapon.id != tipOf_.id || !weapon) {
        tipOf_ = {};
        if (const Assets* a = weapon ? assets() : nullptr) {
            const SpriteInfo& s = a->info(weapon);
            std::optional<Vec2> pt = s.metaPoint("tip");
            tipGiven_ = pt.has_value();
            tip_ = pt ? *pt : Vec2{(static_cast<float>(s.w) - s.pivot.x) * s.unitsPerPx, 0};
            tipOf_ = weapon;
        }
    }
    if (tipOf_) tip = tipGiven_ ? flipY(tip_ * scale) : tip_;
    place(BTip, tip, 0);
}

void Puppet::emit(RenderQueue& q, SpriteRef s, Vec2 at, float deg, bool far, SortKey key) const {
    const Assets* a = assets();
    if (!a || !s) return;
    const SpriteInfo& info = a->info(s);
    // Corners relative to the pivot in the art (pixels, y down), turned into local game units.
    const float px[4][2] = {{0, 0},
                            {static_cast<float>(info.w), 0},
                            {static_cast<float>(info.w), static_cast<float>(info.h)},
                            {0, static_cast<float>(info.h)}};
    DrawQuad d;
    d.sprite = s;
    for (int i = 0; i < 4; ++i) {
        Vec2 local = flipY(Vec2(px[i][0] - info.pivot.x, px[i][1] - info.pivot.y) * info.unitsPerPx);
        Vec2 p = at + rotate(local, deg);
        Vec3 w = object().transformPoint(Vec3(p, 0));
        d.corners[i] = {w.x, w.y};
    }
    d.tint = color;
    if (far) d.tint = {color.r * farShade, color.g * farShade, color.b * farShade, color.a};
    q.add(d, key);
}

void Puppet::draw(RenderQueue& q) const {
    const Joints& j = joints_;
    SortKey key{layer, order, object().position().z};
    // A far part uses its own `_far` art as drawn, or the near art darkened.
    auto far = [&](Part p, Vec2 at, float deg) {
        if (art_[p].far)
            emit(q, art_[p].far, at, deg, false, key);
        else
            emit(q, art_[p].near, at, deg, true, key);
    };
    auto near = [&](Part p, Vec2 at, float deg) { emit(q, art_[p].near, at, deg, false, key); };

    // Back to front: far arm and leg, cloak, near leg, body, near arm with the weapon in its
    // fist (drawn before the forearm so the fingers close over the grip).
    far(UpperArm, j.shoulderFar, hangingAngle(j.shoulderFar, j.elbowFar));
    far(Forearm, j.elbowFar, hangingAngle(j.elbowFar, j.handFar));
    far(Thigh, j.hipFar, hangingAngle(j.hipFar, j.kneeFar));
    far(Shin, j.kneeFar, hangingAngle(j.kneeFar, j.ankleFar));
    far(Foot, j.ankleFar, pose_.toeFar);
    near(Cloak, j.neck, j.torso + cloak_);
    near(Thigh, j.hipNear, hangingAngle(j.hipNear, j.knee));
    near(Shin, j.knee, hangingAngle(j.knee, j.ankle));
    near(Foot, j.ankle, pose_.toe);
    near(Torso, j.hip, j.torso);
    near(Skirt, j.hip, j.torso + skirt_);
    near(Head, j.neck, j.head);
    near(UpperArm, j.shoulder, hangingAngle(j.shoulder, j.elbow));
    emit(q, weapon, j.hand, j.weapon, false, key);
    near(Forearm, j.elbow, hangingAngle(j.elbow, j.hand));
}

}  // namespace eng
