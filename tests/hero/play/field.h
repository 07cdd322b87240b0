#pragma once
// The shipped hero on hero/playground (standard difficulty), fed one InputFrame a tick, with
// helpers to put enemy blows and bodies beside him. From the baked content.
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/session.h"
#include "combat/enemy_damage.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "flow/canvas_script.h"
#include "hero/hero_controller.h"
#include "hero/hero_stats.h"

namespace hero_play {

using T = game::EnemyDamage::DmgType;
constexpr float kTick = eng::Time::kTick;

struct Field {
    app::Session s;
    eng::InputFrame frame;
    eng::Object* hero = nullptr;
    game::HeroController* hc = nullptr;
    game::HeroStats* hs = nullptr;
    eng::Animator* anim = nullptr;
    std::vector<std::string> clips;

    static app::SessionConfig config() {
        app::SessionConfig c;
        c.contentRoots = {THEO_CONTENT_DIR};
        return c;
    }

    Field() : s(config()) {
        s.store().setInt("Difficulty", 1);  // standard: a hitbox's damage is not scaled
        s.loadScene("hero/playground");
        hero = s.world().find("Hero");
        if (!hero) throw std::runtime_error("the playground has no Hero");
        hc = hero->get<game::HeroController>();
        hs = hero->get<game::HeroStats>();
        anim = hero->get<eng::Animator>();
        if (!hc || !hs || !anim) throw std::runtime_error("the hero is incomplete");
    }

    void tick() {
        s.tick(frame);
        frame.clearEdges();
        const std::string& c = anim->currentClip();
        if (clips.empty() || clips.back() != c) clips.push_back(c);
    }
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kTick)); i < n; ++i) tick();
    }
    std::string seen() const {
        std::string out;
        for (auto& c : clips) out += (out.empty() ? "" : " ") + c;
        return out;
    }

    // An enemy blow switched on over his chest, as a swing's hitbox comes on.
    game::EnemyDamage& blow(float damage, T kind, float pushX, float pushY) {
        eng::Object& o = s.world().create("Blow");
        o.setTag("EnemyDamage");
        const eng::Vec3 p = hero->position();
        o.setPosition({p.x + 2, p.y + 11, 0});
        auto& c = o.add<eng::BoxCollider2D>();
        c.size = {6, 6};
        c.isTrigger = true;
        auto& ed = o.add<game::EnemyDamage>();
        ed.hero = hero->ref();
        ed.Damage = damage;
        ed.dType = kind;
        ed.PushX = pushX;
        ed.PushY = pushY;
        return ed;
    }

    bool losePanelShows() const {
        auto* canvas = hc->canvas.get();
        auto* cs = canvas ? canvas->get<game::CanvasScript>() : nullptr;
        return cs && cs->LoseLevel && cs->LoseLevel->activeInHierarchy();
    }
    // An enemy's own body as the mirror image has it: dynamic, heavier than he is, without
    // friction, a 6 x 20 capsule on the enemy body layer, standing at x on his floor.
    eng::Object& enemyBody(float x) {
        eng::Object& o = s.world().create("EnemyBody");
        o.setLayer(game::HeroController::kEnemyBodyLayer);
        o.setPosition({x, hero->position().y, 0});
        auto& rb = o.add<eng::Rigidbody2D>();
        rb.freezeRotation = true;
        rb.mass = 4;
        rb.friction = 0;
        auto& c = o.add<eng::CapsuleCollider2D>();
        c.size = {6, 20};
        c.offset = {0, 10.2f};
        c.friction = 0;
        return o;
    }
};

}  // namespace hero_play
