// The promise of a gold glint, held against the game's own content: every missile of every
// template file that can be parried meets a hero who parries it with his sword, facing it, and
// does not hurt him, whether it goes back as its copy or is knocked away; left unparried, the
// same missile does hurt him, so each play is known to reach his body. A boss's own blows
// (hitboxes with an owner) go through the owner's parry and are left to the fights.
#include <string>
#include <vector>

#include "combat/utility/hero_link.h"
#include "combat_fixture.h"
#include "engine/content/library.h"
#include "engine/content/loader.h"
#include "hero/hero_hooks.h"
#include "hero/hero_sensors.h"

namespace game::test {
namespace {

constexpr float kHealth = 1000;
const eng::Vec2 kBlade{40, 0};  // the parry collider, clear of his body even for a wide burst

// The free missiles below `o`: a parry is promised, no boss owns them, and they hurt. A thrown
// or returning shield, whose parry turns it about, has its own road (its fight's tests).
void parryable(eng::Object& o, std::vector<EnemyDamage*>& out) {
    if (o.get<ShieldReturnHook>()) return;
    if (auto* d = o.get<EnemyDamage>())
        if (d->CanParry && !d->Enemy && d->Damage > 0) out.push_back(d);
    for (eng::Object* c : o.children()) parryable(*c, out);
}

struct ParryableContent : CombatFixture {
    eng::ContentLibrary lib{{THEO_CONTENT_DIR}, types};
    eng::Object* hurtbox = nullptr;

    // Silent: the content's clips index the library's sounds, not the fixture's own.
    void newWorld() { WorldFixture::newWorld(7, Sound::none); }

    void setUpHero() {
        makeHero();
        hs->health = hs->maxHealth = kHealth;
        triggerBox("ParryCollider", "Parry", kBlade, {6, 22});
        hurtbox = &triggerBox("Hurtbox", "Hero", {0, 0}, {8, 22});
        hurtbox->add<DamageTaken>().hero = hero;
    }

    // Template files: a map that names an object and is no scene.
    std::vector<std::string> templateFiles() {
        std::vector<std::string> out;
        for (const std::string& logical : lib.allFiles()) {
            if (logical == "scenes") continue;
            const YAML::Node& root = lib.file(logical).root;
            if (root.IsMap() && !root["objects"] && (root["name"] || root["extends"]))
                out.push_back(logical);
        }
        return out;
    }

    // Missile `k` of template `file`, fresh in a new world, held before the hero's blade, then
    // driven into his body: the health he has left.
    float play(const std::string& file, size_t k, bool parrying) {
        newWorld();
        setUpHero();
        eng::ContentLoader loader(*world, lib);
        eng::Object& copy = world->instantiate(loader.templateObject(file), {300, 300, 0},
                                               eng::Quat(1, 0, 0, 0));
        handHero(copy, hero);
        std::vector<EnemyDamage*> parts;
        parryable(copy, parts);
        eng::Object& part = parts.at(k)->object();
        // Parts that a clip shows or arms later (a blade after its ring, a collider switched
        // on at its aim) are shown and armed at once.
        for (eng::Object* up = &part; up; up = up->parent()) up->setActive(true);
        for (const auto& c : part.components())
            if (auto* col = dynamic_cast<eng::Collider*>(c.get())) col->setEnabled(true);
        hc->parry = parrying;
        hc->rotateRight = true;
        eng::ObjectRef missile = &part;
        step();
        // Again once the copy has started: a group that hands its own missiles the hero it was
        // given (a fireball volley) has just handed them none, as no thrower gave it one here.
        handHero(copy, hero);
        auto put = [&](eng::Vec2 at) {
            if (missile) missile->setPosition(at);
            step();
        };
        put(kBlade);
        put({2, 0});  // on into him, if anything of it is left
        put({2, 0});
        return hs->health;
    }
};

TEST_F(ParryableContent, EveryParryableMissileSparesAHeroWhoParriesIt) {
    int missiles = 0;
    for (const std::string& file : templateFiles()) {
        std::vector<std::string> names;  // of its parryable missiles, in the order play() counts
        {
            newWorld();
            eng::ContentLoader loader(*world, lib);
            std::vector<EnemyDamage*> parts;
            parryable(loader.templateObject(file), parts);
            for (EnemyDamage* d : parts) names.push_back(d->object().name());
        }
        for (size_t k = 0; k < names.size(); ++k) {
            SCOPED_TRACE(file + ": " + names[k]);
            ++missiles;
            EXPECT_LT(play(file, k, false), kHealth) << "unparried, it never reached him";
            EXPECT_FLOAT_EQ(play(file, k, true), kHealth) << "it met the blade and hurt him";
        }
    }
    // The fights throw a good many of them; none found would mean the sweep saw nothing.
    EXPECT_GE(missiles, 20);
}

}  // namespace
}  // namespace game::test
