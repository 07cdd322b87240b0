#pragma once
// A hub built from code in a real world: real physics, the interface pass, every game type
// bound, and a settings store in a scratch folder. The hero is the real controller on a flat
// floor (top at y = 0), in the hub, with a sword and a shield under him; the overlay is the
// real CanvasScript with its not-enough pop-up; the item slot chooser is a focus panel with
// three slot buttons. Stands, portals, signs and the wall are added by the tests where they
// need them; the hero walks in and out of their triggers by being placed.
#include <string>
#include <vector>

#include "combat/utility/movers.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/ui_system.h"
#include "flow/canvas_script.h"
#include "flow/scene_loader.h"
#include "flow/shop/item_buy.h"
#include "flow/shop/weapon_buy.h"
#include "hero/hero_controller.h"
#include "hero/hero_stats.h"
#include "hero/weapon_script.h"
#include "support/world_fixture.h"

namespace game::test {

// Records the scene changes the overlay asks for.
struct RecordingSceneLoader : SceneLoader {
    std::vector<int> asked;
    bool changeScene(int index) override {
        asked.push_back(index);
        return true;
    }
};

struct HubFixture : WorldFixture {
    static constexpr float kHeroHeight = 22;
    static constexpr float kAway = -400;  // an x far from every trigger

    RecordingSceneLoader scenes;
    eng::UiSystem* ui = nullptr;

    eng::Object* hero = nullptr;
    HeroController* hc = nullptr;
    HeroStats* hs = nullptr;
    eng::Rigidbody2D* rb = nullptr;
    eng::Object* canvas = nullptr;
    CanvasScript* overlay = nullptr;
    eng::Object* notGoldTmpl = nullptr;
    eng::Object* sword = nullptr;  // weapon objects under the hero (WeaponScript)
    eng::Object* shield = nullptr;
    eng::Object* chooser = nullptr;
    LinkToObjects* chooserLink = nullptr;
    eng::Object* slotButton[3] = {};

    HubFixture() {
        store().setInt("Difficulty", 1);  // standard: no extra item use per slot
    }
    ~HubFixture() override { world.reset(); }  // before the scene loader it holds

    // The store as a later visit reads it from disk.
    eng::SettingsStore reopened() const { return std::move(reopen().store); }

    // --- the world -----------------------------------------------------------------------
    // Builds the floor, overlay, chooser and hero; the hero stands at x (stored as his hub
    // position, so he does not teleport in). Stands and the rest are added before `begin`.
    void build(float x = kAway) {
        newWorld();
        ui = &world->addService<eng::UiSystem>(*world);
        world->setContext<SceneLoader>(&scenes);
        if (!store().has("LoadPosType")) {
            store().setInt("LoadPosType", 1);
            store().setFloat("LoadPosX", x);
        }

        eng::Object& ground = world->create("Ground");
        ground.setTag("Ground");
        ground.setPosition(eng::Vec3(0, -5, 0));
        ground.add<eng::BoxCollider2D>().size = {4000, 10};

        canvas = &world->create("HUD");
        canvas->add<eng::Canvas>();
        overlay = &canvas->add<CanvasScript>();
        notGoldTmpl = &world->create("NotEnough", &world->templateRoot());
        notGoldTmpl->add<eng::Rect>();
        overlay->notGoldObj = notGoldTmpl;
        eng::Object& goldTextObj = widgetObject("Gold", *canvas);
        eng::Object& starsTextObj = widgetObject("Stars", *canvas);
        buildChooser();

        hero = &world->create("Hero");
        hero->setTag("Hero");
        hero->setPosition(eng::Vec3(x, kHeroHeight / 2, 0));
        rb = &hero->add<eng::Rigidbody2D>();
        hero->add<eng::BoxCollider2D>().size = {8, kHeroHeight};
        hs = &hero->add<HeroStats>();
        hc = &hero->add<HeroController>();
        auto& anim = hero->add<eng::Animator>();
        heroParameters(anim);
        hc->canvas = canvas;
        hc->inHub = true;
        hc->jumpForce = 155;
        hc->SneakLockMagnitude = 180;
        hc->attackStrongJumpVelocity = 200;
        overlay->hero = hero;
        hs->goldText = &goldTextObj.add<eng::Text>();
        hs->starsText = &starsTextObj.add<eng::Text>();
        hs->choseItemSlotObj = chooser;
        eng::Object& centre = world->create("Centre", hero);
        hc->CenterHero = &centre;
        eng::Object& follow = world->create("CamFollow");
        hc->camFollowObject = &follow;
        eng::Object& rig = world->create("CamRig");
        rig.setPosition(eng::Vec3(0, 0, -100));
        hc->camParent = &rig;

        sword = &weapon("Sword", weapon_id::kSword, true);
        shield = &weapon("Shield", weapon_id::kShield, false);
        hs->Weapon = sword;
    }

