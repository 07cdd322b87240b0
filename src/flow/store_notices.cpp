#include "flow/store_notices.h"

#include <cstdio>

#include "engine/reflect/type.h"
#include "engine/scene/world.h"
#include "engine/store/settings_store.h"
#include "engine/ui/widgets.h"

namespace game {

StoreNotices::StoreNotices(eng::SettingsStore& store) : store_(store) {
    store_.onSaveFailed([this](const eng::SettingsSaveResult& r) { saveFailed(r); });
}

StoreNotices::~StoreNotices() { store_.onSaveFailed(nullptr); }

void StoreNotices::opened(const eng::SettingsLoadResult& loaded) {
    if (!loaded.damaged) return;
    if (!loaded.keptAside.empty())
        post(StoreNoticeKind::KeptAside, loaded.keptAside.string());
    else
        post(StoreNoticeKind::DamagedInPlace, store_.path().string());  // never saved over
}

void StoreNotices::noDataFolder(std::string why) {
    std::fprintf(stderr, "theomachy: no data folder (%s); progress will not be saved\n",
                 why.c_str());
    post(StoreNoticeKind::NoDataFolder, std::move(why));
}

void StoreNotices::saveFailed(const eng::SettingsSaveResult& result) {
    std::fprintf(stderr, "theomachy: progress not saved: %s\n", result.error.c_str());
    ++failedSaves_;
    // A store left in place at start cannot be saved over: the start-up notice said so.
    const bool toldAtStart = latest_ && latest_->kind == StoreNoticeKind::DamagedInPlace &&
                             failedSaves_ == 1;
    if (failedSaves_ == 1 && !toldAtStart) {
        post(StoreNoticeKind::CannotSave, store_.path().string());
    } else if (!current()) {
        // A burst of failures (the scene's start saves several times) is one notice on screen:
        // a later one shows when none is up, and the log has every one.
        post(StoreNoticeKind::NotSavedAgain, store_.path().string());
    }
}

void StoreNotices::post(StoreNoticeKind kind, std::string where) {
    const int serial = latest_ ? latest_->serial + 1 : 1;
    latest_ = StoreNotice{kind, std::move(where), serial};
    left_ = kind == StoreNoticeKind::NotSavedAgain ? kShortSeconds : kShowSeconds;
}

// --- the banner ----------------------------------------------------------------------------

namespace {
void showText(const eng::CRef<eng::Text>& t, bool on) {
    if (eng::Text* text = t.get()) text->object().setActive(on);
}
}  // namespace

void StoreNoticeBanner::start() {
    hide();
    update();  // a notice still up from start-up or the scene before shows from the first frame
}

void StoreNoticeBanner::update() {
    StoreNotices* notices = world().context<StoreNotices>();
    const StoreNotice* n = notices ? notices->current() : nullptr;
    if (!n) {
        if (showing_ != 0) hide();
        return;
    }
    if (n->serial != showing_) show(*n);
    notices->spend(world().time().unscaledDeltaTime);
}

void StoreNoticeBanner::show(const StoreNotice& n) {
    using K = StoreNoticeKind;
    showText(cannotSave, n.kind == K::CannotSave);
    showText(notSavedAgain, n.kind == K::NotSavedAgain);
    showText(keptAside, n.kind == K::KeptAside);
    showText(damagedInPlace, n.kind == K::DamagedInPlace);
    showText(noDataFolder, n.kind == K::NoDataFolder);
    if (eng::Text* w = where.get()) w->setText(n.where);
    if (eng::Object* b = box.get()) b->setActive(true);
    showing_ = n.serial;
}

void StoreNoticeBanner::hide() {
    if (eng::Object* b = box.get()) b->setActive(false);
    showing_ = 0;
}

void bindStoreNotices(eng::TypeRegistry& r) {
    using B = StoreNoticeBanner;
    r.add<B>("StoreNoticeBanner")
        .field("cannotSave", &B::cannotSave)
        .field("notSavedAgain", &B::notSavedAgain)
        .field("keptAside", &B::keptAside)
        .field("damagedInPlace", &B::damagedInPlace)
        .field("noDataFolder", &B::noDataFolder)
        .field("where", &B::where)
        .field("box", &B::box);
}

}  // namespace game
