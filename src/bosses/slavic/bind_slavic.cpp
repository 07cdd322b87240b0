/*
 * Passes one type registry through each Slavic boss's own bind in turn, so call order here is
 * registration order.
 */
#include "bosses/slavic/bind_slavic.h"

#include "bosses/slavic/bogatyrs/alyosha.h"
#include "bosses/slavic/bogatyrs/dobrynya.h"
#include "bosses/slavic/bogatyrs/ilya.h"
#include "bosses/slavic/chernobog/chernobog.h"
#include "bosses/slavic/hut/hut.h"
#include "bosses/slavic/hut/slime.h"
#include "bosses/slavic/hut/witch.h"
#include "bosses/slavic/svyatogor/svyatogor.h"

namespace game {

void bindSlavicBosses(eng::TypeRegistry& r) {
    Svyatogor::bind(r);
    ChernobogCont::bind(r);
    IzbaCont::bind(r);
    BabaCont::bind(r);
    SlimeCont::bind(r);
    // This call also registers AlyoshaGround and GorynychCont, the dragon, which is why neither
    // has a line here.
    AlyoshaCont::bind(r);  // the trio's shared type first
    DobrynyaCont::bind(r);
    IlyaCont::bind(r);
}

}  // namespace game
