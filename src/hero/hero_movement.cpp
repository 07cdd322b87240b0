// The hero's start-up, physics step (run, jump-attack steering, plunge, camera follow), the
// teleport handlers and the on-screen platform-down button.
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"
#include "engine/store/settings_store.h"
#include "engine/ui/widgets.h"
#include "flow/canvas_script.h"
#include "combat/enemy_stats.h"
#include "flow/save_keys.h"
#include "hero/hero_controller.h"
#include "hero/hero_stats.h"

namespace game {

namespace {
constexpr float kCamDeadZone = 0.5f;  // units on each axis the rig lets the hero drift
constexpr float kCamCatchUp = 8;      // the rig closes this many times its offset per second

// The inner face of a wall tagged `tag` (its box collider's side toward the middle), if the
// scene has one.
std::optional<float> wallFace(const eng::World& w, const char* tag, float side) {
    const eng::Object* o = w.findWithTag(tag);
    const auto* box = o ? o->get<eng::BoxCollider2D>() : nullptr;
    if (!box) return std::nullopt;
    return o->position().x + box->offset.x + side * box->size.x * 0.5f * std::abs(o->lossyScale().x);
}

}  // namespace

void HeroController::start() {
    if (PlatformDownButton) {
        PlatformDownButton->object().setActive(true);
        if (PlatformDownIcon) PlatformDownIconColor = PlatformDownIcon->color;
    }
    world().time().timeScale = 1;
    HS = object().get<HeroStats>();
    Anim = object().get<eng::Animator>();
    RB = object().get<eng::Rigidbody2D>();
    AS = object().get<eng::AudioSource>();
    CANV = canvas ? canvas->get<CanvasScript>() : nullptr;
    bodyLayer_ = object().layer();
    if (auto* pw = world().findService<eng::PhysicsWorld>())
        pw->setLayerCollision(kRollingLayer, kEnemyBodyLayer, false);

    const eng::SettingsStore* store = world().context<eng::SettingsStore>();
    const int loadPos = store ? store->getInt(keys::kLoadPosType) : 0;
    if (inHub) {
        if (!store || !store->has(keys::kLoadPosType)) {
            START_TELEPORT();
        } else if (loadPos == keys::kLoadAtHubX) {
            eng::Vec3 p = object().position();
            p.x = hubX(store->getFloat(keys::kLoadPosX));
            p.z = 0;
            object().setPosition(p);
            if (RB) RB->teleport({p.x, p.y});
        }
    }
    if (loadPos == keys::kLoadByTeleport) {
        START_TELEPORT();
    } else {
        const eng::Vec3 c = centre();
        if (camFollowObject) camFollowObject->setPosition(c);
        if (camParent) camParent->setPosition(eng::Vec3(c.x, c.y, camParent->position().z));
    }
    // The two volume settings drive the sound and music buses, so every source (the hero's, the
    // overlay's, the ambience, the camera's music) follows its bus once, not twice.
    if (auto* audio = world().findService<eng::AudioService>(); audio && store)
        applyStoredVolumes(audio->device(), *store);
    if (!store || store->getInt(keys::kDifficulty) == 0) attackCanStop = true;
}

float HeroController::hubX(float stored) const {
    // A damaged or hand-edited store may hold any x; beyond the hub's walls he would stand in
    // the void and fall for ever, so the hub's walls bound it, his body's half width inside.
    float half = 0;
    if (const auto* body = object().get<eng::CapsuleCollider2D>())
        half = body->size.x * 0.5f;
    else if (const auto* box = object().get<eng::BoxCollider2D>())
        half = box->size.x * 0.5f;
    float x = std::isfinite(stored) ? stored : object().position().x;
    if (const auto left = wallFace(world(), "LeftWall", 1)) x = std::max(x, *left + half);
    if (const auto right = wallFace(world(), "RightWall", -1)) x = std::min(x, *right - half);
    return x;
}

bool HeroController::enemyBodyAt(float dx) {
    auto* pw = world().findService<eng::PhysicsWorld>();
    if (!pw) return false;
    auto* body = object().get<eng::CapsuleCollider2D>();
    const eng::Vec3 p = object().position();
    const eng::Vec2 size = body ? body->size : eng::Vec2(6, 20);
    const eng::Vec2 off = body ? body->offset : eng::Vec2(0, 10);
    bool live = false;
    for (eng::Collider* c : pw->overlapBox({p.x + off.x + dx, p.y + off.y}, size, 0,
                                           1u << kEnemyBodyLayer, false)) {
        // A fallen enemy's body lies where it fell: he walks over it (his body ignores it
        // from the first time he reaches it), so it never bars the way on.
        const EnemyStats* es = c->object().get<EnemyStats>();
        if (es && es->health <= 0) {
            if (body) pw->ignoreCollision(*body, *c);
            continue;
        }
        live = true;
    }
    return live;
}

void HeroController::rollThroughBodies() {
    if (!world().findService<eng::PhysicsWorld>()) return;
    // Still inside a body when the roll ends: keep passing until clear of it.
    const bool through = roll || (object().layer() == kRollingLayer && enemyBodyAt(0));
    const int want = through ? kRollingLayer : bodyLayer_;
    if (object().layer() != want) object().setLayer(want);
}

void HeroController::fixedUpdate() {
    const float dt = world().time().fixedDeltaTime;
    rollThroughBodies();
    auto moveBy = [&](float dx) {
        // His run stops at an enemy body's face rather than shoving the body along; a body
        // that walks into him still pushes him.
        if (object().layer() != kRollingLayer && enemyBodyAt(dx)) return;
        if (RB)
            RB->movePosition(RB->position() + eng::Vec2(dx, 0));
        else
            object().translate({dx, 0, 0});
    };

    const bool busy = LockAnim || attack || attackJump || attRoll || parry || itemUse ||
                      DamageTaken || sneakLock || Dead;
    if (ControlOn && !busy && (OnGround || !RunJumpLock)) {
        if (RunRight && !RunLeft) {
            moveBy(speed * dt);
            faceRight(true);
        } else if (RunLeft && !RunRight) {
            moveBy(-speed * dt);
            faceRight(false);
        }
    }
    if (ControlOn && attackJump && !attackJumpVelocity && !RunJumpLock) {
        if (RunRight && !RunLeft) moveBy(speed * dt);
        if (RunLeft && !RunRight) moveBy(-speed * dt);
    }
    if (attackJump && attackJumpVelocity && RB) RB->setVelocity({0, -attackStrongJumpVelocity});
    cameraFollow(dt);
}

void HeroController::cameraFollow(float dt) {
    if (camFollowOnHero && camFollowObject) camFollowObject->setPosition(centre());
    if (!camParent || !camFollowObject) return;
    const eng::Vec3 target = camFollowObject->position();
    if (camFollowX) {
        const float d = camParent->position().x - target.x;
        if (d > kCamDeadZone || d < -kCamDeadZone)
            camParent->translate(camParent->right() * (d * -kCamCatchUp) * dt);
    }
    if (camFollowY) {
        const float d = camParent->position().y - target.y;
        if (d > kCamDeadZone || d < -kCamDeadZone)
            camParent->translate(camParent->up() * (d * -kCamCatchUp) * dt);
    }
}

void HeroController::platformDownButton() {
    if (!PlatformDownButton) return;
    PlatformDownButton->interactable = OnPlatform;
    if (PlatformDownIcon)
        PlatformDownIcon->color = OnPlatform ? PlatformDownIconUnableColor : PlatformDownIconColor;
}

// --- teleport ----------------------------------------------------------------------------

void HeroController::START_TELEPORT() {
    setTrigger("TeleportTrig");
    teleport = true;
    ControlOn = false;
}

void HeroController::START_TELEPORT_OFF() {
    teleport = false;
    if (inHub || inTutorial) {
        LockAnim = false;
        ControlOn = true;
    }
}

void HeroController::TELEPORT() {
    endAction();
    SNEAK_LOCK_END();
    DMG_TAKEN_END();
    interruptWith("Teleport");
    cancelRoll();
    teleport = true;
}

void HeroController::TELEPORT_OFF() {
    if (!teleport) return;
    setBool("Idle", true);
    setBool("Teleport", false);
}

}  // namespace game
