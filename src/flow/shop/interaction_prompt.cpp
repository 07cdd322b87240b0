/*
 * Opens a panel on trigger contact and runs the action of the derived type when the player
 * confirms. No flag says that a prompt is open: it is open when the slot on the hero's stats
 * refers to its own panel, so taking over the slot closes it for its former owner too. A key press
 * travels from the latch listener through confirmPending_ to update, while a tap enters by
 * CONFIRM; both end in confirmNow.
 */
#include "flow/shop/interaction_prompt.h"

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"
#include "hero/hero_controller.h"
#include "hero/hero_stats.h"

namespace game {

// A copy (a template's) has its own registration, made when it is enabled.
InteractionPrompt::InteractionPrompt(const InteractionPrompt& o)
    : eng::Component(o), hero(o.hero), InterfaceInCavnas(o.InterfaceInCavnas), HC(o.HC), HS(o.HS) {}

// The listener captures this object, so it must be removed before the object goes.
InteractionPrompt::~InteractionPrompt() { listen(false); }

void InteractionPrompt::listen(bool on) {
    if (!on) {
        // Id 0 means not registered, which makes repeated calls in either direction harmless.
        if (listenerId_ != 0) world().input().removeLatchListener(listenerId_);
        listenerId_ = 0;
        return;
    }
    if (listenerId_ != 0) return;
    listenerId_ = world().input().addLatchListener([this](eng::Input& in) {
        // Tested before the press is consumed, so a press this prompt cannot use stays available
        // to others.
        if (!hasAction() || !promptOpen() || heroBusy()) return;
        if (!in.keyDown(eng::Key::Return) && !in.padButtonDown(eng::kPadConfirm)) return;
        in.consumeKey(eng::Key::Return);
        in.consumePad(eng::kPadConfirm);
        confirmPending_ = true;
    });
}

void InteractionPrompt::onEnable() { listen(true); }

void InteractionPrompt::onDisable() {
    listen(false);
    // Without this, a press taken just before disabling would still be waiting when the prompt is
    // enabled again.
    confirmPending_ = false;
}

void InteractionPrompt::start() {
    if (eng::Object* h = hero.get()) {
        HC = h->get<HeroController>();
        HS = h->get<HeroStats>();
    }
    // Panels are placed hidden or shown by hand in scenes; a prompt starts closed.
    if (eng::Object* p = InterfaceInCavnas.get(); p && !promptOpen()) p->setActive(false);
}

eng::ObjectRef* InteractionPrompt::slot() const {
    HeroStats* hs = HS.get();
    return hs ? &hs->interfaceOpen : nullptr;
}

bool InteractionPrompt::promptOpen() const {
    const eng::ObjectRef* s = slot();
    eng::Object* own = InterfaceInCavnas.get();
    return s && own && s->get() == own;
}

bool InteractionPrompt::heroBusy() const {
    const HeroController* hc = HC.get();
    // A missing controller counts as busy, so no prompt opens before the hero is found.
    return !hc || hc->LockAnim || !hc->ControlOn;
}

void InteractionPrompt::IntOn_Off(eng::Object* panel, bool OnOff) {
    eng::ObjectRef* s = slot();
    if (OnOff) {
        if (!panel) return;
        panel->setActive(true);
        if (s) *s = panel->ref();
        return;
    }
    if (panel) panel->setActive(false);
    // Closing with a null panel empties the slot whatever it holds.
    if (s && (!panel || s->get() == panel)) s->reset();
}

void InteractionPrompt::openOwn() {
    eng::Object* own = InterfaceInCavnas.get();
    eng::ObjectRef* s = slot();
    if (!own || !s) return;
    if (eng::Object* other = s->get(); other && other != own) {
        other->setActive(false);
        s->reset();
    }
    IntOn_Off(own, true);
}

void InteractionPrompt::onTriggerStay(eng::Collider& other) {
    if (!other.object().compareTag("Hero") || heroBusy()) return;
    openOwn();
}

void InteractionPrompt::onTriggerExit(eng::Collider& other) {
    if (!other.object().compareTag("Hero")) return;
    closeOwn();
}

void InteractionPrompt::confirmNow() {
    if (HeroController* hc = HC.get()) hc->JUMPCD();
    act();
}

void InteractionPrompt::update() {
    // Closing comes first, so a press latched before the hero became locked finds the prompt shut
    // and is dropped.
    if (promptOpen() && heroBusy()) closeOwn();
    const bool confirmed = confirmPending_;
    confirmPending_ = false;
    if (confirmed && promptOpen()) confirmNow();
    afterPrompt();
}

void InteractionPrompt::CONFIRM() {
    // A tap has not been through the listener's checks, so they are made here.
    if (promptOpen() && !heroBusy()) confirmNow();
}

void bindInteractionPrompt(eng::TypeRegistry& r) {
    r.add<InteractionPrompt>("InteractionPrompt")
        .field("hero", &InteractionPrompt::hero)
        .field("InterfaceInCavnas", &InteractionPrompt::InterfaceInCavnas)
        .method("CONFIRM", &InteractionPrompt::CONFIRM);
}

}  // namespace game
