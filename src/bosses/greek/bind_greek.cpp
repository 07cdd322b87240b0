#include "bosses/greek/bind_greek.h"

#include "bosses/greek/gryphon/gryphon.h"
#include "bosses/greek/minotaur/minotaur.h"

namespace game {

void bindGreekBosses(eng::TypeRegistry& r) {
    Gryphon::bind(r);
    MinotaurController::bind(r);
}

}  // namespace game
