#include "bosses/slavic/bind_slavic.h"

#include "bosses/slavic/svyatogor/svyatogor.h"

namespace game {

void bindSlavicBosses(eng::TypeRegistry& r) {
    Svyatogor::bind(r);
}

}  // namespace game
