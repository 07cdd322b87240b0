/*
 * Turns the live world into an Observation in one walk over its objects. observe() clears the
 * result, then lets each active object feed the helpers that match its components, name or tag, so
 * one object can add several entries. Hitboxes split on their collider: on and drawn makes a
 * threat, off but drawn and without an owner makes a mark. Visibility goes through drawsSprite,
 * which keeps a player from reacting to what the screen doesn't show. Walls, floor and exit are
 * gathered in the same walk, and the pause button is looked up afterwards on request.
 */
#include "players/observation.h"

#include <algorithm>
#include <cctype>

#include "bosses/egyptian/neith/neith_arena.h"
#include "bosses/slavic/hut/slime.h"
#include "combat/boss/boss_controller.h"
#include "combat/enemy_damage.h"
#include "combat/enemy_stats.h"
#include "combat/platform/platform_script.h"
#include "combat/turret/dragon_head.h"
#include "combat/utility/movers.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "flow/canvas_script.h"
#include "flow/level_flow.h"
#include "hero/hero_controller.h"
#include "hero/hero_stats.h"
#include "hero/weapon_script.h"

namespace playtest {
namespace {

bool containsNoCase(const std::string& s, std::string_view word) {
    // The casts to unsigned char matter: std::tolower is undefined for a negative char, which a
    // non-ASCII name can hold.
    auto it = std::search(s.begin(), s.end(), word.begin(), word.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
    return it != s.end();
}

// The collider's bounds now, in world units.
BoxView boundsOf(const eng::Collider& c) {
    // The box is axis-aligned, so a turned collider reports a box larger than its own shape.
    b2AABB a = c.worldShape().aabb();
    return {eng::fromB2(a.lowerBound), eng::fromB2(a.upperBound)};
}

// The first collider on the object itself, or the first enabled one.
const eng::Collider* colliderOf(const eng::Object& o, bool enabledOnly) {
    for (auto& comp : o.components()) {
        auto* c = dynamic_cast<const eng::Collider*>(comp.get());
        if (c && (!enabledOnly || c->enabled())) return c;
    }
    return nullptr;
}
// Skips a disabled collider that sits ahead of an enabled one; null means nothing on the object
// can touch right now.
const eng::Collider* liveCollider(const eng::Object& o) { return colliderOf(o, true); }

// The search starts at the object itself and climbs, so the nearest body wins; null when no
// ancestor is one.
const eng::Object* enemyBodyAbove(const eng::Object& o) {
    for (const eng::Object* p = &o; p; p = p->parent())
        if (p->get<game::EnemyStats>() || p->get<game::DragonHead>()) return p;
    return nullptr;
}

// Used to drop glints that the hero carries himself, so they aren't taken for an enemy's wind-up.
bool underHero(const eng::Object& o) {
    for (const eng::Object* p = &o; p; p = p->parent())
        if (p->get<game::HeroController>()) return true;
    return false;
}

eng::Vec2 flat(const eng::Vec3& v) { return {v.x, v.y}; }

// It, or something under it, shows on screen: a visible sprite or live particles.
bool drawsSprite(const eng::Object& o) {
    // An inactive object hides its whole subtree, so the recursion stops here without looking at
    // the children.
    if (!o.activeInHierarchy()) return false;
    // Nearly transparent sprites count as hidden: an alpha of 0.05 or less doesn't show, which
    // lets a fading effect drop out before it reaches zero.
    if (const auto* sr = o.get<eng::SpriteRenderer>(); sr && sr->enabled() && sr->color.a > 0.05f)
        return true;
    if (const auto* ps = o.get<eng::ParticleSystem>(); ps && ps->enabled() && ps->liveCount() > 0)
        return true;
    for (const eng::Object* ch : o.children())
        if (drawsSprite(*ch)) return true;
    return false;
}

// A damaging part is drawn when it or the object that carries it shows (a hitbox on a
// boss's bone, a dust's hurting front under its wave), or the body it belongs to does.
bool drawnThreat(const game::EnemyDamage& d) {
    const eng::Object& o = d.object();
    if (drawsSprite(o)) return true;
    if (const eng::Object* p = o.parent(); p && drawsSprite(*p)) return true;
    // The owner is tried last and is null for missiles, which then count as drawn by themselves or
    // their parent alone.
    return d.Enemy && drawsSprite(*d.Enemy);
}


// h is the hero inside out; out is passed as well because message, pause and panel state are read
// through the hero's components but stored at the top level.
void observeHero(const game::HeroController& hc, HeroView& h, Observation& out) {
    const eng::Object& o = hc.object();
    h.present = true;
    h.pos = flat(o.position());
    if (const eng::Rigidbody2D* rb = o.get<eng::Rigidbody2D>()) h.vel = rb->velocity();
    h.right = hc.rotateRight;
    h.onGround = hc.OnGround;
    h.onPlatform = hc.OnPlatform;
    h.locked = hc.LockAnim;
    h.attacking = hc.attack || hc.attackJump || hc.attRoll;
    h.rolling = hc.roll;
    h.parrying = hc.parry;
    h.usingItem = hc.itemUse;
    h.hurt = hc.DamageTaken;
    h.sneakLock = hc.sneakLock;
    h.dead = hc.Dead;
    h.decided = hc.Victored || hc.DeadZone;
    h.control = hc.ControlOn;
    if (const eng::Object* sign = hc.controlReverseSign()) h.reversed = drawsSprite(*sign);
    if (const game::HeroStats* hs = o.get<game::HeroStats>()) {
        h.health = hs->health;
        // The floor of 1 here and for stamina keeps a health or stamina fraction from dividing by
        // zero.
        h.maxHealth = std::max(hs->maxHealth, 1.0f);
        h.stamina = hs->stamina;
        h.maxStamina = std::max(hs->maxStamina, 1.0f);
        const int types[3] = {hs->Item_1, hs->Item_2, hs->Item_3};
        const int left[3] = {hs->item_1_Number, hs->item_2_Number, hs->item_3_Number};
        // Type 1 is the healing item. With types {1, 2, 1} and counts {0, 3, 2}, slot 1 is empty
        // and slot 2 is another kind, so healItemsLeft becomes 2 and healSlot 3.
        for (int s = 0; s < 3; ++s)
            if (types[s] == 1 && left[s] > 0) {
                h.healItemsLeft += left[s];
                if (!h.healSlot) h.healSlot = s + 1;
            }
        out.messageOpen = hs->MessageOpen.get() != nullptr;
        if (const eng::Object* wo = hs->Weapon.get())
            if (const auto* ws = wo->get<game::WeaponScript>()) {
                h.skillCooldown = ws->WeaponSkillCooldown;
                h.weapon = ws->WeaponID;
            }
    }
    if (const game::CanvasScript* cs = hc.overlay()) {
        out.pauseOpen = cs->pause;
        auto shown = [](const eng::ObjectRef& r) { return r && r->activeInHierarchy(); };
        out.panelShown = shown(cs->EndLevel) || shown(cs->LoseLevel);
    }
}

// How alive is decided depends on the body: a turret by its script being enabled, a boss by its
// controller, another body with a health bar by its health. A body with none of these keeps the
// default, true.
void observeEnemy(const eng::Object& o, Observation& out) {
    EnemyView e;
    e.id = o.id();
    e.name = o.name();
    e.pos = flat(o.position());
    e.right = o.right().x >= 0;
    if (const auto* es = o.get<game::EnemyStats>()) {
        e.health = es->health;
        e.maxHealth = es->maxHealth;
    }
    if (const auto* dh = o.get<game::DragonHead>()) {
        e.turret = true;
        e.alive = dh->enabled();
    }
    if (const auto* bc = o.get<game::BossController>()) {
        e.boss = true;
        e.rising = bc->rising();
        e.changing = bc->changingBar();
        // A boss marked Dead still counts as alive while it is rising, since it can be struck down
        // again; a disabled controller overrides both.
        e.alive = (!bc->Dead || e.rising) && bc->enabled();
        e.attacking = bc->anyAttack();
        e.waiting = bc->cooldown;
        e.running = bc->run;
        e.onGround = bc->OnGround;
        e.stunned = bc->Stunned;
        e.staggered = bc->DmgTaken;
        // Must follow alive and attacking, which it reads. A boss that is alive but neither
        // waiting, attacking, stunned nor staggered is not yet engaged.
        e.engaged = e.alive && (bc->cooldown || e.attacking || bc->Stunned || bc->DmgTaken);
    } else if (!e.turret && e.maxHealth > 0) {
        e.alive = e.health > 0;
    }
    e.bar = !e.turret && e.maxHealth > 0;
    const eng::Animator* a = o.get<eng::Animator>();
    // The animator may sit on a child of the body; with none at all, clip stays empty.
    if (!a) a = o.getInChildren<eng::Animator>();
    if (a) e.clip = a->currentClip();
    out.enemies.push_back(std::move(e));
}

void observeThreat(const game::EnemyDamage& d, const eng::Collider& c, Observation& out) {
    const eng::Object& o = d.object();
    ThreatView t;
    t.id = o.id();
    t.name = o.name();
    BoxView b = boundsOf(c);
    // Centre and size come from the two corners: min (2, 0) and max (6, 2) give pos (4, 1) and
    // size (4, 2).
    t.pos = (b.min + b.max) * 0.5f;
    t.size = b.max - b.min;
    if (const eng::Rigidbody2D* rb = o.get<eng::Rigidbody2D>()) t.vel = rb->velocity();
    t.missile = !d.Enemy;
    if (d.Enemy) t.owner = d.Enemy->id();
    if (const eng::Object* body = o.parent(); body && body->get<game::SlimeCont>()) t.prey = true;
    out.threats.push_back(std::move(t));
}

// A missile or hazard whose collider is off but that shows on screen.
void observeMark(const eng::Object& o, Observation& out) {
    // Disabled colliders are accepted here, because a mark is wanted for the area it will cover
    // while its collider is still off.
    const eng::Collider* c = colliderOf(o, false);
    if (!c || !drawsSprite(o)) return;
    BoxView b = boundsOf(*c);
    MarkView m{o.id(), (b.min + b.max) * 0.5f, b.max - b.min, o.get<game::ObjectMove>() != nullptr,
               o.name()};
    // A mover that flies along its forward axis and is turned to lie in the plane is drawn
    // pointing the way it will go.
    if (m.travels) {
        const eng::Vec2 f = flat(o.forward());
        // Flattening drops z, so the length tells how far the axis lies in the plane. A forward of
        // (0.6, 0.8, 0) keeps length 1 and gives that aim; (0.6, 0, 0.8) shrinks to 0.6 and leaves
        // aim at zero, meaning no course is shown.
        if (glm::length(f) > 0.9f) m.aim = glm::normalize(f);
    }
    out.marks.push_back(std::move(m));
}

void observeGlint(const eng::Object& o, Observation& out) {
    GlintView g;
    g.id = o.id();
    g.pos = flat(o.position());
    // Either sign is enough for red: the word in the name or a reddish tint. A tint of (0.9, 0.2,
    // 0.2) is red, while (1, 0.8, 0.2) fails the green limit and stays gold.
    bool red = containsNoCase(o.name(), "red");
    if (const auto* sr = o.get<eng::SpriteRenderer>())
        red = red || (sr->color.r > 0.6f && sr->color.g < 0.45f && sr->color.b < 0.5f);
    g.gold = !red;
    if (const eng::Object* body = enemyBodyAbove(o)) g.owner = body->id();
    out.glints.push_back(g);
}

}  // namespace

void observe(eng::World& w, Observation& out, const ObserveOptions& opt) {
    // Starting from a fresh value drops the last tick's lists and flags; the code below only sets
    // or appends, so stale entries would otherwise pile up.
    out = Observation{};
    out.tick = w.time().tickCount;
    out.time = w.time().time;
    out.timeStopped = w.time().timeScale == 0;
    bool haveLeft = false, haveRight = false, haveGround = false;
    float lowestFloor = 0;
    w.forEachObject([&](eng::Object& o) {
        // Returning from the callback just moves on to the next object. Everything below may rely
        // on the object being active and not a template.
        if (o.isTemplate() || o.destroyed() || !o.activeInHierarchy()) return;
        if (const auto* hc = o.get<game::HeroController>(); hc && !out.hero.present)
            observeHero(*hc, out.hero, out);
        if (o.get<game::EnemyStats>() || o.get<game::DragonHead>()) observeEnemy(o, out);
        if (const auto* gun = o.get<game::NeithCeilGun>(); gun && gun->Active && gun->armed())
            if (const eng::Collider* c = liveCollider(o))
                for (const eng::Object* lit : o.children())
                    if (drawsSprite(*lit)) {
                        // One lit child is enough; the break keeps a gun with several lit children
                        // from adding its box twice.
                        out.tripwires.push_back(boundsOf(*c));
                        break;
                    }
        if (const auto* te = o.get<game::TutorialEnd>(); te && te->used()) out.exitUsed = true;
        if (const auto* d = o.get<game::EnemyDamage>(); d && d->enabled()) {
            // A hitbox with an owner and no enabled collider is left out entirely, so a boss's
            // idle hitboxes show up neither as threats nor as marks.
            if (const eng::Collider* c = liveCollider(o)) {
                if (drawnThreat(*d)) observeThreat(*d, *c, out);
            }
            else if (!d->Enemy) observeMark(o, out);
        }
        // A spark that runs along the ground leaving bursts behind it: seen as a mark on the
        // move, where the next burst will come.
        if (const auto* sp = o.get<game::EnemyDamageSpawner>(); sp && sp->enabled())
            if (const eng::Collider* c = colliderOf(o, false); c && drawsSprite(o)) {
                // The collider may be on or off here. aim is left at zero, so the mark is known to
                // move but gives no direction.
                BoxView b = boundsOf(*c);
                out.marks.push_back({o.id(), (b.min + b.max) * 0.5f, b.max - b.min, true, o.name()});
            }
        if (containsNoCase(o.name(), "glint") && !underHero(o)) observeGlint(o, out);
        if (o.compareTag("Strikeable") && drawsSprite(o))
            if (const eng::Collider* sc = liveCollider(o)) out.strikeables.push_back(boundsOf(*sc));
        // A one-way platform shows whether or not its top bears him just now: its script lets
        // him up through it from below with its solid put away.
        if (const auto* ps = o.get<game::PlatformScript>(); ps && ps->ColliderObj)
            if (const eng::Collider* pc = colliderOf(*ps->ColliderObj, false); pc && pc->oneWay)
                out.platforms.push_back(boundsOf(*pc));
        // The rest needs an enabled collider. The checks above have to come before this return,
        // since marks, sparks and scripted platforms count even with theirs off.
        const eng::Collider* c = liveCollider(o);
        if (!c) return;
        const auto* owner = o.parent() ? o.parent()->get<game::PlatformScript>() : nullptr;
        // A platform script's own solid was already added through its ColliderObj; skipping it
        // here avoids listing the same platform twice.
        if (c->oneWay && !(owner && owner->ColliderObj.get() == &o)) out.platforms.push_back(boundsOf(*c));
        if (o.name() == "LevelExit" || o.compareTag("Finish")) {
            out.hasExit = true;
            out.exit = boundsOf(*c);
        }
        if (o.compareTag("LeftWall") && !haveLeft) {
            // The inner face of the left wall is its right edge: a wall from x = -12 to -10 gives
            // -10. The first wall found on either side is kept.
            out.arenaLeft = boundsOf(*c).max.x;
            haveLeft = true;
        }
        if (o.compareTag("RightWall") && !haveRight) {
            out.arenaRight = boundsOf(*c).min.x;
            haveRight = true;
        }
        if (o.compareTag("Ground") && !c->oneWay && !c->isTrigger) {
            const float top = boundsOf(*c).max.y;
            // Keeps the lowest top whatever the visiting order: floors topping out at 4 and -3
            // give -3. The flag makes the first floor count even when its top is above the initial
            // 0.
            if (!haveGround || top < lowestFloor) lowestFloor = top;
            haveGround = true;
        }
    });
    // With no solid ground found, groundY keeps its default rather than the placeholder 0.
    if (haveGround) out.groundY = lowestFloor;
    if (opt.pauseButton) {
        if (auto* ui = w.findService<eng::UiSystem>()) {
            for (const auto& n : ui->layout(w, opt.screenW, opt.screenH)) {
                // Both the name and a Button component are required, so a label or picture of the
                // same name is passed over.
                if (n.obj->name() != "PauseButton" || !n.obj->get<eng::Button>()) continue;
                out.hasPauseButton = true;
                out.pauseButton = n.box.center();
                break;
            }
        }
    }
}

}  // namespace playtest
