#pragma once
// A help sign of the hub: its help panel shows while the hero stands at it. It is the hub's
// interaction prompt with its own slot (HeroStats::helpOpen) and no confirm action, so a help
// panel and a shop or portal prompt can show at once.
#include "flow/shop/interaction_prompt.h"

namespace game {

class HelpTrigger : public eng::ComponentOf<HelpTrigger, InteractionPrompt> {
protected:
    eng::ObjectRef* slot() const override;
    bool hasAction() const override { return false; }
};

// Marks a help panel's text block; it has no behaviour of its own.
class HelpMessageScript : public eng::ComponentOf<HelpMessageScript> {};

void bindHelpTrigger(eng::TypeRegistry& r);

}  // namespace game
