/*
 * Registers the hub's portal, help and secret-gold types by calling each one's own binder.
 */
#include "flow/portal/bind_portal.h"

#include "flow/portal/help_trigger.h"
#include "flow/portal/level_hub_script.h"
#include "flow/portal/secret_gold.h"

namespace game {

void bindPortal(eng::TypeRegistry& r) {
    bindLevelHubScript(r);
    bindHelpTrigger(r);
    bindSecretGold(r);
}

}  // namespace game
