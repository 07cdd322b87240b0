/*
 * Holds the hero's health, stamina, buffs, item slots and purse, and draws each change on the
 * canvas. created loads the stored values before start looks up the controller; update then runs
 * the timers for stamina restore, buffs and trailing bars. Stamina and health go through
 * staminaChange and healthChange, which clamp the value, redraw the front bar and decide whether
 * the trailing bar drains. A change of 0 is therefore the way to redraw after a maximum has
 * changed. Missing widgets, controller or store are tolerated, so the numbers work without a
 * canvas.
 */
#include "hero/hero_stats.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/animation/animator.h"
#include "engine/render/particle_system.h"
#include "engine/store/settings_store.h"
#include "engine/ui/widgets.h"
#include "flow/canvas_script.h"
#include "flow/save_keys.h"
#include "hero/hero_controller.h"
#include "hero/weapon_script.h"

namespace game {

namespace {

// Shortest decimal form of a number ("100", "150", "12.5").
std::string shortText(float v) {
    // The shortest form of any float fits in 32 characters, so the result code needs no check. No
    // terminator is written, hence the string built from the range. Large round values may use an
    // exponent: 100000 becomes "1e+05".
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

void setText(const eng::CRef<eng::Text>& t, std::string s) {
    if (eng::Text* text = t.get()) text->setText(std::move(s));
}

void setBar(const eng::CRef<eng::Slider>& s, float value, float max) {
    if (eng::Slider* bar = s.get()) {
        // The maximum goes first, so the new value is not set against the old range.
        bar->maxValue = max;
        bar->value = value;
    }
}

void show(const eng::ObjectRef& o, bool on) {
    if (eng::Object* obj = o.get()) obj->setActive(on);
}

// Reads a stored int, taking a damaged value to the nearest bound.
int readClamped(const eng::SettingsStore* s, const char* key, int lo, int hi) {
    // Without a store the result is 0 whatever the bounds are; the callers here all use 0 as the
    // lower bound.
    if (!s) return 0;
    return std::clamp(s->getInt(key), lo, hi);
}

}  // namespace

// In the default rounding mode halves go to the even neighbour: 12.5 reads "12" and 13.5 reads
// "14". A living hero with 0.4 health is shown as 0.
std::string HeroStats::wholeText(float v) {
    return std::to_string(static_cast<long long>(std::nearbyint(v)));
}

// --- slot helpers ------------------------------------------------------------------------

int& HeroStats::itemType(int slot) {
    // Slots count from 1. The result is a reference, so loadStats assigns through it; a slot
    // outside 1 to 3 has nothing to refer to and throws.
    switch (slot) {
    case 1: return Item_1;
    case 2: return Item_2;
    case 3: return Item_3;
    }
    throw std::out_of_range("item slot " + std::to_string(slot));
}

int& HeroStats::itemNumber(int slot) {
    switch (slot) {
    case 1: return item_1_Number;
    case 2: return item_2_Number;
    case 3: return item_3_Number;
    }
    throw std::out_of_range("item slot " + std::to_string(slot));
}

int& HeroStats::itemMaxNumber(int slot) {
    switch (slot) {
    case 1: return item_1_MaxNumber;
    case 2: return item_2_MaxNumber;
    case 3: return item_3_MaxNumber;
    }
    throw std::out_of_range("item slot " + std::to_string(slot));
}

eng::SpriteRef HeroStats::itemIcon(int type) const {
    switch (type) {
    case 1: return item_1_Icon;
    case 2: return item_2_Icon;
    case 3: return item_3_Icon;
    case 4: return item_4_Icon;
    case 5: return item_5_Icon;
    case 6: return item_6_Icon;
    }
    // Type 0, the empty slot, ends here as well and gets an empty sprite.
    return {};
}

eng::ParticleSystem* HeroStats::staminaParticle(int i) const {
    const eng::CRef<eng::ParticleSystem>* all[kStaminaParticles] = {
        &staminaParticle_1, &staminaParticle_2, &staminaParticle_3,
        &staminaParticle_4, &staminaParticle_5, &staminaParticle_6,
        &staminaParticle_7, &staminaParticle_8, &staminaParticle_9};
    // The index counts from 1, and one out of range gives null instead of throwing as the slot
    // helpers do, so callers need just the null test.
    return i >= 1 && i <= kStaminaParticles ? all[i - 1]->get() : nullptr;
}

eng::Object* HeroStats::staminaParticlePos(int i) const {
    const eng::ObjectRef* all[kStaminaParticles] = {
        &staminaParticlePos_1, &staminaParticlePos_2, &staminaParticlePos_3,
        &staminaParticlePos_4, &staminaParticlePos_5, &staminaParticlePos_6,
        &staminaParticlePos_7, &staminaParticlePos_8, &staminaParticlePos_9};
    return i >= 1 && i <= kStaminaParticles ? all[i - 1]->get() : nullptr;
}

// --- state of the hero ---------------------------------------------------------------------

eng::SettingsStore* HeroStats::store() const { return world().context<eng::SettingsStore>(); }

bool HeroStats::inHub() const {
    // HC is empty until start has run, so an earlier call looks the controller up on the object
    // itself.
    const HeroController* hc = HC ? HC.get() : object().get<HeroController>();
    return hc && hc->inHub;
}

bool HeroStats::heroLocked() const {
    // Before start there is no cached controller, and the hero counts as not locked.
    const HeroController* hc = HC.get();
    return hc && hc->LockAnim;
}

bool HeroStats::shieldRaised() const {
    const HeroController* hc = HC.get();
    if (!hc || !hc->parry) return false;
    const eng::Animator* anim = object().get<eng::Animator>();
    if (!anim || !anim->hasParameter("WeaponType")) return false;
    float w = anim->getFloat("WeaponType");
    // Exact comparison works because 3 and 7 have exact float forms; a value in between counts as
    // not raised.
    return w == 3 || w == 7;  // shield raised, or taking a blow
}

// --- hooks ---------------------------------------------------------------------------------

void HeroStats::created() { loadStats(); }

WeaponScript* HeroStats::weapon() const {
    eng::Object* w = Weapon.get();
    return w ? w->get<WeaponScript>() : nullptr;
}

void HeroStats::start() {
    HC = object().get<HeroController>();
    BUY_TEXTS_UPD();
    // Spends nothing, but gives both stamina bars their maximum and writes the stamina text.
    staminaChange(0, false, 0);
}

void HeroStats::update() {
    const float dt = world().time().deltaTime;
    const bool locked = heroLocked();

    // 1. The restore wait; frames in an animation lock do not count.
    if (stmRes && !locked) {
        stmResTimer += dt;
        // Chosen anew each frame, so a wait begun on an empty bar switches to the other limit as
        // soon as stamina rises above 0.
        const float wait = stamina <= 0 ? kRestoreWaitEmpty : kRestoreWait;
        if (stmResTimer >= wait) {
            stmResTimer = 0;
            // Regeneration begins in this same frame, because the next step tests the flag after
            // it is set.
            stmRestoring = true;
            stmRes = false;
        }
    }
    // 2. Regeneration. It stays on when the bar is full; only a spend stops it.
    if (stmRestoring && stamina < maxStamina && !locked) {
        // The rate is a share of the maximum, so a full refill takes equally long at any maximum.
        // With maxStamina 200 and dt 0.5 the change equals kRegenPercentPerSecond itself.
        float change = dt * maxStamina / 100 * kRegenPercentPerSecond;
        if (shieldRaised()) change *= kShieldRegenFactor;
        // stopRestore must be false here, or each regeneration step would switch regeneration off
        // and restart the wait.
        staminaChange(change, false, 0);
    }
    // 3. Stamina buff.
    if (stmBuff) {
        // Repeated every frame of the buff so that the particles keep up with their moving points.
        moveParticlesToPoints();
        stmBuffTimer += dt;
        if (stmBuffTimer >= staminaBuffDurration) {
            stmBuff = false;
            stmBuffTimer = 0;
            // The maximum has to drop before the zero change below, which then trims the surplus:
            // with a base of 100, stamina 130 becomes 100.
            maxStamina = kBaseMaxStamina;
            staminaChange(0, false, 0);
            setParticleColour(defaultColor);
        }
    }
    // 4. Balance buff.
    if (balanceBuff) {
        balanceBuffTimer += dt;
        if (balanceBuffTimer >= balanceBuffDurration) {
            show(balanceBuff_R, false);
            show(balanceBuff_L, false);
            balanceBuff = false;
            balanceBuffTimer = 0;
        }
    }
    // 5, 6. Trailing bars.
    drainTrail(healthSliderBack.get(), healthSliderBackRes, health, maxHealth, dt);
    drainTrail(staminaSliderBack.get(), staminaSliderBackRes, stamina, maxStamina, dt);
}

// Lowers a trailing bar toward the real value by a share of the maximum per second. It lands
// exactly on the value and clears the caller's flag, which is passed by reference; the flag is
// also cleared when the slider is gone.
void HeroStats::drainTrail(eng::Slider* back, bool& draining, float value, float max, float dt) {
    if (!draining) return;
    if (!back) {
        draining = false;
        return;
    }
    back->value -= dt * max / 100 * kTrailPercentPerSecond;
    if (back->value <= value) {
        back->value = value;
        draining = false;
    }
}

// --- stamina and health --------------------------------------------------------------------

void HeroStats::staminaChange(float change, bool stopRestore, float plusTime) {
    stamina += change;
    setBar(staminaSlider, stamina, maxStamina);
    if (eng::Slider* back = staminaSliderBack.get()) back->maxValue = maxStamina;
    setText(staminaText, shortText(maxStamina));
    // Spending more than is left empties the bar without debt: 10 with a change of -25 ends at 0.
    stamina = std::clamp(stamina, 0.0f, maxStamina);
    setBar(staminaSlider, stamina, maxStamina);
    if (stopRestore) {
        stmRestoring = false;
        stmRes = true;
        // The timer counts up from plusTime, so a positive value shortens the wait and a negative
        // one lengthens it.
        stmResTimer = plusTime;
    }
    if (eng::Slider* back = staminaSliderBack.get()) {
        // The end of the buff shrinks the bar: the trailing bar drains from the new maximum.
        back->value = std::min(back->value, maxStamina);
        // After a loss the trailing bar stays behind and drains in update; after a gain it jumps
        // up at once, so it does not sit below the real value.
        if (back->value > stamina)
            staminaSliderBackRes = true;
        else
            back->value = stamina;
    }
}

void HeroStats::healthChange(float change) {
    // In the hub the change is dropped, but the bars and text below are still redrawn.
    if (!inHub()) health += change;
    // Three outcomes: within range, dead at 0 or less, or above the maximum. With maxHealth 100,
    // 90 plus 30 gives 120 and the last branch cuts it to 100.
    if (health > 0 && health <= maxHealth) {
        setBar(healthSlider, health, maxHealth);
        setText(healthText, wholeText(health) + "/" + wholeText(maxHealth));
    } else if (health <= 0) {
        HeroController* hc = HC ? HC.get() : object().get<HeroController>();
        if (hc) {
            if (eng::Object* canvas = hc->canvas.get())
                if (auto* cs = canvas->get<CanvasScript>()) cs->HealthDead();
            hc->Dead = true;
        }
        // Set after an overkill too, so the trailing bar below drains to 0 and not to a negative
        // value.
        health = 0;
        setBar(healthSlider, 0, maxHealth);
        setText(healthText, "0/" + wholeText(maxHealth));
    } else {
        health = maxHealth;
        setBar(healthSlider, maxHealth, maxHealth);
        setText(healthText, wholeText(health) + "/" + wholeText(maxHealth));
    }
    if (eng::Slider* back = healthSliderBack.get()) {
        back->maxValue = maxHealth;
        if (back->value > health)
            healthSliderBackRes = true;
        else
            back->value = health;
    }
}

// --- buffs ---------------------------------------------------------------------------------

void HeroStats::moveParticlesToPoints() {
    for (int i = 1; i <= kStaminaParticles; ++i) {
        eng::ParticleSystem* p = staminaParticle(i);
        eng::Object* at = staminaParticlePos(i);
        // A particle system without a point, or a point without a system, is skipped and the rest
        // still move.
        if (p && at) p->object().setPosition(at->position());
    }
}

void HeroStats::setParticleColour(const eng::Color& c) {
    for (int i = 1; i <= kStaminaParticles; ++i)
        if (eng::ParticleSystem* p = staminaParticle(i)) p->startColor = c;
}

void HeroStats::STAMINA_BUFF() {
    stmBuffTimer = 0;
    stmBuff = true;
    // Assigned, not added, so a second buff during the first restarts the time without stacking
    // the maximum.
    maxStamina = kBuffMaxStamina;
    // Stamina is not refilled. Passing true restarts the restore wait, after which regeneration
    // climbs toward the higher maximum.
    staminaChange(0, true, 0);
    moveParticlesToPoints();
    setParticleColour(buffColor);
}

void HeroStats::BALANCE_BUFF() {
    show(balanceBuff_R, true);
    show(balanceBuff_L, true);
    // Using the buff again while it runs gives the full duration from now.
    balanceBuffTimer = 0;
    balanceBuff = true;
}

// --- items ---------------------------------------------------------------------------------

void HeroStats::drawSlotText(int slot) {
    const eng::CRef<eng::Text>* texts[kSlots] = {&item_1_NumberText, &item_2_NumberText,
                                                 &item_3_NumberText};
    // slot must lie within 1 to kSlots, since it indexes the text array directly.
    setText(*texts[slot - 1],
            std::to_string(itemNumber(slot)) + "/" + std::to_string(itemMaxNumber(slot)));
}

void HeroStats::ITEMS_NUMBER_UPD() {
    for (int slot = 1; slot <= kSlots; ++slot) drawSlotText(slot);
}

void HeroStats::loadItems() {
    const eng::CRef<eng::Text>* texts[kSlots] = {&item_1_NumberText, &item_2_NumberText,
                                                 &item_3_NumberText};
    const eng::ObjectRef* icons[kSlots] = {&item_1_CanvasIcon, &item_2_CanvasIcon,
                                           &item_3_CanvasIcon};
    for (int slot = 1; slot <= kSlots; ++slot) {
        // Every load refills the slots: the charges left are not stored, so itemMaxNumber must be
        // final before this runs.
        itemNumber(slot) = itemMaxNumber(slot);
        drawSlotText(slot);
        const bool filled = itemType(slot) != 0;
        if (eng::Object* icon = icons[slot - 1]->get()) {
            if (auto* img = icon->get<eng::Image>()) {
                // An empty slot hides both icon and text, though its text has already been
                // written.
                img->setEnabled(filled);
                img->sprite = itemIcon(itemType(slot));
            }
        }
        if (eng::Text* t = texts[slot - 1]->get()) t->setEnabled(filled);
    }
}

// Opens the slot choice and rebuilds its icons from the current item types, so a slot changed
// since the last opening shows correctly.
void HeroStats::CHOSE_ITEM_SLOT() {
    show(choseItemSlotObj, true);
    const eng::ObjectRef* icons[kSlots] = {&item_1_ChoseIcon, &item_2_ChoseIcon,
                                           &item_3_ChoseIcon};
    for (int slot = 1; slot <= kSlots; ++slot) {
        eng::Object* icon = icons[slot - 1]->get();
        auto* img = icon ? icon->get<eng::Image>() : nullptr;
        if (!img) continue;
        img->setEnabled(itemType(slot) != 0);
        img->sprite = itemIcon(itemType(slot));
    }
}

// --- gold, loading and saving --------------------------------------------------------------

void HeroStats::goldChange(int gld) {
    // Summed wide and clamped: a price larger than the purse leaves 0, never a debt.
    gold = static_cast<int>(
        std::clamp(static_cast<long long>(gold) + gld, 0LL, static_cast<long long>(kMaxGold)));
    // The new sum lives in memory until saveStats writes it.
    setText(goldText, std::to_string(gold));
}

// Order matters: item types and maxima are read first, then the easy bonus is added, and loadItems
// fills and draws the slots from the result.
void HeroStats::loadStats() {
    eng::SettingsStore* s = store();
    gold = readClamped(s, keys::kGold, 0, kMaxGold);
    stars = readClamped(s, keys::kStars, 0, kMaxStars);
    setText(goldText, std::to_string(gold));
    setText(starsText, std::to_string(stars) + "/" + std::to_string(maxStars));

    for (int slot = 1; slot <= kSlots; ++slot) {
        int type = s ? s->getInt(keys::kItem[slot - 1]) : 0;
        // Not clamped like the numbers, because the nearest bound would turn a damaged value into
        // a real item.
        itemType(slot) = type >= 0 && type <= kItemKinds ? type : 0;  // unknown kinds: empty
        // The bound applies before the easy bonus, so a maximum at the limit ends one above it.
        // saveStats does not write the maxima, so a stored 3 loads as 4 each time and does not
        // grow.
        itemMaxNumber(slot) = readClamped(s, keys::kItemMax[slot - 1], 0, kMaxItemCharges);
    }
    // Easy difficulty (also an absent key): one more use per slot, in memory only.
    if (!s || s->getInt(keys::kDifficulty) == 0)
        for (int slot = 1; slot <= kSlots; ++slot) ++itemMaxNumber(slot);

    loadItems();
    if (s) s->save();
}

void HeroStats::saveStats() {
    eng::SettingsStore* s = store();
    if (!s) return;
    s->setInt(keys::kGold, gold);
    // Without an equipped weapon the previously stored ID stays in place.
    if (const WeaponScript* ws = weapon()) s->setInt(keys::kWeapon, ws->WeaponID);
    s->setInt(keys::kItem[0], Item_1);
    s->setInt(keys::kItem[1], Item_2);
    s->setInt(keys::kItem[2], Item_3);
    // Outside the hub the stored position is left untouched. HeroController::start reads this pair
    // back and bounds x by the hub's walls through hubX.
    if (inHub()) {
        s->setInt(keys::kLoadPosType, keys::kLoadAtHubX);
        s->setFloat(keys::kLoadPosX, object().position().x);
    }
    s->save();
}

void HeroStats::BUY_TEXTS_UPD() {
    if (!inHub()) return;
    std::vector<BuyStand*> stands;
    for (const eng::ObjectRef& ref : buyTexts) {
        eng::Object* o = ref.get();
        if (!o) continue;
        // One vector serves all the objects and is emptied for each; an object may carry several
        // stands.
        stands.clear();
        o->getAll(stands);
        for (BuyStand* b : stands) b->checkNotEquip();
    }
}

}  // namespace game
