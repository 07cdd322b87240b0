#include "check.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <vector>

#include "app/session.h"
#include "engine/animation/animator.h"
#include "engine/content/content_error.h"
#include "engine/ui/widgets.h"
#include "flow/level_script.h"
#include "flow/levels.h"
#include "flow/menu/labels.h"
#include "platform/video/fonts.h"
#include "platform/video/image_cache.h"
#include "scene_pages.h"

namespace playtest {

namespace {

// Handlers meant for buttons and code rather than clips: no clip calling them is no fault.
struct AllowedHandler {
    const char* type;
    const char* handler;
    const char* reason;
};
constexpr AllowedHandler kNotForClips[] = {
    {"FocusScope", "OPEN", "panels open from buttons and from the game's code"},
    {"FocusScope", "CLOSE", "panels close from their buttons and their cancel calls"},
    {"FocusScope", "TOGGLE", "the pause button toggles its panel"},
    // Events of the shared relays and the boss skeleton that the fights to come call from their
    // clips; the training ground's turret and mirror image use none of them.
    {"playSoundEvent", "playEvent_2", "spawned boss objects' clips"},
    {"playSoundEvent", "playEvent_3", "spawned boss objects' clips"},
    {"playSoundEvent", "playEvent_4", "spawned boss objects' clips"},
    {"playSoundEvent", "playEvent_5", "spawned boss objects' clips"},
    {"playSoundEvent", "ShakeEvent", "spawned boss objects' clips"},
    {"playSoundEvent", "InstMissile", "spawned boss objects' clips"},
    {"playSoundEvent", "InstMissileNoSound", "spawned boss objects' clips"},
    {"playSoundEvent", "AmmitUltBall", "one fight's ultimate"},
    {"playSoundEvent", "ObjRot", "spawned boss objects' clips"},
    {"LookAtMissile", "LOOK_AT", "aimed missiles of the fights"},
    {"BossController", "START_CAM_END", "the intro pan of bosses (the mirror image has none)"},
    {"BossController", "DEAD_VICTORY", "the death clip of bosses that award stars"},
    {"BossController", "DEAD_END", "the death clip of bosses that award stars"},
    // The hero's clips need these three only as fallbacks: every action start sets the lock,
    // every landing sets "JumpType" 0 and every window stores presses through DELAY_READY.
    {"HeroController", "LOCKANIM", "each action start sets the lock itself"},
    {"HeroController", "JumpType_0", "the landing and end handlers set it themselves"},
    {"HeroController", "DELAY_ACTION", "presses are stored through DELAY_READY windows"},
};

// Window sizes a text must fit at: 4:3 (the narrowest the game supports), 16:9, 21:9.
constexpr struct { float w, h; const char* name; } kAspects[] = {
    {1440, 1080, "4:3"}, {1920, 1080, "16:9"}, {2520, 1080, "21:9"}};

// "Hud/Panel/Title": the object's names from its root, without the hidden template root.
std::string pathOf(const eng::Object& o, const eng::Object* templateRoot) {
    std::string p = o.name();
    for (const eng::Object* up = o.parent(); up && up != templateRoot; up = up->parent())
        p = up->name() + "/" + p;
    return p;
}

// Line breaks shown as \n, so each finding stays on one line.
std::string oneLine(const std::string& s) {
    std::string out;
    for (char c : s) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out;
}

class Inspector {
public:
    Inspector(CheckReport& rep, const eng::TextMetrics& metrics) : rep_(rep), metrics_(metrics) {}

    // Looks over an object and everything below it as loaded from `file`.
    void inspect(const std::string& file, const eng::Object& o, const eng::Object* templateRoot) {
        if (const auto* text = o.get<eng::Text>()) checkText(file, *text, pathOf(o, templateRoot));
        placeForTouch(o, templateRoot);
        if (const auto* anim = o.get<eng::Animator>())
            if (const eng::AnimatorDef* def = anim->definition())
                for (const auto& clip : def->clips)
                    for (const auto& e : clip.events) called_.insert(e.name);
        for (const eng::Object* c : o.children()) inspect(file, *c, templateRoot);
    }

