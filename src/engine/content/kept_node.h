#pragma once
// A content node kept for later (to point an error at the line that wrote something).
//
// YAML::Node's own assignment does not re-point the handle: it writes the right-hand node into
// the node already held, which is a node of a content file's tree. Every other reader of that
// file then sees the new value; a definition kept in a vector that is sorted or whose entries
// are replaced would rewrite the file it was read from. A kept node is only ever re-pointed.
#include <yaml-cpp/yaml.h>

#include <memory>

namespace eng {

class KeptNode {
public:
    KeptNode() = default;
    KeptNode(const YAML::Node& n) : n_(n) {}  // NOLINT: stands in for a node
    KeptNode(const KeptNode&) = default;
    KeptNode& operator=(const KeptNode& other) { return *this = other.n_; }
    KeptNode& operator=(const YAML::Node& other) {
        const YAML::Node copy(other);  // `other` may be the node held here
        std::destroy_at(&n_);
        std::construct_at(&n_, copy);
        return *this;
    }

    operator const YAML::Node&() const { return n_; }  // NOLINT: reads as the node
    const YAML::Node& node() const { return n_; }
    bool IsDefined() const { return n_.IsDefined(); }
    YAML::Mark Mark() const { return n_.Mark(); }

private:
    YAML::Node n_;
};

}  // namespace eng
