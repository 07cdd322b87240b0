/*
 * Parses SVG numbers, points and transform lists by moving a shared position through the text, and
 * composes the transforms into one Affine. The small readers advance that position and report
 * failure, which the public parsers turn into nullopt instead of a partial result.
 */
#include "svg_transform.hpp"

#include <charconv>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace tools {

// Matrix product this * m, with the implied bottom row 0 0 1. The order matters: swapping the
// operands changes the translation whenever either side scales, rotates or skews.
Affine Affine::then(const Affine& m) const {
    return Affine{a * m.a + c * m.b, b * m.a + d * m.b,     a * m.c + c * m.d,
                  b * m.c + d * m.d, a * m.e + c * m.f + e, b * m.e + d * m.f + f};
}

// x and y are taken by value, so a caller may pass the same variables as input and output.
void Affine::apply(double x, double y, double& outX, double& outY) const {
    outX = a * x + c * y + e;
    outY = b * x + d * y + f;
}

namespace {

bool isSeparator(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == ',';
}

void skipSeparators(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && isSeparator(text[pos])) ++pos;
}

// Skips no leading blanks and stops at the first character that cannot extend the number, so
// "10-5" reads as 10 and then -5 with no separator between. On failure pos may already be past a
// '+'; callers give up at that point.
bool readNumber(std::string_view text, std::size_t& pos, double& out) {
    // from_chars rejects a leading '+', which SVG allows.
    if (pos < text.size() && text[pos] == '+') ++pos;
    const char* begin = text.data() + pos;
    const auto [end, err] = std::from_chars(begin, text.data() + text.size(), out);
    if (err != std::errc()) return false;
    pos += static_cast<std::size_t>(end - begin);
    return true;
}

double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

}  // namespace

std::optional<double> parseNumber(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    double value = 0;
    if (!readNumber(text, pos, value)) return std::nullopt;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    // from_chars also accepts spellings such as "inf" and "nan", which the finite test turns away.
    if (pos != text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Separators are optional where the sign already splits the numbers: "3-4" is the point (3, -4).
// Anything left after the second number fails the parse.
std::optional<std::pair<double, double>> parsePoint(std::string_view text) {
    std::size_t pos = 0;
    double x = 0, y = 0;
    skipSeparators(text, pos);
    if (!readNumber(text, pos, x)) return std::nullopt;
    skipSeparators(text, pos);
    if (!readNumber(text, pos, y)) return std::nullopt;
    skipSeparators(text, pos);
    if (pos != text.size() || !std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
    return std::pair{x, y};
}

std::optional<Affine> parseTransform(std::string_view text) {
    Affine result;
    std::size_t pos = 0;
    for (;;) {
        skipSeparators(text, pos);
        // The successful exit: reached between steps, never inside parentheses. Text with no steps
        // returns the default Affine, the identity.
        if (pos >= text.size()) return result;
        std::size_t nameEnd = pos;
        while (nameEnd < text.size() && std::isalpha(static_cast<unsigned char>(text[nameEnd])))
            ++nameEnd;
        const std::string_view name = text.substr(pos, nameEnd - pos);
        pos = nameEnd;
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
        if (pos >= text.size() || text[pos] != '(') return std::nullopt;
        ++pos;
        std::vector<double> args;
        for (;;) {
            skipSeparators(text, pos);
            if (pos < text.size() && text[pos] == ')') {
                ++pos;
                break;
            }
            double value = 0;
            // An unclosed parenthesis ends here too, since no number can be read at the end of the
            // text. A seventh argument is refused because no transform takes more than six.
            if (!readNumber(text, pos, value) || args.size() >= 6) return std::nullopt;
            args.push_back(value);
        }
        const std::size_t n = args.size();
        // Starts as the identity, so the branches below set just the fields they change.
        Affine step;
        if (name == "matrix" && n == 6) {
            step = Affine{args[0], args[1], args[2], args[3], args[4], args[5]};
        } else if (name == "translate" && (n == 1 || n == 2)) {
            step.e = args[0];
            step.f = n == 2 ? args[1] : 0.0;
        } else if (name == "scale" && (n == 1 || n == 2)) {
            step.a = args[0];
            // A single factor scales both axes, whereas a single translate argument leaves y
            // unmoved.
            step.d = n == 2 ? args[1] : args[0];
        } else if (name == "rotate" && (n == 1 || n == 3)) {
            const double r = radians(args[0]);
            // Fields run down the columns, a b then c d. rotate(90) takes (1, 0) to (0, 1), which
            // is clockwise on screen because y points down.
            Affine rot{std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
            if (n == 3) {
                // rotate(a, cx, cy) = translate(cx, cy) rotate(a) translate(-cx, -cy)
                step = Affine{1, 0, 0, 1, args[1], args[2]}.then(rot).then(
                    Affine{1, 0, 0, 1, -args[1], -args[2]});
            } else {
                step = rot;
            }
        } else if (name == "skewX" && n == 1) {
            // skewX(45) sets c to 1, so (0, 10) moves to (10, 10).
            step.c = std::tan(radians(args[0]));
        } else if (name == "skewY" && n == 1) {
            step.b = std::tan(radians(args[0]));
        } else {
            return std::nullopt;
        }
        // Multiplying on the right makes the last listed step act on points first: "translate(10)
        // scale(2)" takes x = 3 to 2 * 3 + 10 = 16, not to 26.
        result = result.then(step);
    }
}

}  // namespace tools
