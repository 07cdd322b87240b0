#pragma once
// What the fixtures that build a hero in a real world share: every game type bound, a settings
// store on disk in a folder of the test's own, a world with real physics (and, when asked, the
// sound service over a log of what plays), ticks that latch the keys held in `frame`, and small
// builders for points, widgets and templates.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/bindings.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/content/assets.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"
#include "engine/store/settings_store.h"
#include "engine/ui/widgets.h"
#include "support/sound_log.h"
#include "support/temp_dir.h"

namespace game::test {

struct WorldFixture : ::testing::Test {
    eng::test::TempDir dir{"theo-world"};
    eng::Assets assets;
    SoundLog sounds;
    eng::TypeRegistry types;
    std::optional<eng::SettingsLoadResult> opened;
    std::unique_ptr<eng::World> world;
    eng::InputFrame frame;

    WorldFixture() { app::bindAll(types); }
    ~WorldFixture() override { world.reset(); }

    // The store in the test's folder, opened on first use. A world made after that holds it.
    eng::SettingsStore& store() {
        if (!opened) opened.emplace(eng::SettingsStore::open(settingsFile()));
        return opened->store;
    }
    // The store as a later run reads it from disk.
    eng::SettingsLoadResult reopen() const { return eng::SettingsStore::open(settingsFile()); }
    std::filesystem::path settingsFile() const { return dir / "settings.txt"; }

    enum class Sound { none, logged };
    // A fresh world with real physics; with Sound::logged also the sound service, whose
    // one-shots land in `sounds`.
    eng::World& newWorld(uint64_t seed = 7, Sound sound = Sound::none) {
        world.reset();
        world = std::make_unique<eng::World>(eng::WorldConfig{seed, &types});
        world->addService<eng::PhysicsWorld>();
        if (sound == Sound::logged) world->addService<eng::AudioService>(sounds, assets);
        if (opened) world->setContext(&opened->store);
        sounds.played.clear();
        return *world;
    }

    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            world->input().latch(frame);
            frame.clearEdges();
            world->tick();
        }
    }
    void ticksFor(float seconds) { tick(static_cast<int>(std::ceil(seconds * 60 - 1e-3))); }

    eng::Object& point(const std::string& name, eng::Vec2 pos, eng::Object* parent = nullptr) {
        eng::Object& p = world->create(name, parent);
        p.setPosition(pos);
        return p;
    }
    template <class T>
    eng::CRef<T> widget(const std::string& name) {
        return eng::CRef<T>(&world->create(name).add<T>());
    }
    // An object under the hidden template root: copied, never live.
    eng::Object& templ(const std::string& name) {
        return world->create(name, &world->templateRoot());
    }
    // A clip that the sound log reports by `name`.
    eng::SoundRef sound(const std::string& name) { return assets.addSound({name, name}); }

    // Every parameter the hero's controller writes on his state machine (those it has already
    // are left as they are).
    static void heroParameters(eng::Animator& a) {
        eng::AnimatorDef& d = a.editDefinition();
        auto add = [&](const char* n, eng::ParamKind k) {
            if (d.paramIndex(n) < 0) d.params.push_back({n, k, 0});
        };
        for (const char* b : {"Idle", "Run", "Jump", "Attack", "Attack_2", "AttackJump", "Str",
                              "Roll", "Parry", "ItemUse", "SneakLock", "Cliff", "DmgTaken", "Dead",
                              "Teleport"})
            add(b, eng::ParamKind::Bool);
        for (const char* f : {"JumpType", "Strong", "ItemType", "SneakType", "dType", "WeaponType"})
            add(f, eng::ParamKind::Float);
        for (const char* t : {"Roll_2", "Block", "SecondDmg", "TeleportTrig"})
            add(t, eng::ParamKind::Trigger);
    }
};

}  // namespace game::test
