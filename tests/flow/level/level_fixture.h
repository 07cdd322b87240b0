#pragma once
// A running session on the shipped content (so the levels table is the real one), an empty
// scene, a real store in a scratch folder and a logging audio device; a hero whose controller
// is switched off, with its stats, and an overlay canvas holding the HUD timer and quest line.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/sound_log.h"
#include "../save/scratch_store.h"
#include "app/session.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/ui/widgets.h"
#include "flow/canvas_script.h"
#include "flow/level_script.h"
#include "hero/hero_controller.h"
#include "hero/hero_stats.h"

namespace game {
// The hero's sound player takes its source when the hero starts; this hero never starts.
struct HeroControllerAccess {
    static void giveSource(HeroController& h) { h.AS = h.object().get<eng::AudioSource>(); }
};
}  // namespace game

namespace game::test {

struct LevelFixture : ::testing::Test {
    ScratchStore store;
    SoundLog sounds;
    std::unique_ptr<app::Session> session;
    eng::Object* hero = nullptr;
    HeroController* hc = nullptr;
    HeroStats* hs = nullptr;
    CanvasScript* canvas = nullptr;
    eng::Object* timerObj = nullptr;
    eng::Object* questObj = nullptr;

    LevelFixture() {
        store->setInt("Difficulty", 1);
        session = std::make_unique<app::Session>(
            app::SessionConfig{{THEO_CONTENT_DIR}, 1, &sounds, &*store});
        session->loadScene("scenes/empty");
        buildHero();
    }

    eng::World& world() { return session->world(); }
    eng::SoundRef sound(const std::string& name) {
        return session->library().assets().addSound({name, name});
    }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) session->tick(eng::InputFrame{});
    }
    eng::Text& text(const std::string& name, eng::Object* parent = nullptr) {
        return world().create(name, parent).add<eng::Text>();
    }

    void buildHero() {
        hero = &world().create("Hero");
        hero->setActive(false);
        hero->setTag("Hero");
        hero->add<eng::AudioSource>();
        hc = &hero->add<HeroController>();
        hc->setEnabled(false);
        HeroControllerAccess::giveSource(*hc);
        hc->TimeoutSound = sound("TimeoutSound");
        hs = &hero->add<HeroStats>();
        hs->setEnabled(false);

        eng::Object& c = world().create("Canvas");
        c.add<eng::AudioSource>();
        canvas = &c.add<CanvasScript>();
        canvas->setEnabled(false);
        timerObj = &world().create("Timer", &c);
        questObj = &world().create("Quest", &c);
        timerObj->setActive(false);
        questObj->setActive(false);
        canvas->Timer = timerObj;
        canvas->Quest = questObj;
        canvas->hero = hero;
        hc->canvas = &c;
        hero->setActive(true);
    }

    // A level object; its start runs on the next tick.
    LevelScript& level(const std::string& name) {
        eng::Object& o = world().create("Level");
        o.setActive(false);
        LevelScript& ls = o.add<LevelScript>();
        ls.hero = hero;
        ls.levelName = name;
        o.setActive(true);
        return ls;
    }
};

}  // namespace game::test