    // Handlers bound for content that no clip anywhere calls: a typo'd or forgotten event.
    void checkHandlers(const eng::TypeRegistry& types) {
        for (const auto& t : types.all()) {
            for (const eng::HandlerInfo& h : t->handlers) {
                if (!h.animationEvent || called_.count(h.name) || allowed(t->name, h.name)) continue;
                rep_.errors.push_back("handler " + t->name + "." + h.name +
                                      " is bound but no clip in the content calls it");
            }
        }
    }

    // The touch buttons against the texts of the file just inspected: with touch controls on,
    // no button may lie over a text or under it, in any language, at any of the three aspects.
    // A text that shows only with a modal panel is left out (the touch controls go while one is
    // open), and so are world canvases, whose labels move with the view.
    void endFile(const std::string& file) {
        std::map<std::string, std::string> findings;  // "text|button|lang" -> the aspects
        std::map<std::string, std::string> words;
        for (const auto& a : kAspects) {
            std::vector<std::pair<const Placed*, eng::UiBox>> buttons;
            for (const Placed& b : touch_) {
                eng::UiBox box;
                eng::layoutBoxOf(*b.obj, a.w, a.h, box);
                buttons.emplace_back(&b, box);
            }
            for (const Placed& t : texts_) {
                const auto* text = t.obj->get<eng::Text>();
                const auto* tt = t.obj->get<game::TranslateText>();
                eng::UiBox box;
                eng::layoutBoxOf(*t.obj, a.w, a.h, box);
                const eng::Canvas* canvas = t.obj->getInParent<eng::Canvas>();
                const float scale = canvas ? canvas->scale(a.h) : a.h / 1080.0f;
                for (int lang = 0; lang < eng::kLanguageCount; ++lang) {
                    if (lang > 0 && !tt) break;
                    const std::string& w = tt ? tt->wordsFor(lang, text->text) : text->text;
                    if (w.empty()) continue;
                    const eng::UiBox ink = inkOf(*text, w, box, scale);
                    for (const auto& [b, bbox] : buttons) {
                        if (!overlaps(ink, bbox)) continue;
                        const std::string k = t.path + "|" + b->path + "|" + eng::kLanguageCodes[lang];
                        std::string& at = findings[k];
                        if (at.find(a.name) == std::string::npos) at += at.empty() ? a.name : std::string(", ") + a.name;
                        words[k] = w;
                    }
                }
            }
        }
        for (const auto& [k, at] : findings) {
            const size_t bar = k.find('|'), bar2 = k.rfind('|');
            rep_.errors.push_back(file + ": " + k.substr(0, bar) + ": text in " + k.substr(bar2 + 1) +
                                  " lies under the touch button " + k.substr(bar + 1, bar2 - bar - 1) +
                                  " at " + at + ": \"" + oneLine(words[k]) + "\"");
        }
        touch_.clear();
        texts_.clear();
    }

private:
    struct Placed {
        const eng::Object* obj;
        std::string path;
    };

    static bool modalScope(const eng::Object& o) {
        const auto* s = o.get<eng::FocusScope>();
        return s && s->modal;
    }

    void placeForTouch(const eng::Object& o, const eng::Object* templateRoot) {
        const eng::Object* outer = nullptr;
        bool touchOnly = false, withModal = false;
        for (const eng::Object* up = &o; up; up = up->parent()) {
            if (up->get<eng::Canvas>()) outer = up;
            touchOnly |= up->get<eng::TouchOnly>() != nullptr;
            // A panel that is a modal scope, or holds one that opens with it (the end of a
            // fight: its box beside its buttons' scope).
            withModal |= modalScope(*up);
            for (const eng::Object* c : up->children()) withModal |= c->activeSelf() && modalScope(*c);
        }
        if (!outer || outer->get<eng::Canvas>()->world) return;
        if (touchOnly && o.get<eng::Button>()) touch_.push_back({&o, pathOf(o, templateRoot)});
        else if (!touchOnly && !withModal && o.get<eng::Text>()) texts_.push_back({&o, pathOf(o, templateRoot)});
    }

    // The box the words take inside the text's box, as the interface sets them, reference px.
    eng::UiBox inkOf(const eng::Text& t, const std::string& w, const eng::UiBox& box, float scale) const {
        const float size = t.fittedSize(metrics_, w, box.size(), scale);
        const eng::Vec2 need = metrics_.measure(w, size * scale, t.wrap ? box.size().x * scale : 0, t.bold) / scale;
        eng::UiBox ink;
        ink.min.x = t.align == eng::TextAlign::Left    ? box.min.x
                    : t.align == eng::TextAlign::Right ? box.max.x - need.x
                                                       : box.center().x - need.x / 2;
        ink.min.y = t.valign == eng::VAlign::Top      ? box.min.y
                    : t.valign == eng::VAlign::Bottom ? box.max.y - need.y
                                                      : box.center().y - need.y / 2;
        ink.max = ink.min + need;
        return ink;
    }

