#include "bosses/slavic/bind_slavic.h"

#include "bosses/slavic/chernobog/chernobog.h"
#include "bosses/slavic/svyatogor/svyatogor.h"

namespace game {

void bindSlavicBosses(eng::TypeRegistry& r) {
    Svyatogor::bind(r);
    ChernobogCont::bind(r);
}

}  // namespace game
