// The hub templates load from the baked content with every field and call resolved, and the hub's
// portals are open to exactly the levels that are built.
#include <gtest/gtest.h>

#include "app/bindings.h"
#include "app/session.h"
#include "engine/content/library.h"
#include "engine/content/loader.h"
#include "engine/physics/collider.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"
#include "engine/ui/widgets.h"
#include "flow/menu/labels.h"
#include "flow/portal/level_hub_script.h"

namespace game::test {
namespace {

TEST(HubTemplates, LoadFromTheBakedContent) {
    eng::TypeRegistry types;
    app::bindAll(types);
    eng::ContentLibrary lib({THEO_CONTENT_DIR}, types);
    eng::World world(eng::WorldConfig{1, &types});
    eng::ContentLoader loader(world, lib);
    for (const char* t : {"flow/shop/weapon_stand", "flow/shop/item_stand", "flow/shop/slot_chooser",
                          "flow/portal/portal", "flow/help_sign", "flow/secret_wall"}) {
        SCOPED_TRACE(t);
        EXPECT_NO_THROW(loader.templateObject(t));
    }
}

// A level that lands in the scene list gets its portal unsealed in the hub (trigger on, no seal
// over the arch); one not built yet keeps it sealed.
TEST(HubPortals, OpenExactlyForTheBuiltLevels) {
    app::Session s({{THEO_CONTENT_DIR}, 1, nullptr, nullptr});
    s.loadScene("hub/scene");
    int portals = 0;
    s.world().forEachObject([&](eng::Object& o) {
        const auto* p = o.get<LevelHubScript>();
        if (!p || o.isTemplate()) return;
        ++portals;
        SCOPED_TRACE(p->levelName);
        const bool built = s.library().sceneBuilt(p->levelScene);
        const auto* trigger = o.get<eng::BoxCollider2D>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_EQ(trigger->enabled(), built);
        const eng::Object* seal = o.find("Seal");
        EXPECT_EQ(seal && seal->activeSelf(), !built);
    });
    EXPECT_EQ(portals, 21);  // the training portal and the twenty levels
}

// The last portal says what opens it, whatever else is built: the wins over all nineteen, in the
// three languages of the game.
TEST(HubPortals, TheLastOneAsksForAllNineteenWinsInEveryLanguage) {
    app::Session s({{THEO_CONTENT_DIR}, 1, nullptr, nullptr});
    s.loadScene("hub/scene");
    const eng::Text* wins = nullptr;
    s.world().forEachObject([&](eng::Object& o) {
        const auto* p = o.get<LevelHubScript>();
        if (p && !o.isTemplate() && p->zeus) wins = p->wins_19.get();
    });
    ASSERT_NE(wins, nullptr);
    EXPECT_TRUE(wins->object().activeInHierarchy() || wins->object().activeSelf());
    const auto* t = wins->object().get<TranslateText>();
    ASSERT_NE(t, nullptr);
    EXPECT_NE(wins->text.find("девятнадцат"), std::string::npos) << wins->text;
    EXPECT_NE(t->englishText.find("nineteen"), std::string::npos) << t->englishText;
    EXPECT_NE(t->TurkishText.find("on dokuz"), std::string::npos) << t->TurkishText;
}

}  // namespace
}  // namespace game::test