    static bool overlaps(const eng::UiBox& a, const eng::UiBox& b) {
        constexpr float kTouching = 1;  // reference px: boxes that only meet do not count
        return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > kTouching &&
               std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > kTouching;
    }

    static bool allowed(const std::string& type, const std::string& handler) {
        for (const AllowedHandler& a : kNotForClips)
            if (type == a.type && handler == a.handler) return true;
        return false;
    }

    void checkText(const std::string& file, const eng::Text& t, const std::string& path) {
        // Each text is checked once, though a template's objects show up in every scene.
        if (!seen_.insert(file + "|" + path).second) return;
        const std::string where = file + ": " + path + ": ";
        const auto* tt = t.object().get<game::TranslateText>();
        const bool hasEn = tt && !tt->englishText.empty();
        const bool hasTr = tt && !tt->TurkishText.empty();
        if (t.text.empty() && !hasEn && !hasTr) return;  // filled in by code
        // Numbers, times and counts ("660/1000", "01 : 24") read the same in every language.
        const bool hasLetters = std::any_of(t.text.begin(), t.text.end(), [](char c) {
            return std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
        });
        const bool needsTranslation = hasLetters || tt;
        if (t.text.empty()) rep_.errors.push_back(where + "text lacks its Russian (text:)");
        if (needsTranslation && !hasEn) rep_.errors.push_back(where + "text lacks its englishText");
        if (needsTranslation && !hasTr) rep_.errors.push_back(where + "text lacks its TurkishText");
        for (int lang = 0; lang < eng::kLanguageCount; ++lang) {
            if (lang > 0 && !tt) break;  // without a TranslateText it reads alike in every language
            const std::string& words = tt ? tt->wordsFor(lang, t.text) : t.text;
            std::string aspects;
            for (const auto& a : kAspects)
                if (!t.fitsWindow(metrics_, words, a.w, a.h))
                    aspects += aspects.empty() ? a.name : std::string(", ") + a.name;
            if (!aspects.empty())
                rep_.errors.push_back(where + "text in " + eng::kLanguageCodes[lang] +
                                      " overflows its box at " + aspects + ": \"" + oneLine(words) +
                                      "\"");
        }
    }

