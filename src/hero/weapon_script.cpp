/*
 * Puts a weapon into the hero's hands. At scene start the weapon whose id matches the stored one
 * calls takeInHand, which swaps the hand models, records itself in the hero's stats and passes its
 * kind to the controller, the animator and the HUD.
 */
#include "hero/weapon_script.h"

#include "engine/animation/animator.h"
#include "engine/store/settings_store.h"
#include "engine/ui/widgets.h"
#include "flow/save_keys.h"
#include "hero/hero_controller.h"
#include "hero/hero_stats.h"

namespace game {

void WeaponScript::showInHands(bool on) const {
    if (eng::Object* r = WeaponInHand_R.get()) r->setActive(on);
    if (eng::Object* l = WeaponInHand_L.get()) l->setActive(on);
}

void WeaponScript::start() {
    eng::Object* h = hero.get();
    if (!h) return;
    HC = h->get<HeroController>();
    HS = h->get<HeroStats>();
    const eng::SettingsStore* s = world().context<eng::SettingsStore>();
    // No stored weapon, or one that names no kind: the scene's weapon stays with its icons.
    if (!s || !s->has(keys::kWeapon) || s->getInt(keys::kWeapon) != WeaponID) return;
    takeInHand(*h);
}

void WeaponScript::takeInHand(eng::Object& h) {
    if (auto* hs = h.get<HeroStats>()) {
        // Hiding comes before showing, so taking up the weapon already held leaves its models
        // visible.
        if (const WeaponScript* old = hs->weapon()) old->showInHands(false);
        hs->Weapon = object().ref();
    }
    showInHands(true);
    // Ids count from 1 and the enum from 0: the shield, id 3, becomes value 2.
    if (auto* hc = h.get<HeroController>(); hc && weapon_id::valid(WeaponID))
        hc->weapType = static_cast<HeroController::WeaponType>(WeaponID - 1);
    if (auto* anim = h.get<eng::Animator>(); anim && anim->hasParameter("WeaponType"))
        anim->setFloat("WeaponType", static_cast<float>(WeaponID));
    if (eng::Image* i = weaponIconInCanvas.get()) i->sprite = weaponIcon;
    if (eng::Image* i = skillIconInCanvas.get()) i->sprite = skillIcon;
}

}  // namespace game
