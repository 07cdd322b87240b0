#pragma once
// The hub's priced goods as its scene file sells them: each stand's store key and its price
// (free stands left out), for tests that check the gold spent against what was bought.
#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace eng::test {

inline std::map<std::string, int> hubPrices(const std::filesystem::path& hubScene) {
    std::map<std::string, int> out;
    std::function<void(const YAML::Node&)> walk = [&](const YAML::Node& n) {
        if (n.IsMap()) {
            for (const char* kind : {"WeaponBuy", "ItemBuy"})
                if (const YAML::Node s = n[kind]; s && s.IsMap() && s["price"].as<int>(0) > 0)
                    out[s[kind[0] == 'W' ? "weaponKey" : "itemKey"].as<std::string>()] = s["price"].as<int>();
            for (auto it = n.begin(); it != n.end(); ++it) walk(it->second);
        } else if (n.IsSequence()) {
            for (const YAML::Node& e : n) walk(e);
        }
    };
    walk(YAML::LoadFile(hubScene.string()));
    return out;
}

}  // namespace eng::test
