/*
 * Supplies the help signs' slot from the hero's stats and registers their two types.
 */
#include "flow/portal/help_trigger.h"

#include "engine/reflect/type.h"
#include "hero/hero_stats.h"

namespace game {

eng::ObjectRef* HelpTrigger::slot() const {
    HeroStats* hs = HS.get();
    // No hero stats, no slot.
    return hs ? &hs->helpOpen : nullptr;
}

void bindHelpTrigger(eng::TypeRegistry& r) {
    r.add<HelpTrigger, InteractionPrompt>("HelpTrigger");
    r.add<HelpMessageScript>("HelpMessageScript");
}

}  // namespace game
