#pragma once
// Where content wrote something, kept after the load to point a later error at its line.
//
// Only the line number is kept. A parsed node shares its whole file's tree: one kept in a
// definition that lives as long as the world would hold every node of that file in memory, long
// after the objects were built from it.
#include <yaml-cpp/yaml.h>

namespace eng {

struct ContentLine {
    int line = 0;  // 1-based; 0 where the node had no place in a file

    ContentLine() = default;
    ContentLine(const YAML::Node& n)  // NOLINT: stands in for the node it was read from
        : line(n.IsDefined() && !n.Mark().is_null() ? n.Mark().line + 1 : 0) {}
};

}  // namespace eng
