// The overlay's pop-ups and pause (minimal form, see canvas_script.h).
#include "flow/canvas_script.h"

#include "engine/audio/audio_source.h"
#include "engine/reflect/type.h"
#include "engine/ui/widgets.h"
#include "engine/scene/world.h"
#include "hero/hero_controller.h"
#include "hero/hero_stats.h"

namespace game {

namespace {
void setPaused(eng::Object* o, bool paused) {
    if (!o) return;
    if (auto* src = o->get<eng::AudioSource>()) {
        src->setPitch(paused ? 0.0f : 1.0f);
        src->setMute(paused);
    }
}
}  // namespace

void CanvasScript::start() {
    HC = hero ? hero->get<HeroController>() : nullptr;
    HS = hero ? hero->get<HeroStats>() : nullptr;
}

eng::Object* CanvasScript::popUp(const eng::ObjectRef& tmpl, eng::Object* anchor, bool underPause) {
    if (!tmpl || !anchor) return nullptr;
    eng::Object& copy = world().instantiate(*tmpl, tmpl->position(), eng::Quat(1, 0, 0, 0),
                                            anchor->parent());
    const eng::Vec3 a = anchor->position();
    copy.setPosition(eng::Vec3(a.x, a.y, 0));
    if (underPause && pauseObj && pauseObj->parent()) copy.setParent(pauseObj->parent(), true);
    return &copy;
}

void CanvasScript::StaminaLow() {
    popUp(staminaLowObj, staminaLowSpawnParent.get(), false);
    if (HC) HC->SoundPlay(staminaLowSound);
}

void CanvasScript::HealthDead() {
    popUp(healthDeathObj, healthDeathSpawnParent.get(), false);
    if (HC) HC->SoundPlay(HC->BalanceBreakSound);
}

void CanvasScript::ITEM_EMPTY(int itemNumb) {
    if (itemNumb < 1 || itemNumb > 3 || !HS) return;
    const eng::ObjectRef& icon = itemNumb == 1   ? HS->item_1_CanvasIcon
                                 : itemNumb == 2 ? HS->item_2_CanvasIcon
                                                 : HS->item_3_CanvasIcon;
    popUp(itemEmptyObj, icon.get(), true);
    if (HC) HC->SoundPlay(itemEmptySound);
}

void CanvasScript::PARRY_CD() {
    eng::Object* icon = HS && HS->WeaponSkill_CDIcon ? &HS->WeaponSkill_CDIcon->object() : nullptr;
    popUp(itemEmptyObj, icon, true);
    if (HC) HC->SoundPlay(itemEmptySound);
}

void CanvasScript::Pause() {
    if (!HC || !HS || HC->Victored || HS->MessageOpen) return;
    const bool open = !pause;
    if (open && !HC->ControlOn) return;
    HC->ControlOn = !open;
    if (pauseObj) pauseObj->setActive(open);
    if (auto* src = object().get<eng::AudioSource>()) src->playOneShot(HS->buttonClick);
    setPaused(&HC->object(), open);
    setPaused(HC->AmbientSound_1.get(), open);
    setPaused(HC->cam.get(), open);
    pause = open;
    world().time().timeScale = open ? 0.0f : 1.0f;
}

void CanvasScript::bind(eng::TypeRegistry& r) {
    r.add<CanvasScript>("CanvasScript")
        .field("hero", &CanvasScript::hero)
        .field("pauseObj", &CanvasScript::pauseObj)
        .field("pause", &CanvasScript::pause)
        .field("staminaLowObj", &CanvasScript::staminaLowObj)
        .field("staminaLowSpawnParent", &CanvasScript::staminaLowSpawnParent)
        .field("staminaLowSound", &CanvasScript::staminaLowSound)
        .field("healthDeathObj", &CanvasScript::healthDeathObj)
        .field("healthDeathSpawnParent", &CanvasScript::healthDeathSpawnParent)
        .field("itemEmptyObj", &CanvasScript::itemEmptyObj)
        .field("itemEmptySound", &CanvasScript::itemEmptySound)
        .field("balanceBreakObj", &CanvasScript::balanceBreakObj)
        .field("Timer", &CanvasScript::Timer)
        .field("Quest", &CanvasScript::Quest)
        .field("EndLevel", &CanvasScript::EndLevel)
        .field("LoseLevel", &CanvasScript::LoseLevel)
        .handler("StaminaLow", &CanvasScript::StaminaLow)
        .handler("HealthDead", &CanvasScript::HealthDead)
        .handler("ITEM_EMPTY", &CanvasScript::ITEM_EMPTY)
        .handler("PARRY_CD", &CanvasScript::PARRY_CD)
        .handler("Pause", &CanvasScript::Pause);
}

}  // namespace game
