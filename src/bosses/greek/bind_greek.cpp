/*
 * Passes one type registry to the static bind of each Greek boss in turn.
 */
#include "bosses/greek/bind_greek.h"

#include "bosses/greek/ares/ares.h"
#include "bosses/greek/gryphon/gryphon.h"
#include "bosses/greek/hephaestus/hephaestus.h"
#include "bosses/greek/minotaur/minotaur.h"
#include "bosses/greek/zeus/zeus.h"

namespace game {

void bindGreekBosses(eng::TypeRegistry& r) {
    // Adds GryphonGround as well, so that sensor needs no call here.
    Gryphon::bind(r);
    MinotaurController::bind(r);
    Hephaestus::bind(r);
    AresCont::bind(r);
    ZeusCont::bind(r);
}

}  // namespace game
