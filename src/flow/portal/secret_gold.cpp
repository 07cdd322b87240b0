#include "flow/portal/secret_gold.h"

#include "engine/physics/collider.h"
#include "engine/reflect/type.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/settings_store.h"
#include "engine/ui/widgets.h"
#include "flow/save_keys.h"
#include "hero/hero_controller.h"
#include "hero/hero_stats.h"

namespace game {

namespace {
// Only 1 is ever written; any other value present counts as set, so a damaged value can
// never pay the gold a second time.
bool stored(const eng::SettingsStore* s, const char* key) { return s && s->has(key); }
}  // namespace

void SecretGold::showBroken() {
    if (auto* sr = object().get<eng::SpriteRenderer>()) {
        if (brokenSprite) sr->sprite = brokenSprite;
        sr->setEnabled(true);
    }
    if (auto* box = object().get<eng::BoxCollider2D>()) box->setEnabled(false);
}

void SecretGold::start() {
    if (!itsWall) return;
    const eng::SettingsStore* s = world().context<eng::SettingsStore>();
    if (!stored(s, keys::kSecretGold)) return;
    broken_ = true;
    showBroken();
    // Broken in an earlier visit that ended before the gold was picked up: it waits there.
    if (!stored(s, keys::kSecretGoldTaken))
        if (eng::Object* g = gold.get()) g->setActive(true);
}

void SecretGold::onTriggerEnter(eng::Collider& other) {
    const eng::Object& o = other.object();
    if (itsWall) {
        if (o.compareTag("Weapon") || o.compareTag("Missile")) breakWall();
    } else if (o.compareTag("Hero")) {
        takeGold();
    }
}

void SecretGold::breakWall() {
    if (broken_) return;  // a blade and a missile in one step break it once
    broken_ = true;
    showBroken();
    if (eng::Object* d = Destr.get()) d->setActive(true);
    if (eng::Object* g = gold.get()) g->setActive(true);
    eng::Object* h = hero.get();
    if (HeroController* hc = h ? h->get<HeroController>() : nullptr) hc->SoundPlay(hc->SpineDmg);
    if (eng::SettingsStore* s = world().context<eng::SettingsStore>()) {
        s->setInt(keys::kSecretGold, 1);
        s->save();
    }
}

void SecretGold::takeGold() {
    eng::SettingsStore* s = world().context<eng::SettingsStore>();
    // Two of the hero's colliders may touch it in one step; a stored payment is final.
    if (taken_ || stored(s, keys::kSecretGoldTaken)) return;
    eng::Object* h = hero.get();
    HeroController* hc = h ? h->get<HeroController>() : nullptr;
    HeroStats* hs = h ? h->get<HeroStats>() : nullptr;
    if (!hs) return;
    taken_ = true;
    if (hc) hc->SoundPlay(hc->buySound);
    hs->goldChange(kReward);  // clamped to the purse's bound; the HUD follows
    if (s) s->setInt(keys::kSecretGoldTaken, 1);
    hs->saveStats();  // the gold and the taken flag in one save
    if (eng::Object* tmpl = hs->StrongDamageText.get()) {
        eng::Object* anchor = hs->WorldCanvasSpawnParent.get();
        const eng::Object* centre = hc ? hc->CenterHero.get() : nullptr;
        const eng::Vec3 at = centre ? centre->position() : h->position();
        eng::Object& text = world().instantiate(*tmpl, at, eng::Quat(1, 0, 0, 0),
                                                anchor ? anchor->parent() : nullptr);
        if (auto* t = text.getInChildren<eng::Text>(true)) t->setText("+" + std::to_string(kReward));
    }
    object().setActive(false);
}

void bindSecretGold(eng::TypeRegistry& r) {
    r.add<SecretGold>("SecretGold")
        .field("itsWall", &SecretGold::itsWall)
        .field("hero", &SecretGold::hero)
        .field("gold", &SecretGold::gold)
        .field("Destr", &SecretGold::Destr)
        .field("brokenSprite", &SecretGold::brokenSprite);
}

}  // namespace game
