#include "bosses/greek/bind_greek.h"

#include "bosses/greek/gryphon/gryphon.h"

namespace game {

void bindGreekBosses(eng::TypeRegistry& r) {
    Gryphon::bind(r);
}

}  // namespace game
