#pragma once
// A figure drawn from baked SVG parts and posed by targets (see pose.h).
//
// Art: sprites named `<prefix>_<part>` (torso, head, cloak, skirt, upper_arm, forearm, thigh,
// shin, foot; optional `<part>_far` variants for the far limbs). Each sprite's pivot is its
// joint; metadata in source SVG units gives limb lengths (`len`) and the torso's joints (`neck`,
// `shoulder`, `shoulder-far`, `hip`, `hip-far`); a weapon may give its `tip`. Only the torso is
// required; a missing part is simply not drawn.
//
// Bones: the puppet keeps these child objects placed on its joints every animation update, so
// content can hang colliders and effects under them (an existing child of that name is adopted):
//   hip, torso, head, knee, knee_far, foot, foot_far, elbow, elbow_far, hand, hand_far,
//   weapon (at the grip, turned by the pose's weapon angle) and weapon/tip (the weapon's tip).
// Each bone's local rotation is the angle of its part (0 = as drawn in the art).
#include <array>
#include <optional>
#include <string>

#include "engine/animation/pose.h"
#include "engine/animation/tintable.h"
#include "engine/reflect/type.h"
#include "engine/render/renderable.h"
#include "engine/scene/component.h"

namespace eng {

class Assets;
struct SpriteInfo;

// The run's sprite catalogue: one hung on the world as a context, or the content loader's.
const Assets* findAssets(const World& w);

class Puppet : public ComponentOf<Puppet>, public Renderable, public Tintable {
public:
    // --- content fields ---------------------------------------------------------------
    std::string prefix;          // art name prefix: "hero" draws hero_torso, hero_head...
    float scale = 0.1f;          // game units per source SVG unit of the art (its data-units)
    float poseScale = 1;         // game units per pose unit
    SpriteRef weapon;            // held in the near hand; {} holds nothing
    SortLayer layer = SortLayer::Default;
    int order = 0;
    Color color = Color::white();      // multiplies every part
    float farShade = 0.55f;            // far limbs are drawn this much darker
    float clothLag = 1;                // 0 stiffens cloth; 1 is the default trail
    // A second set of the same parts (the figure cast in another stuff: a statue, a ghost),
    // drawn in place of `prefix`'s while `altArt` is on. A clip may key `altArt` (a field key),
    // and leaving the clip puts it back.
    std::string altPrefix;
    float altArt = 0;                  // on at 0.5 and above

    static void bind(TypeRegistry& r);

    // --- posing -----------------------------------------------------------------------
    const Pose& pose() const { return pose_; }
    // The pose shown from the next animation update on.
    void setPose(const Pose& p) { pose_ = p; }
    void setWeapon(SpriteRef s) { weapon = s; }
    // Looks the art up again (after changing prefix by code).
    void refreshArt();

    // Solves the pose, moves cloth by dt seconds and places the bones. Called by the animation
    // service after the state machines; tests may call it directly.
    void animate(float dt);

    // Joint positions of the last solve, in the object's local game units (+x forward, y up).
    struct Joints {
        Vec2 hip, neck, shoulder, shoulderFar, hipNear, hipFar;
        Vec2 knee, kneeFar, ankle, ankleFar, elbow, elbowFar, hand, handFar;
        float torso = 0;   // torso angle, degrees counter-clockwise
        float head = 0;
        float weapon = 0;
    };
    const Joints& joints() const { return joints_; }
    Object* bone(std::string_view name) const;

    // --- hooks ------------------------------------------------------------------------
    void created() override;
    void draw(RenderQueue& q) const override;
    Color tint() const override { return color; }
    void setTint(const Color& c) override { color = c; }

private:
    enum Part { Torso, Head, Cloak, Skirt, UpperArm, Forearm, Thigh, Shin, Foot, kPartCount };
    struct PartArt {
        SpriteRef near, far;
        // The part's length: the art's "len" (times `scale` when used), else its reach below
        // the joint as drawn. Read from the art once, when the parts are looked up.
        bool lenGiven = false;
        float len = 0;
    };
    // Points the torso's art names, in its source units (times `scale` when used).
    enum TorsoPoint { TShoulder, THip, TNeck, TShoulderFar, THipFar, kTorsoPointCount };
    enum Bone {
        BHip, BTorso, BHead, BKnee, BKneeFar, BFoot, BFootFar, BElbow, BElbowFar, BHand,
        BHandFar, BWeapon, BTip, kBoneCount
    };

    const Assets* assets() const;
    float length(Part p, float fallback) const;
    Vec2 torsoPoint(TorsoPoint which, Vec2 fallback) const;
    void solve();
    void placeBones();
    void emit(RenderQueue& q, SpriteRef s, Vec2 at, float deg, bool far, SortKey key) const;

    Pose pose_;
    Joints joints_;
    std::array<PartArt, kPartCount> art_{};
    std::array<std::optional<Vec2>, kTorsoPointCount> torsoAt_{};
    std::optional<float> sole_;  // the foot art's depth below its joint
    // The weapon's tip as its art gives it (or the blade's drawn end), for the weapon it was
    // read for.
    SpriteRef tipOf_{};
    bool tipGiven_ = false;
    Vec2 tip_{0, 0};
    bool artLooked_ = false;
    bool artAlt_ = false;  // the parts looked up are altPrefix's
    bool wantsAlt() const { return altArt >= 0.5f && !altPrefix.empty(); }
    std::array<ObjectRef, kBoneCount> bones_{};
    // Cloth: angle offsets (degrees) that trail the body's motion, and their rates.
    float cloak_ = 0, cloakRate_ = 0, skirt_ = 0, skirtRate_ = 0;
    float lastNeckX_ = 0;
    bool haveLastNeck_ = false;
};

}  // namespace eng
