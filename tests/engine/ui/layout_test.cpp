// Rect layout: anchors, pivot and offsets must hold the same design from 4:3 to 21:9, and
// scale with the window's height.
#include <functional>

#include "ui_fixture.h"

namespace eng::test {
namespace {

struct LayoutCase {
    const char* name;
    std::function<void(Rect&)> setup;
    std::function<UiBox(float w)> expect;  // reference px, for a canvas `w` reference px wide
};

void anchored(Rect& r, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
    r.setAnchors(anchor, anchor);
    r.pivot = pivot;
    r.setPosSize(pos, size);
}

const LayoutCase kCases[] = {
    {"top-left portrait",
     [](Rect& r) {
         anchored(r, {0, 0}, {0, 0}, {40, 40}, {200, 80});
     },
     [](float) {
         return UiBox{{40, 40}, {240, 120}};
     }},
    {"top-right pause",
     [](Rect& r) {
         anchored(r, {1, 0}, {1, 0}, {-40, 40}, {108, 108});
     },
     [](float w) {
         return UiBox{{w - 148, 40}, {w - 40, 148}};
     }},
    {"bottom-centre boss bar",
     [](Rect& r) {
         anchored(r, {0.5f, 1}, {0.5f, 1}, {0, -60}, {700, 30});
     },
     [](float w) {
         return UiBox{{w / 2 - 350, 990}, {w / 2 + 350, 1020}};
     }},
    {"centre pivot off centre",
     [](Rect& r) {
         anchored(r, {0.5f, 0.5f}, {0.25f, 0.5f}, {10, 0}, {400, 300});
     },
     [](float w) {
         return UiBox{{w / 2 + 10 - 100, 390}, {w / 2 + 10 + 300, 690}};
     }},
    {"stretched top band by offsets",
     [](Rect& r) {
         r.setAnchors({0, 0}, {1, 0});
         r.setOffsets({20, 10}, {-20, 60});
     },
     [](float w) {
         return UiBox{{20, 10}, {w - 20, 60}};
     }},
    {"stretched with size as inset",
     [](Rect& r) {
         r.setAnchors({0, 0}, {1, 1});
         r.pivot = {0.5f, 0.5f};
         r.setPosSize({0, 0}, {-40, -40});
     },
     [](float w) {
         return UiBox{{20, 20}, {w - 20, 1060}};
     }},
    {"right half, bottom third",
     [](Rect& r) {
         r.setAnchors({0.5f, 2.0f / 3}, {1, 1});
         r.setOffsets({0, 0}, {0, 0});
     },
     [](float w) {
         return UiBox{{w / 2, 720}, {w, 1080}};
     }},
};

struct Aspect {
    float w, h;  // window pixels
};
const Aspect kAspects[] = {{1440, 1080}, {1920, 1080}, {2520, 1080},
                           {960, 720},   {1280, 720},  {1680, 720}};

TEST_F(UiFixture, LayoutHoldsAcrossAspectsAndWindowSizes) {
    std::vector<Object*> objs;
    for (const LayoutCase& c : kCases) {
        Object& o = world->create(c.name, canvas);
        c.setup(o.add<Rect>());
        objs.push_back(&o);
    }
    for (const Aspect& a : kAspects) {
        float scale = a.h / 1080.0f;
        float refW = a.w / scale;
        auto nodes = ui->layout(*world, a.w, a.h);
        for (size_t i = 0; i < std::size(kCases); ++i) {
            SCOPED_TRACE(std::string(kCases[i].name) + " at " + std::to_string(int(a.w)) + "x" +
                         std::to_string(int(a.h)));
            UiBox want = kCases[i].expect(refW);
            auto it =
                std::find_if(nodes.begin(), nodes.end(), [&](auto& n) { return n.obj == objs[i]; });
            ASSERT_NE(it, nodes.end());
            EXPECT_NEAR(it->box.min.x, want.min.x * scale, 0.01f);
            EXPECT_NEAR(it->box.min.y, want.min.y * scale, 0.01f);
            EXPECT_NEAR(it->box.max.x, want.max.x * scale, 0.01f);
            EXPECT_NEAR(it->box.max.y, want.max.y * scale, 0.01f);
            // The query the content check uses agrees with the pass that draws.
            UiBox ref;
            EXPECT_TRUE(layoutBoxOf(*objs[i], a.w, a.h, ref));
            EXPECT_NEAR(ref.min.x, want.min.x, 0.01f);
            EXPECT_NEAR(ref.max.y, want.max.y, 0.01f);
        }
    }
}

TEST_F(UiFixture, ChildrenLayOutInsideTheirParentsBox) {
    Object& panel = world->create("Panel", canvas);
    anchored(panel.add<Rect>(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 600});
    Object& inner = world->create("Inner", &panel);
    Rect& r = inner.add<Rect>();
    r.setAnchors({0, 0}, {1, 1});
    r.setOffsets({20, 20}, {-20, -20});
    Object& corner = world->create("Corner", &inner);
    anchored(corner.add<Rect>(), {1, 1}, {1, 1}, {0, 0}, {50, 50});
    UiBox b;
    layoutBoxOf(corner, 2520, 1080, b);  // 21:9: the panel sits at 860..1660
    EXPECT_FLOAT_EQ(b.max.x, 1260 + 400 - 20);
    EXPECT_FLOAT_EQ(b.max.y, 540 + 300 - 20);
    EXPECT_FLOAT_EQ(b.min.x, b.max.x - 50);
}

// Canvases are met as a walk from the roots would meet them, whatever order they were made
// or switched on in; one inside a shown canvas is part of it, one inside a switched-off canvas
// stands on its own.
TEST_F(UiFixture, CanvasesFollowTheHierarchyNotCreationOrder) {
    Object& holder = world->create("Holder");                 // a root before Late
    Object& late = world->create("Late");
    late.add<Canvas>();
    Object& early = world->create("InHolder", &holder);       // made last, drawn before Late
    early.add<Canvas>();
    Object& inner = world->create("Inner", &early);           // inside a shown canvas
    inner.add<Canvas>();
    Object& offOuter = world->create("OffOuter");
    offOuter.add<Canvas>().setEnabled(false);
    Object& freed = world->create("Freed", &offOuter);        // its outer canvas is off
    freed.add<Canvas>();
    auto order = [&] {
        std::vector<std::pair<std::string, int>> seen;
        for (auto& n : ui->layout(*world, screenW, screenH)) seen.emplace_back(n.obj->name(), n.canvas);
        return seen;
    };
    using Seen = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(order(), (Seen{{"Overlay", 0}, {"InHolder", 1}, {"Inner", 1}, {"Late", 2},
                             {"Freed", 3}}));
    // Switching one off and on again, and moving one, keeps the walk's order.
    early.get<Canvas>()->setEnabled(false);
    early.get<Canvas>()->setEnabled(true);
    late.setParent(&holder);
    holder.setActive(false);
    holder.setActive(true);
    EXPECT_EQ(order(), (Seen{{"Overlay", 0}, {"InHolder", 1}, {"Inner", 1}, {"Late", 2},
                             {"Freed", 3}}));
    early.setParent(nullptr);  // now the last root
    EXPECT_EQ(order(), (Seen{{"Overlay", 0}, {"Late", 1}, {"Freed", 2}, {"InHolder", 3},
                             {"Inner", 3}}));
}

}  // namespace
}  // namespace eng::test

