/*
 * Fills one registry by running four binders in turn, from enemy stats to the level script.
 */
#include "combat/bind_combat.h"

#include "combat/boss/boss_controller.h"
#include "combat/enemy_damage.h"
#include "combat/enemy_stats.h"
#include "flow/level_script.h"

namespace game {

void bindCombat(eng::TypeRegistry& r) {
    bindEnemyStats(r);
    bindEnemyDamage(r);
    bindBossSkeleton(r);
    bindLevelScript(r);
}

}  // namespace game