    // First tick: created hooks have run, this runs every start.
    void begin() {
        // The hero's stats read the store when created; gold set by a test goes in first.
        tick();
    }

    eng::Object& widgetObject(const std::string& name, eng::Object& parent) {
        eng::Object& o = world->create(name, &parent);
        o.add<eng::Rect>().setPosSize({0, 0}, {200, 60});
        return o;
    }

    void buildChooser() {
        chooser = &widgetObject("SlotChooser", *canvas);
        chooser->setActive(false);
        chooser->get<eng::Rect>()->setPosSize({0, 0}, {900, 300});
        auto& scope = chooser->add<eng::FocusScope>();
        chooserLink = &chooser->add<LinkToObjects>();
        chooser->add<ItemSlotChooser>();
        scope.onCancel.push_back(call(chooser, "CANCEL"));
        for (int k = 1; k <= 3; ++k) {
            eng::Object& b = widgetObject("Slot" + std::to_string(k), *chooser);
            b.get<eng::Rect>()->setPosSize({(k - 2) * 260.0f, 0}, {200, 200});
            b.add<eng::Button>().onClick.push_back(call(chooser, "CHOSE_SLOT", k));
            slotButton[k - 1] = &b;
        }
        scope.firstSelected = slotButton[0];
    }

    static eng::UiCall call(eng::Object* target, const char* handler, int arg = -1) {
        eng::UiCall c;
        c.target = target;
        c.handler = handler;
        if (arg >= 0) {
            c.arg.kind = eng::ArgKind::Int;
            c.arg.i = arg;
        }
        return c;
    }

    // A weapon object under the hero with its in-hand model.
    eng::Object& weapon(const std::string& name, int id, bool inHand) {
        eng::Object& w = world->create(name, hero);
        eng::Object& model = world->create(name + "Model", hero);
        model.setActive(inHand);
        auto& ws = w.add<WeaponScript>();
        ws.hero = hero;
        ws.WeaponID = id;
        ws.WeaponInHand_R = &model;
        return w;
    }

    // A trigger box 30 x 40 standing on the floor at x, with a pedestal and its panel.
    eng::Object& triggerAt(const std::string& name, float x) {
        eng::Object& o = world->create(name);
        o.setPosition(eng::Vec3(x, 20, 0));
        auto& box = o.add<eng::BoxCollider2D>();
        box.size = {30, 40};
        box.isTrigger = true;
        return o;
    }
    eng::Object& panel(const std::string& name) {
        eng::Object& p = widgetObject(name + "Panel", *canvas);
        p.setActive(false);
        return p;
    }
    template <class Stand>
    Stand& stand(const std::string& name, float x, int price) {
        eng::Object& o = triggerAt(name, x);
        auto& s = o.add<Stand>();
        s.hero = hero;
        s.InterfaceInCavnas = &panel(name);
        s.price = price;
        s.itemObj = &world->create(name + "Goods", &o);
        s.itemShadow = &world->create(name + "Shadow", &o);
        s.BuyText = &world->create(name + "Buy", s.InterfaceInCavnas.get());
        s.ChooseText = &world->create(name + "Choose", s.InterfaceInCavnas.get());
        s.ChooseText->setActive(false);
        s.goldIcon = &world->create(name + "Coin", s.InterfaceInCavnas.get());
        hs->buyTexts.push_back(&o);
        return s;
    }
    WeaponBuy& weaponStand(const std::string& key, float x, int price, eng::Object* weaponObj,
                           bool isSword = false) {
        auto& s = stand<WeaponBuy>(key, x, price);
        s.weaponKey = key;
        s.WeapScript = weaponObj;
        s.sword = isSword;
        return s;
    }
    ItemBuy& itemStand(const std::string& key, float x, int price, int itemID, int charges) {
        auto& s = stand<ItemBuy>(key, x, price);
        s.itemKey = key;
        s.itemID = itemID;
        s.numberOfItems = charges;
        return s;
    }

    // --- running -------------------------------------------------------------------------
    void press(eng::Key k) {
        frame.press(k);
        tick();
        frame.release(k);
    }
    void padPress(int b) {
        frame.padConnected = true;
        frame.padPress(b);
        tick();
        frame.padRelease(b);
    }
    // Places the hero at x on the floor and lets two physics steps report the contacts.
    void walkTo(float x) {
        hero->setPosition(eng::Vec3(x, kHeroHeight / 2, 0));
        rb->teleport({x, kHeroHeight / 2});
        tick(2);
    }
    int popUps() const {
        int n = 0;
        world->forEachObject([&](eng::Object& o) {
            if (o.name() == "NotEnough" && !o.isTemplate() && !o.destroyed()) ++n;
        });
        return n;
    }
    bool shown(const eng::ObjectRef& o) const { return o && o->activeSelf(); }
};

}  // namespace game::test
