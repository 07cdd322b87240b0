// The subset of SVG geometry the atlas baker needs on the CPU side: parsing a `transform`
// attribute into an affine matrix and parsing "x,y" pairs, so a part's pivot can be mapped
// from the group's own coordinates into document (root user) units.
#pragma once

#include <optional>
#include <string_view>

namespace tools {

// Affine map  x' = a*x + c*y + e,  y' = b*x + d*y + f  (SVG's matrix(a b c d e f) order).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    Affine then(const Affine& inner) const;  // this * inner: inner applies to points first
    void apply(double x, double y, double& outX, double& outY) const;
};

// Parses an SVG transform list (matrix, translate, scale, rotate with optional centre, skewX,
// skewY). Returns nullopt on a syntax error; an empty string is the identity.
std::optional<Affine> parseTransform(std::string_view text);

// Parses exactly one number (no trailing garbage); locale-independent.
std::optional<double> parseNumber(std::string_view text);

// Parses "x,y" or "x y".
std::optional<std::pair<double, double>> parsePoint(std::string_view text);

}  // namespace tools
