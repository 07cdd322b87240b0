#include "app/bindings.h"

#include "app/demo/demo.h"
#include "bosses/egyptian/bind_egyptian.h"
#include "bosses/greek/bind_greek.h"
#include "bosses/norse/bind_norse.h"
#include "bosses/slavic/bind_slavic.h"
#include "combat/bind_combat.h"
#include "combat/bind_utility.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type.h"
#include "engine/render/bind_render.h"
#include "engine/ui/widgets.h"
#include "flow/level_flow.h"
#include "flow/menu/main_menu.h"
#include "flow/portal/bind_portal.h"
#include "flow/shop/bind_shop.h"
#include "flow/store_notices.h"
#include "hero/bind_hero.h"

namespace app {

void bindAll(eng::TypeRegistry& r) {
    eng::bindAudio(r);
    eng::bindPhysics(r);
    eng::bindAnimation(r);
    eng::bindRender(r);
    eng::bindUi(r);
    bindDemo(r);
    game::bindCombat(r);  // before any boss: bosses bind over BossController
    game::bindCombatUtility(r);
    game::bindMirrorFight(r);  // after bindCombat: binds over BossController
    game::bindSlavicBosses(r);  // after bindCombat: binds over BossController
    game::bindNorseBosses(r);   // after bindCombat: binds over BossController
    game::bindEgyptianBosses(r);  // after bindCombat: binds over BossController
    game::bindGreekBosses(r);   // after bindCombat: binds over BossController
    game::bindHero(r);
    game::bindLevelFlow(r);
    game::bindShop(r);    // after bindHero and bindCombatUtility
    game::bindPortal(r);  // after bindShop: portals and help signs are prompts
    game::bindMenu(r);
    game::bindStoreNotices(r);
}

}  // namespace app
