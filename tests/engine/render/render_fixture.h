#pragma once
// A world with the render components bound, a render service and a hand-made sprite catalogue.
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/assets.h"
#include "engine/render/bind_render.h"
#include "engine/render/render_system.h"
#include "engine/scene/world.h"

namespace eng::test {

struct RenderFixture : ::testing::Test {
    TypeRegistry types;
    Assets assets;
    std::unique_ptr<World> world;
    RenderSystem* rs = nullptr;
    DrawList list;

    RenderFixture() {
        bindRender(types);
        assets.addPage({"page.png", 64, 64, {}, 0});
        makeWorld(1);
    }
    void makeWorld(uint64_t seed) {
        world = std::make_unique<World>(WorldConfig{seed, &types});
        world->setContext(&assets);
        rs = &world->addService<RenderSystem>();
    }
    // A 16x8 px sprite at 0.5 units/px (8x4 units) with its pivot `pivot` px from the top-left.
    SpriteRef sprite(const char* name, Vec2 pivot, int w = 16, int h = 8) {
        SpriteInfo s;
        s.name = name;
        s.w = w;
        s.h = h;
        s.pivot = pivot;
        s.unitsPerPx = 0.5f;
        return assets.addSprite(s);
    }
    void build(float alpha = 1, int w = 1280, int h = 720) { rs->build(*world, list, w, h, alpha); }
};

}  // namespace eng::test