    CheckReport& rep_;
    const eng::TextMetrics& metrics_;
    std::set<std::string> called_;
    std::set<std::string> seen_;
    std::vector<Placed> touch_, texts_;
};

}  // namespace

namespace {

// Each atlas page opened and read to its end: a page that is missing or cut short would leave
// the scenes drawn from it without their art.
void checkPages(const eng::Assets& assets, CheckReport& rep) {
    for (const eng::AtlasPage& page : assets.pages()) {
        std::string err;
        if (plat::ImageCache::readable(page.file, &err)) continue;
        rep.errors.push_back(page.index.string() + ":" + std::to_string(page.line) + ": atlas page " +
                             page.file.filename().string() + ": " + err);
    }
}

// The levels table against the scene table: each level's scene is a scene of the table, and a
// built scene whose LevelScript names a level of the table is the scene the table gives it.
// `levelsIn` holds the levelNames of each built scene's LevelScripts.
void checkLevels(eng::ContentLibrary& lib, const std::map<int, std::set<std::string>>& levelsIn,
                 CheckReport& rep) {
    static constexpr const char* kTable = "flow/levels";
    if (!lib.exists(kTable)) return;
    const eng::ContentFile& f = lib.file(kTable);
    const game::LevelTable table = game::LevelTable::parse(f.root, f.path.string());
    const std::string file = f.path.string();
    auto at = [&](const game::LevelInfo& L) { return file + ":" + std::to_string(L.line) + ": "; };
    for (const game::LevelInfo& L : table.all()) {
        if (L.scene >= lib.sceneCount()) {
            rep.errors.push_back(at(L) + "level '" + L.levelName + "' is scene " + std::to_string(L.scene) +
                                 ", past the end of scenes.yaml (its last is " +
                                 std::to_string(lib.sceneCount() - 1) + ")");
            continue;
        }
        auto in = levelsIn.find(L.scene);
        if (in == levelsIn.end() || in->second.empty() || in->second.count(L.levelName)) continue;
        rep.errors.push_back(at(L) + "level '" + L.levelName + "' is scene " + std::to_string(L.scene) +
                             ", but that scene (" + lib.scenePath(L.scene) + ") is the level '" +
                             *in->second.begin() + "'");
    }
    for (const auto& [scene, names] : levelsIn)
        for (const std::string& name : names) {
            const game::LevelInfo* L = table.byName(name);
            if (!L || L->scene == scene) continue;
            rep.errors.push_back(at(*L) + "level '" + name + "' is scene " + std::to_string(L->scene) +
                                 ", but scenes.yaml builds it as scene " + std::to_string(scene) + " (" +
                                 lib.scenePath(scene) + ")");
        }
}

void levelNamesBelow(const eng::Object& o, std::set<std::string>& out) {
    if (const auto* ls = o.get<game::LevelScript>())
        if (!ls->levelName.empty()) out.insert(ls->levelName);
    for (const eng::Object* c : o.children()) levelNamesBelow(*c, out);
}

}  // namespace

CheckReport checkContent(const std::filesystem::path& root) {
    CheckReport rep;
    plat::FontSet fonts;
    if (!fonts.font(eng::kMinTextSize, false) || !fonts.font(eng::kMinTextSize, true)) {
        rep.errors.push_back("fonts: " + fonts.error() + " (text cannot be measured)");
        return rep;
    }
    plat::TtfTextMetrics metrics(fonts);
    Inspector inspector(rep, metrics);

    app::Session session({{root}, 1, nullptr, nullptr});
    auto& lib = session.library();
    lib.assets().readAll();  // every atlas index, whether a scene draws from it or not
    checkPages(lib.assets(), rep);
    // The scene table's files by build index; each is loaded as a scene, whatever it holds.
    std::map<std::string, std::vector<int>> listed;
    bool tableRead = false;
    try {
        for (int i = 0; i < lib.sceneCount(); ++i)
            if (lib.sceneBuilt(i)) listed[lib.scenePath(i)].push_back(i);
        tableRead = true;
    } catch (const std::exception& e) {
        rep.errors.push_back(e.what());
    }
    std::map<int, std::set<std::string>> levelsIn;
    for (const std::string& logical : lib.allFiles()) {
        if (logical == "scenes") continue;
        try {
            const auto& f = lib.file(logical);
            const auto sceneOf = listed.find(logical);
            if (f.root["objects"] || sceneOf != listed.end()) {
                session.loadScene(logical);
                ++rep.scenes;
                eng::World& w = session.world();
                std::set<std::string> levels;
                for (const eng::Object* o : w.roots()) {
                    inspector.inspect(logical, *o, &w.templateRoot());
                    levelNamesBelow(*o, levels);
                }
                inspector.endFile(logical);
                if (sceneOf != listed.end())
                    for (int i : sceneOf->second) levelsIn[i] = levels;
            } else if (f.root.IsMap() && (f.root["name"] || f.root["extends"])) {
                session.loadScene("scenes/empty");
                const eng::Object& t = session.loader().templateObject(logical);
                ++rep.templates;
                inspector.inspect(logical, t, &session.world().templateRoot());
                inspector.endFile(logical);
            } else if (f.root.IsNull()) {
                rep.errors.push_back(f.path.string() + ":1: the file is empty");
            }  // anything else is a data table, checked by whoever reads it
        } catch (const eng::ContentError& e) {
            rep.errors.push_back(e.what());
        } catch (const std::exception& e) {
            rep.errors.push_back(logical + ": " + e.what());
        }
    }
    if (tableRead) {
        try {
            checkLevels(lib, levelsIn, rep);
        } catch (const std::exception& e) {
            rep.errors.push_back(e.what());
        }
    }
    inspector.checkHandlers(session.types());
    try {
        for (std::string& f : borrowedBackdrops(scenePages(session), lib.assets())) rep.errors.push_back(std::move(f));
    } catch (const std::exception&) {
        // a scene that does not load is reported above
    }
    return rep;
}

}  // namespace playtest