namespace eng::test {

// Floating numbers and enemy bars: a world canvas puts each child on the screen point of its
// own world position and scales it with the view.
TEST_F(UiFixture, WorldCanvasChildrenFollowTheirWorldPositionThroughTheCamera) {
    Object& wc = world->create("WorldCanvas");
    Canvas& c = wc.add<Canvas>();
    c.world = true;
    c.pixelsPerUnit = 10;
    Object& label = world->create("Number", &wc);
    Rect& r = label.add<Rect>();
    r.setPosSize({0, 0}, {40, 20});  // centred on its anchor point
    label.setPosition(Vec3(30, -180, 0));

    DrawList list;
    list.camera = {{0, -164}, 120};
    ui->build(*world, list, metrics, screenW, screenH);
    const std::vector<UiSystem::Node> nodes = ui->layout(*world, screenW, screenH);
    const UiSystem::Node* n = nullptr;
    for (const UiSystem::Node& node : nodes)
        if (node.obj == &label) n = &node;
    ASSERT_NE(n, nullptr);
    const float pxPerUnit = screenH / 120;  // 9 px a unit
    Vec2 centre = (n->box.min + n->box.max) * 0.5f;
    EXPECT_NEAR(centre.x, screenW / 2 + 30 * pxPerUnit, 0.01);
    EXPECT_NEAR(centre.y, screenH / 2 - (-180 + 164) * pxPerUnit, 0.01);
    // 40 reference pixels at 10 a unit are 4 units wide on screen.
    EXPECT_NEAR(n->box.max.x - n->box.min.x, 4 * pxPerUnit, 0.01);
}

}  // namespace eng::test
