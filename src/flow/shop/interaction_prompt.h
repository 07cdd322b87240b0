#pragma once
// The hub's interaction prompt: a panel in the HUD canvas that shows while the hero stands in
// an object's trigger (a shop stand, a portal, a help sign) and, for stands and portals, acts
// on Return or gamepad button 0.
//
// One prompt of a kind at a time: stands and portals share HeroStats::interfaceOpen, help signs
// HeroStats::helpOpen, so one help panel and one shop or portal prompt can show together.
//   - each physics step of contact with a collider tagged "Hero", while the hero is neither in
//     an animation lock nor without control, another open prompt of the same kind is closed and
//     this one opens;
//   - it closes when the contact ends, and in every frame in which the hero is locked or has
//     no control;
//   - a confirm press while it is open is taken from the input when the tick's input is
//     latched, before any component runs, so the hero (whatever key he jumps with) never sees
//     it; in that tick's frame step the hero skips the jump for a moment and the action runs.
// A touch player taps the panel: its Button calls CONFIRM, which acts exactly like the press.
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace eng {
class Collider;
class TypeRegistry;
}  // namespace eng

namespace game {

class HeroController;
class HeroStats;

class InteractionPrompt : public eng::Component {
public:
    eng::ObjectRef hero;
    eng::ObjectRef InterfaceInCavnas;  // this object's panel in the HUD canvas

    InteractionPrompt() = default;
    InteractionPrompt(const InteractionPrompt& o);
    InteractionPrompt& operator=(const InteractionPrompt&) = delete;
    ~InteractionPrompt() override;

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onTriggerStay(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;

    // The prompt's switch. Opening shows `panel` and puts it in the slot; closing hides it and
    // empties the slot when the slot holds it (a slot that already holds another object's
    // panel belongs to that object and is left alone).
    void IntOn_Off(eng::Object* panel, bool OnOff);
    // The on-screen confirm: acts only while this prompt is the open one.
    void CONFIRM();

    // This object's panel is the one in its slot.
    bool promptOpen() const;
    HeroController* heroController() const { return HC.get(); }
    HeroStats* heroStats() const { return HS.get(); }

protected:
    // The slot this kind of prompt uses (interfaceOpen; help signs use helpOpen).
    virtual eng::ObjectRef* slot() const;
    // The confirm action; help signs have none, and so never take the confirm press.
    virtual bool hasAction() const { return true; }
    virtual void act() {}
    // Runs each frame after the prompt's own step (the item stand's slot chooser).
    virtual void afterPrompt() {}
    // Opens this prompt, closing another one of the same kind first.
    void openOwn();
    void closeOwn() { IntOn_Off(InterfaceInCavnas.get(), false); }
    // The hero's current lock or lack of control: no prompt stays open meanwhile.
    bool heroBusy() const;
    // Makes the hero skip the jump of this press and runs the action.
    void confirmNow();

    eng::CRef<HeroController> HC;
    eng::CRef<HeroStats> HS;

private:
    void listen(bool on);
    int listenerId_ = 0;          // the input latch listener that takes the confirm press
    bool confirmPending_ = false;  // taken at this tick's latch, acted on in its frame step
};

// Binds the prompt's fields and handlers as the base of every prompt type.
void bindInteractionPrompt(eng::TypeRegistry& r);

}  // namespace game
