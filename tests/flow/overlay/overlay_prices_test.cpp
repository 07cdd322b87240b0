// The hub's price rows: one comparison with the row's first price colours the whole row.
#include <gtest/gtest.h>

#include "engine/ui/widgets.h"
#include "flow/canvas_script.h"
#include "hero/controller/hero_fixture.h"

namespace game::test {
namespace {

// A stand as the overlay sees one: a price and the text that shows it.
class TestStand : public eng::ComponentOf<TestStand>, public PricedStand {
public:
    int price = 0;
    eng::Text* text = nullptr;
    int standPrice() const override { return price; }
    eng::Text* standPriceText() const override { return text; }
};

struct Prices : HeroFixture {
    Prices() { types.add<TestStand>("TestStand"); }

    std::vector<eng::ObjectRef> row(std::initializer_list<int> prices) {
        std::vector<eng::ObjectRef> out;
        for (int p : prices) {
            eng::Object& o = world->create("Stand");
            auto& st = o.add<TestStand>();
            st.price = p;
            eng::Object& label = world->create("Price", &o);
            st.text = &label.add<eng::Text>();
            out.push_back(o.ref());
        }
        return out;
    }
    static eng::Text& text(const eng::ObjectRef& stand) { return *stand->get<TestStand>()->text; }
};

TEST_F(Prices, TheFirstPriceOfARowDecidesTheColourOfAllFive) {
    struct Case {
        int gold;
        bool weaponsAffordable, itemsAffordable;
    };
    for (const Case c : {Case{90, false, false}, Case{100, true, false}, Case{600, true, true}}) {
        build(0, /*inHub=*/true);
        CanvasScript& cs = *hc->overlay();
        cs.WeaponColor = eng::ui_colors::kGold;
        // A cheaper weapon further along still shows as too dear when the first one is.
        cs.WeaponStands = row({100, 50, 600, 600, 600});
        cs.ItemStands = row({300, 300, 300, 20, 300});
        hs->gold = c.gold;
        cs.WEAP_GOLD_UPD();
        for (const auto* r : {&cs.WeaponStands, &cs.ItemStands}) {
            const bool affordable = r == &cs.WeaponStands ? c.weaponsAffordable : c.itemsAffordable;
            for (const eng::ObjectRef& st : *r) {
                EXPECT_EQ(text(st).text, std::to_string(st->get<TestStand>()->price));
                EXPECT_EQ(text(st).color == cs.WeaponColor, affordable)
                    << c.gold << " gold, price " << text(st).text;
            }
        }
        world = std::make_unique<eng::World>(eng::WorldConfig{7, &types});
        world->addService<eng::PhysicsWorld>();
    }
}

}  // namespace
}  // namespace game::test
