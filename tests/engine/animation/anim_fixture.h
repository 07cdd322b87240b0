#pragma once
#include "engine/physics/collider.h"
// A real world with the real loader and registry, content written to a scratch folder, and a
// probe component that records every handler call.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/animation/puppet.h"
#include "engine/content/content_error.h"
#include "engine/content/loader.h"
#include "support/temp_dir.h"

namespace eng::test {

// Hears the animation events the tests' clips call.
struct Probe : ComponentOf<Probe> {
    float IFrames = 0;
    bool Armed = false;
    std::vector<std::string> log;
    std::function<void(Probe&, const std::string&)> onCall;  // lets a handler act on the machine

    void note(const std::string& s) {
        log.push_back(s);
        if (onCall) onCall(*this, s);
    }
    void ATTACK_ACTION(int i) { note("ATTACK_ACTION " + std::to_string(i)); }
    void ATTACK_OFF() { note("ATTACK_OFF"); }
    void START() { note("START"); }
    void CANCEL() { note("CANCEL"); }
    void AFTER() { note("AFTER"); }
    void SPEED(float f) { note("SPEED " + std::to_string(f)); }
    void PLAY(SoundRef s) { note("PLAY " + std::to_string(s.id)); }
    void SAY(const std::string& s) { note("SAY " + s); }
};

// A second listener with one of the same handlers.
struct Echo : ComponentOf<Echo> {
    std::vector<int> heard;
    void ATTACK_ACTION(int i) { heard.push_back(i); }
};

// Stands in for the physics layer's shapes: the animation layer knows colliders by type name.
// The physics layer's real box, bound under a short name for these tests.
using BoxCollider = BoxCollider2D;

struct AnimFixture : ::testing::Test {
    eng::test::TempDir scratch{"theo-anim"};
    std::filesystem::path root = scratch.path();
    TypeRegistry types;
    std::unique_ptr<ContentLibrary> lib;
    std::unique_ptr<World> world;
    std::unique_ptr<ContentLoader> loader;

    AnimFixture() {
        std::filesystem::create_directories(root / "sounds");
        std::ofstream(root / "sounds" / "parry.ogg") << "x";
        bindAnimation(types);
        types.add<Probe>("Probe")
            .field("IFrames", &Probe::IFrames)
            .field("Armed", &Probe::Armed)
            .handler("ATTACK_ACTION", &Probe::ATTACK_ACTION)
            .handler("ATTACK_OFF", &Probe::ATTACK_OFF)
            .handler("START", &Probe::START)
            .handler("CANCEL", &Probe::CANCEL)
            .handler("AFTER", &Probe::AFTER)
            .handler("SPEED", &Probe::SPEED)
            .handler("PLAY", &Probe::PLAY)
            .handler("SAY", &Probe::SAY);
        types.add<Echo>("Echo").handler("ATTACK_ACTION", &Echo::ATTACK_ACTION);
        types.add<BoxCollider>("BoxCollider");  // no world service: a collider without physics
        lib = std::make_unique<ContentLibrary>(std::vector<std::filesystem::path>{root}, types);
        world = std::make_unique<World>(WorldConfig{1, &types});
        world->addService<AnimationSystem>();
        loader = std::make_unique<ContentLoader>(*world, *lib);
    }

    void write(const std::string& logical, const std::string& text) {
        std::filesystem::create_directories((root / logical).parent_path());
        std::ofstream(root / (logical + ".yaml")) << text;
    }
    Object& spawn(const std::string& logical, const std::string& text) {
        write(logical, text);
        return loader->spawn(logical, {0, 0, 0});
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) world->tick();
    }
    // A stick figure's parts: pivots at the joints, limbs hanging along +y, lengths in `len`.
    void addFigureArt(const std::string& prefix) {
        auto add = [&](const std::string& part, int w, int h, Vec2 pivot,
                       std::map<std::string, std::string> meta) {
            SpriteInfo s;
            s.name = prefix + "_" + part;
            s.w = w, s.h = h, s.pivot = pivot;
            s.unitsPerPx = 0.1f;
            s.meta = std::move(meta);
            lib->assets().addSprite(s);
        };
        // Source SVG units are 0.1 game units (scale 0.1), so "len: 55" is 5.5 units.
        add("torso", 30, 80, {15, 75}, {{"neck", "0,-75"}, {"shoulder", "5,-65"},
                                        {"shoulder-far", "-5,-65"}, {"hip-far", "-3,0"}});
        add("head", 30, 40, {15, 38}, {});
        add("upper_arm", 10, 44, {5, 2}, {{"len", "40"}});
        add("forearm", 10, 50, {5, 2}, {{"len", "45"}});
        add("thigh", 14, 60, {7, 2}, {{"len", "55"}});
        add("shin", 12, 55, {6, 2}, {{"len", "50"}});
        add("foot", 30, 13, {8, 6}, {});
        SpriteInfo wpn;
        wpn.name = "weapon_sword";
        wpn.w = 80, wpn.h = 10, wpn.pivot = {5, 5}, wpn.unitsPerPx = 0.1f;
        wpn.meta = {{"tip", "70,0"}};
        lib->assets().addSprite(wpn);
    }
};

}  // namespace eng::test
