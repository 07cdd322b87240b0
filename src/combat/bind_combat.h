#pragma once
namespace eng {
class TypeRegistry;
}

namespace game {
// Binds the enemy side of every hit (EnemyStats, barEnemy, EnemyHead, EnemyDamage,
// EnemyDamageSpawner, MissileDestroyZone), the boss skeleton (BossController, BossGround,
// BossWall) and the level script the skeleton's victory writes to.
void bindCombat(eng::TypeRegistry& r);
}  // namespace game
