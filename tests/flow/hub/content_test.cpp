// The hub templates load from the baked content with every field and call resolved.
#include <gtest/gtest.h>

#include "app/bindings.h"
#include "engine/content/library.h"
#include "engine/content/loader.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"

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

}  // namespace
}  // namespace game::test
