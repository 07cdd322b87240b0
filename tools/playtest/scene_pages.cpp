/*
 * Loads the built scenes one after another and records the atlas pages each names, then compares
 * the records to find sprites that sit on another scene's backdrop page. The gathering pass
 * replaces the session's current scene and leaves the last one loaded. The comparison reads only
 * the records and the asset tables, so it needs no live world.
 */
#include "scene_pages.h"

#include <filesystem>

#include "app/session.h"
#include "engine/render/parallax_layer.h"

namespace playtest {

std::vector<ScenePages> scenePages(app::Session& session) {
    std::vector<ScenePages> out;
    auto& lib = session.library();
    const eng::Assets& assets = lib.assets();
    for (int i = 0; i < lib.sceneCount(); ++i) {
        // A scene that is not built gets no record, so a position in the result can differ from
        // its build index.
        if (!lib.sceneBuilt(i)) continue;
        session.loadScene(i);
        ScenePages sp;
        sp.scene = lib.scenePath(i);
        for (uint32_t id : session.loader().spritesNamed()) {
            const eng::SpriteInfo& s = assets.info(eng::SpriteRef{id});
            sp.used[s.page].insert(s.name);
        }
        // The backdrop comes from the live objects, so this must run before the next loadScene
        // replaces them.
        session.world().forEachObject([&](eng::Object& o) {
            for (const auto& c : o.components())
                if (auto* layer = dynamic_cast<const eng::ParallaxLayer*>(c.get()))
                    if (layer->sprite && layer->sprite.id <= assets.sprites().size())
                        sp.backdrop.insert(assets.info(layer->sprite).page);
        });
        out.push_back(std::move(sp));
    }
    return out;
}

std::vector<std::string> borrowedBackdrops(const std::vector<ScenePages>& scenes, const eng::Assets& assets) {
    std::vector<std::string> findings;
    auto pageName = [&](uint32_t page) {
        if (page >= assets.pages().size()) return "page " + std::to_string(page);
        std::filesystem::path f = assets.pages()[page].file;
        std::error_code ec;
        auto rel = assets.root().empty() ? f : std::filesystem::relative(f, assets.root(), ec);
        return (ec || rel.empty() ? f : rel).string();
    };
    for (const ScenePages& a : scenes) {
        for (const auto& [page, sprites] : a.used) {
            // A page that is also this scene's own backdrop costs it nothing extra, so it is not
            // reported.
            if (a.backdrop.count(page)) continue;
            for (const ScenePages& b : scenes) {
                if (&b == &a || !b.backdrop.count(page)) continue;
                std::string names;
                for (const std::string& n : sprites) names += (names.empty() ? "" : ", ") + n;
                findings.push_back(a.scene + ": " + pageName(page) + " is the backdrop page of " + b.scene +
                                   ", yet it draws " + names +
                                   " from it; a sprite several scenes share belongs on a shared page");
                // The first owner in list order is enough: if B and C both have the page as
                // backdrop, only B is named.
                break;
            }
        }
    }
    return findings;
}

}  // namespace playtest
