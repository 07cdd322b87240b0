#include "flow/level_script.h"

#include "engine/reflect/type.h"

namespace game {

void bindLevelScript(eng::TypeRegistry& r) {
    r.add<LevelScript>("LevelScript")
        .field("hero", &LevelScript::hero)
        .field("levelName", &LevelScript::levelName)
        .field("timerOn", &LevelScript::timerOn)
        .field("minutes", &LevelScript::minutes)
        .field("seconds", &LevelScript::seconds)
        .field("timerFailed", &LevelScript::timerFailed)
        .field("questFailed", &LevelScript::questFailed)
        .field("star_1", &LevelScript::star_1)
        .field("star_2", &LevelScript::star_2)
        .field("star_3", &LevelScript::star_3)
        .field("star_4", &LevelScript::star_4);
}

}  // namespace game
