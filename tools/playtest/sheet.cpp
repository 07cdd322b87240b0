#include "sheet.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "app/session.h"
#include "combat/boss/boss_controller.h"
#include "combat/utility/movers.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "platform/video/fonts.h"
#include "platform/video/offscreen.h"

namespace playtest {

namespace {
constexpr float kCell = 40;      // game units per cell (the hero is 22 tall)
constexpr float kPxPerUnit = 7;  // picture pixels per game unit
constexpr size_t kMaxColumns = 8;

struct Cell {
    eng::ObjectRef obj;
    std::string clip;
    float at;
    int startTick;
};

// Key times of a clip: its poses, events and keyed tracks (a collider switched on, a part shown),
// thinned to at most kMaxColumns.
std::vector<float> keyTimes(const eng::AnimatorDef::Clip& c) {
    std::set<float> times{0.0f};
    for (auto& p : c.poses) times.insert(p.at);
    for (auto& e : c.events) times.insert(e.at);
    for (auto& t : c.tracks)
        for (auto& k : t.keys) times.insert(k.at);
    std::vector<float> all(times.begin(), times.end());
    if (all.size() <= kMaxColumns) return all;
    std::vector<float> pick;
    for (size_t i = 0; i < kMaxColumns; ++i)
        pick.push_back(all[i * (all.size() - 1) / (kMaxColumns - 1)]);
    return pick;
}
// A copy stays in its cell: its bodies (the root's and any child's) leave the physics world,
// so neither gravity (there is no floor) nor a clip's pushes carry it off. Its colliders keep
// their shapes and are still outlined where the clip switches them on.
// A boss's own loop and a missile's mover are switched off too: his intro, or its flight,
// would carry it out of its cell.
void holdStill(eng::Object& o) {
    if (auto* rb = o.get<eng::Rigidbody2D>()) {
        rb->simulated = false;
        rb->setVelocity({0, 0});
    }
    if (auto* boss = o.get<game::BossController>()) boss->setEnabled(false);
    if (auto* mover = o.get<game::ObjectMove>()) mover->setEnabled(false);
    for (eng::Object* c : o.children()) holdStill(*c);
}

// Game units per cell: the hero's 40, or more for a template whose colliders stand taller
// (a giant), with room above for what he raises overhead.
float cellFor(const eng::Object& tmpl) {
    float top = 0;
    for (auto& comp : tmpl.components())
        if (auto* col = dynamic_cast<const eng::Collider*>(comp.get())) {
            eng::Shape2D s = col->worldShape();
            for (int i = 0; i < s.count; ++i)
                top = std::max(top, s.pts[static_cast<size_t>(i)].y / eng::kMetresPerUnit -
                                        tmpl.position().y);
        }
    return std::max(kCell, std::ceil(top * 1.5f / 10) * 10);
}

// A clip named after a model under the "weapon" bone (sword_attack_1 and the model Sword) is
// shown with that model in hand, the others put away; other clips keep the template's choice.
void holdWeaponOf(eng::Object& o, const std::string& clip) {
    eng::Object* bone = o.find("weapon");
    if (!bone) return;
    const std::string prefix = clip.substr(0, clip.find('_'));
    auto lower = [](std::string n) {
        for (char& ch : n) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return n;
    };
    eng::Object* match = nullptr;
    for (eng::Object* m : bone->children())
        if (lower(m->name()) == prefix) match = m;
    if (!match) return;
    for (eng::Object* m : bone->children()) m->setActive(m == match);
}

// The part of a template whose animator plays its clips: the template itself, or else the first
// part below it that has one (a thrown shell whose running body is a child of its own).
eng::Animator* clipsOf(eng::Object& o) {
    if (auto* a = o.get<eng::Animator>(); a && a->definition() && !a->definition()->clips.empty())
        return a;
    for (eng::Object* c : o.children())
        if (eng::Animator* a = clipsOf(*c)) return a;
    return nullptr;
}
}  // namespace

std::string makeSheet(const std::filesystem::path& content, const std::string& templ,
                      const std::filesystem::path& out) {
    app::Session session({{content}, 1, nullptr, nullptr});
    session.loadScene("scenes/empty");
    eng::World& w = session.world();
    eng::Object& tmpl = session.loader().templateObject(templ);
    auto* anim = clipsOf(tmpl);
    if (!anim) return "template '" + templ + "' has no animator with clips";
    const auto& clips = anim->definition()->clips;

    const float cell = cellFor(tmpl);
    const float pxPerUnit = kPxPerUnit * std::max(0.5f, kCell / cell);  // cells of like size
    std::vector<Cell> cells;
    size_t cols = 1;
    float longest = 0;
    for (size_t r = 0; r < clips.size(); ++r) {
        auto times = keyTimes(clips[r]);
        cols = std::max(cols, times.size());
        for (size_t c = 0; c < times.size(); ++c) {
            eng::Vec3 pos((static_cast<float>(c) + 0.5f) * cell,
                          -(static_cast<float>(r) + 0.85f) * cell, 0);
            eng::Object& o = w.instantiate(tmpl, pos, eng::Quat(1, 0, 0, 0));
            holdStill(o);
            holdWeaponOf(o, clips[r].name);
            cells.push_back({o.ref(), clips[r].name, times[c], 0});
            longest = std::max(longest, times[c]);
        }
    }
    // Each copy starts its clip so that all of them reach their key time on the last tick.
    int last = static_cast<int>(std::ceil(longest / eng::Time::kTick)) + 1;
    for (auto& c : cells) c.startTick = last - static_cast<int>(std::lround(c.at / eng::Time::kTick));

    float gridW = static_cast<float>(cols) * cell, gridH = static_cast<float>(clips.size()) * cell;
    eng::Object& cam = w.create("SheetCamera");
    cam.setPosition(eng::Vec3(gridW / 2, -gridH / 2, 0));
    cam.add<eng::Camera>().viewHeight = gridH;

    auto& rs = w.service<eng::RenderSystem>();
    rs.showColliders = true;
    rs.colliderOutlines = [](eng::World& world, std::vector<eng::DrawLine>& lines) {
        world.forEachObject([&](eng::Object& o) {
            if (!o.activeInHierarchy()) return;
            for (auto& comp : o.components()) {
                auto* col = dynamic_cast<eng::Collider*>(comp.get());
                if (!col || !col->enabled()) continue;
                eng::Shape2D s = col->worldShape();
                eng::Color c = col->isTrigger ? eng::Color(0.21f, 0.84f, 0.78f) : eng::Color(0.94f, 0.74f, 0.35f);
                if (o.compareTag("Weapon")) c = {0.85f, 0.2f, 0.29f};
                auto pt = [](const b2Vec2& p) { return eng::Vec2(p.x, p.y) / eng::kMetresPerUnit; };
                for (int i = 0; i < s.count; ++i)
                    lines.push_back({pt(s.pts[static_cast<size_t>(i)]),
                                     pt(s.pts[static_cast<size_t>((i + 1) % s.count)]), c, 2});
            }
        });
    };

    eng::InputFrame frame;
    for (int t = 0; t <= last; ++t) {
        for (auto& c : cells)
            if (c.startTick == t)
                if (auto* o = c.obj.get()) clipsOf(*o)->play(c.clip);
        session.tick(frame);
        // A clip may stop time (an intro that pauses for its help message): each cell keeps
        // its own clock, so every later cell still reaches its key time.
        w.time().timeScale = 1;
    }

    int pw = static_cast<int>(gridW * pxPerUnit), ph = static_cast<int>(gridH * pxPerUnit);
    plat::FontSet fonts;
    plat::TtfTextMetrics metrics(fonts);
    eng::DrawList list;
    session.draw(list, metrics, pw, ph);
    list.clear = {0.97f, 0.80f, 0.60f, 1};
    for (size_t r = 0; r < clips.size(); ++r) {
        float y = static_cast<float>(r) * cell * pxPerUnit + 6;
        list.addText({clips[r].name, {8, y}, 22, {0.08f, 0.07f, 0.17f, 1}, eng::TextAlign::Left, 0, true});
    }
    for (auto& c : cells) {
        auto* o = c.obj.get();
        if (!o) continue;
        eng::Vec3 p = o->position();
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f s", static_cast<double>(c.at));
        list.addText({buf, {p.x * pxPerUnit - 20, (-p.y) * pxPerUnit + 8}, 18,
                      {0.08f, 0.07f, 0.17f, 1}, eng::TextAlign::Left, 0, false});
    }
    std::string err;
    if (!plat::renderToPng(list, session.library().assets(), pw, ph, out, &err)) return err;
    return {};
}

}  // namespace playtest
