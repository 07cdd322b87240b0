// build/playtest: see and play the game without hands. Commands: check, shot, sheet, fight,
// campaign. Never touches the player's own save.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

#include "check.h"

int main(int argc, char** argv) {
    CLI::App cli{"Theomachy playtest: see and play the game without hands"};
    cli.require_subcommand(1);
    std::string content = THEO_CONTENT_DIR;
    cli.add_option("--content", content, "baked content folder");

    auto* check = cli.add_subcommand("check", "load every scene and template; fail on any fault");

    CLI11_PARSE(cli, argc, argv);

    if (check->parsed()) {
        auto rep = playtest::checkContent(content);
        for (auto& e : rep.errors) std::cerr << e << "\n";
        std::printf("check: %d scenes, %d templates, %zu errors\n", rep.scenes, rep.templates,
                    rep.errors.size());
        return rep.errors.empty() ? 0 : 1;
    }
    return 0;
}
