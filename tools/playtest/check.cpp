#include "check.h"

#include <set>

#include "app/session.h"
#include "engine/content/content_error.h"

namespace playtest {

CheckReport checkContent(const std::filesystem::path& root) {
    CheckReport rep;
    app::Session session({{root}, 1, nullptr, nullptr});
    auto& lib = session.library();
    std::set<std::string> scenes;
    try {
        for (int i = 0; i < lib.sceneCount(); ++i) scenes.insert(lib.scenePath(i));
    } catch (const std::exception& e) {
        rep.errors.push_back(e.what());
        return rep;
    }
    for (const std::string& logical : lib.allFiles()) {
        if (logical == "scenes") continue;
        try {
            const auto& f = lib.file(logical);
            if (f.root["objects"]) {
                session.loadScene(logical);
                ++rep.scenes;
            } else if (f.root.IsMap() && (f.root["name"] || f.root["extends"])) {
                session.loadScene("scenes/empty");
                session.loader().templateObject(logical);
                ++rep.templates;
            }  // anything else is a data table, checked by whoever reads it
        } catch (const eng::ContentError& e) {
            rep.errors.push_back(e.what());
        } catch (const std::exception& e) {
            rep.errors.push_back(logical + ": " + e.what());
        }
    }
    return rep;
}

}  // namespace playtest
