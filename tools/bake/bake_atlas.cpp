// bake_atlas: turns one SVG parts sheet into packed PNG atlas pages plus a YAML index.
//
//   bake_atlas <input.svg> <output.atlas.yaml>
//
// Pages are written beside the index as <stem>.png, <stem>_1.png, ... where <stem> is the index
// name without ".atlas.yaml". Contract for the input:
//   * every direct <g id="..."> child of <svg> is one sprite named by its id; ids starting with
//     '_' are scratch and skipped; a duplicate id is an error;
//   * the sprite's pivot is the origin of the group's own coordinate system (where its
//     transform puts (0,0)); data-pivot="x,y" overrides it, in those same inner coordinates;
//   * root data-units = game units per SVG unit (default 1), data-px = atlas pixels per game
//     unit (default 8); a group's own data-px overrides the density for that sprite;
//   * every other data-* attribute of a group is copied verbatim into the sprite's `meta` map.
// Each sprite is rendered alone (the rest of the document stays referenceable in <defs>, so
// gradients, filters and <use> keep working), cropped to its ink plus 2 px padding, and stored
// with straight (non-premultiplied) alpha. Output is byte-identical for identical input.

#include "bake_util.hpp"
#include "svg_transform.hpp"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <stb_image_write.h>
#include <stb_rect_pack.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tools {
namespace {

constexpr int kPadding = 2;        // transparent pixels around each sprite's ink (the engine
                                   // knows it as eng::SpriteInfo::kPadding)
constexpr int kMaxPage = 4096;     // page edge limit in pixels
constexpr int kMaxRender = 16384;  // refuse to rasterise anything beyond this edge

struct Sprite {
    std::string name;
    double pxPerUnit = 8;                     // atlas pixels per game unit for this sprite
    bool ownDensity = false;                  // data-px given on the group
    std::map<std::string, std::string> meta;  // data-* without the prefix
    int width = 0, height = 0;                // including padding
    double pivotX = 0, pivotY = 0;            // pixels from the sprite's top-left
    std::vector<std::uint8_t> rgba;           // straight alpha, width*height*4
    int page = 0, x = 0, y = 0;
};

// Where a sprite's ink lies, as rectangles within it (see inkCells).
struct Cell {
    int x = 0, y = 0, w = 0, h = 0;
    bool opaque = false;
};

std::string localName(const pugi::xml_node& node) {
    const std::string name = node.name();
    const auto colon = name.find(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

double positiveAttr(const pugi::xml_node& node, const char* attr, double fallback,
                    const fs::path& file) {
    const pugi::xml_attribute a = node.attribute(attr);
    if (!a) return fallback;
    const auto value = parseNumber(a.value());
    if (!value || *value <= 0) {
        throw BakeError(file, std::string(attr) + "=\"" + a.value() + "\" on <" + node.name() +
                                  (node.attribute("id")
                                       ? std::string(" id=\"") + node.attribute("id").value() + "\""
                                       : std::string()) +
                                  "> must be a positive number");
    }
    return *value;
}

int lineOf(const std::string& text, std::ptrdiff_t offset) {
    const auto end = text.begin() + std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(text));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

// One rasterisation of a standalone document; returns premultiplied ARGB32 pixels.
struct Raster {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;
};

class SvgRenderer {
public:
    SvgRenderer(const fs::path& file, const std::string& xml) : file_(file) {
        GError* error = nullptr;
        handle_ = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(xml.data()),
                                            static_cast<gsize>(xml.size()), &error);
        if (handle_ == nullptr) fail("cannot load SVG", error);
        rsvg_handle_set_dpi(handle_, 96.0);
    }
    ~SvgRenderer() {
        if (handle_ != nullptr) g_object_unref(handle_);
    }
    SvgRenderer(const SvgRenderer&) = delete;
    SvgRenderer& operator=(const SvgRenderer&) = delete;

    // Ink rectangle of element `id` in viewport pixels; false if it draws nothing.
    bool inkBounds(const std::string& id, int vw, int vh, RsvgRectangle& ink) {
        const RsvgRectangle viewport{0, 0, static_cast<double>(vw), static_cast<double>(vh)};
        RsvgRectangle logical{};
        GError* error = nullptr;
        const std::string ref = "#" + id;
        if (!rsvg_handle_get_geometry_for_layer(handle_, ref.c_str(), &viewport, &ink, &logical,
                                                &error)) {
            fail("cannot measure sprite '" + id + "'", error);
        }
        return ink.width > 0 && ink.height > 0;
    }

    Raster render(int width, int height) {
        Raster out;
        out.width = width;
        out.height = height;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface);
            throw BakeError(file_, "cannot allocate " + std::to_string(width) + "x" +
                                       std::to_string(height) + " render surface");
        }
        cairo_t* cr = cairo_create(surface);
        const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
        GError* error = nullptr;
        const gboolean ok = rsvg_handle_render_document(handle_, cr, &viewport, &error);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        if (!ok) {
            cairo_surface_destroy(surface);
            fail("render failed", error);
        }
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        out.argb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (int row = 0; row < height; ++row) {
            std::memcpy(&out.argb[static_cast<std::size_t>(row) * static_cast<std::size_t>(width)],
                        data + static_cast<std::ptrdiff_t>(row) * stride,
                        static_cast<std::size_t>(width) * 4);
        }
        cairo_surface_destroy(surface);
        return out;
    }

private:
    [[noreturn]] void fail(const std::string& what, GError* error) {
        std::string message = what;
        if (error != nullptr) {
            message += std::string(": ") + error->message;
            g_error_free(error);
        }
        throw BakeError(file_, message);
    }

    fs::path file_;
    RsvgHandle* handle_ = nullptr;
};

// Builds the document that shows only `target`: every other root child moves into <defs>, so
// it is hidden but gradients, filters, symbols and cross-references still resolve. The target
// is wrapped in a transform mapping root user units to pixels.
std::string isolate(const pugi::xml_node& root, const pugi::xml_node& target, double scale,
                    int offsetX, int offsetY, int width, int height) {
    pugi::xml_document doc;
    pugi::xml_node svg = doc.append_child(root.name());
    for (const pugi::xml_attribute& a : root.attributes()) {
        const std::string name = a.name();
        if (name == "width" || name == "height" || name == "viewBox" || name == "x" ||
            name == "y" || name == "preserveAspectRatio" || name == "transform") {
            continue;
        }
        svg.append_copy(a);
    }
    if (!svg.attribute("xmlns")) svg.append_attribute("xmlns") = "http://www.w3.org/2000/svg";
    svg.append_attribute("width") = std::to_string(width).c_str();
    svg.append_attribute("height") = std::to_string(height).c_str();
    pugi::xml_node defs = svg.append_child("defs");
    for (const pugi::xml_node& child : root.children()) {
        if (child.type() != pugi::node_element || child == target) continue;
        defs.append_copy(child);
    }
    pugi::xml_node wrapper = svg.append_child("g");
    const std::string transform = "translate(" + std::to_string(offsetX) + "," +
                                  std::to_string(offsetY) + ") scale(" + formatNumber(scale) + ")";
    wrapper.append_attribute("transform") = transform.c_str();
    wrapper.append_copy(target);
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

std::uint8_t alphaOf(std::uint32_t argb) {
    return static_cast<std::uint8_t>(argb >> 24);
}

// Converts a premultiplied crop to straight RGBA, then bleeds edge colours into fully
// transparent neighbours so bilinear sampling does not pull in black fringes.
std::vector<std::uint8_t> toStraightRgba(const Raster& r, int x0, int y0, int w, int h) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int sx = x0 + x, sy = y0 + y;
            if (sx < 0 || sy < 0 || sx >= r.width || sy >= r.height) continue;
            const std::uint32_t p =
                r.argb[static_cast<std::size_t>(sy) * static_cast<std::size_t>(r.width) +
                       static_cast<std::size_t>(sx)];
            const unsigned a = p >> 24;
            if (a == 0) continue;
            auto unmul = [a](unsigned c) {
                return static_cast<std::uint8_t>(std::min(255u, (c * 255u + a / 2) / a));
            };
            std::uint8_t* o = &out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                    static_cast<std::size_t>(x)) *
                                   4];
            o[0] = unmul((p >> 16) & 0xff);
            o[1] = unmul((p >> 8) & 0xff);
            o[2] = unmul(p & 0xff);
            o[3] = static_cast<std::uint8_t>(a);
        }
    }
    // Bleed: each pass gives transparent pixels the mean colour of coloured neighbours. Two
    // passes cover the padding; alpha stays zero.
    std::vector<std::uint8_t> coloured(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (std::size_t i = 0; i < coloured.size(); ++i) coloured[i] = out[i * 4 + 3] != 0;
    for (int pass = 0; pass < kPadding; ++pass) {
        std::vector<std::uint8_t> next = coloured;
        std::vector<std::uint8_t> result = out;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                      static_cast<std::size_t>(x);
                if (coloured[i]) continue;
                unsigned sum[3] = {0, 0, 0}, count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const std::size_t j =
                            static_cast<std::size_t>(ny) * static_cast<std::size_t>(w) +
                            static_cast<std::size_t>(nx);
                        if (!coloured[j]) continue;
                        for (int c = 0; c < 3; ++c)
                            sum[c] += out[j * 4 + static_cast<std::size_t>(c)];
                        ++count;
                    }
                }
                if (count == 0) continue;
                for (int c = 0; c < 3; ++c)
                    result[i * 4 + static_cast<std::size_t>(c)] =
                        static_cast<std::uint8_t>((sum[c] + count / 2) / count);
                next[i] = 1;
            }
        }
        out.swap(result);
        coloured.swap(next);
    }
    return out;
}

void renderSprite(const fs::path& file, const pugi::xml_node& root, const pugi::xml_node& group,
                  double svgToPx, double pivotRootX, double pivotRootY, Sprite& sprite) {
    const std::string id = group.attribute("id").value();
    RsvgRectangle ink{};
    bool hasInk = false;
    {
        // Measure with the pixel scale applied and no offset; a 1x1 viewport keeps the mapping
        // identity because the isolated document has no viewBox.
        SvgRenderer probe(file, isolate(root, group, svgToPx, 0, 0, 1, 1));
        hasInk = probe.inkBounds(id, 1, 1, ink);
    }
    const double pivotPxX = pivotRootX * svgToPx, pivotPxY = pivotRootY * svgToPx;
    if (!hasInk) {
        // Nothing drawn (a placeholder bone): a padding-only sprite centred on the pivot.
        sprite.width = sprite.height = 2 * kPadding;
        sprite.rgba.assign(static_cast<std::size_t>(sprite.width * sprite.height * 4), 0);
        sprite.pivotX = sprite.pivotY = kPadding;
        return;
    }
    const int inkW = static_cast<int>(std::ceil(ink.x + ink.width) - std::floor(ink.x));
    const int inkH = static_cast<int>(std::ceil(ink.y + ink.height) - std::floor(ink.y));
    if (inkW + 2 * kPadding > kMaxPage || inkH + 2 * kPadding > kMaxPage) {
        throw BakeError(file, "sprite '" + id + "' is " + std::to_string(inkW) + "x" +
                                  std::to_string(inkH) + " px, larger than a " +
                                  std::to_string(kMaxPage) + " px page; lower data-px");
    }
    // The measured ink is a close estimate; rasterise with a margin and find the exact ink from
    // the pixels, growing the margin if anything touches the border (wide filters, strokes).
    int margin = 8 + std::max(inkW, inkH) / 8;
    for (;;) {
        const int originX = static_cast<int>(std::floor(ink.x)) - margin;
        const int originY = static_cast<int>(std::floor(ink.y)) - margin;
        const int width = inkW + 2 * margin, height = inkH + 2 * margin;
        SvgRenderer renderer(file,
                             isolate(root, group, svgToPx, -originX, -originY, width, height));
        const Raster raster = renderer.render(width, height);
        int minX = width, minY = height, maxX = -1, maxY = -1;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (alphaOf(
                        raster.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                    static_cast<std::size_t>(x)]) == 0)
                    continue;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
        const bool touches =
            maxX >= 0 && (minX == 0 || minY == 0 || maxX == width - 1 || maxY == height - 1);
        if (touches && std::max(width, height) * 2 <= kMaxRender) {
            margin *= 2;
            continue;
        }
        if (maxX < 0) {
            // Measured ink but every pixel is transparent (e.g. fully transparent fill).
            sprite.width = sprite.height = 2 * kPadding;
            sprite.rgba.assign(static_cast<std::size_t>(sprite.width * sprite.height * 4), 0);
            sprite.pivotX = sprite.pivotY = kPadding;
            return;
        }
        const int cropX = minX - kPadding, cropY = minY - kPadding;
        sprite.width = maxX - minX + 1 + 2 * kPadding;
        sprite.height = maxY - minY + 1 + 2 * kPadding;
        if (sprite.width > kMaxPage || sprite.height > kMaxPage) {
            throw BakeError(file, "sprite '" + id + "' is " + std::to_string(sprite.width) + "x" +
                                      std::to_string(sprite.height) + " px, larger than a " +
                                      std::to_string(kMaxPage) + " px page; lower data-px");
        }
        sprite.rgba = toStraightRgba(raster, cropX, cropY, sprite.width, sprite.height);
        // Raster pixel = root px + (-origin); sprite pixel = raster pixel - crop.
        sprite.pivotX = pivotPxX - originX - cropX;
        sprite.pivotY = pivotPxY - originY - cropY;
        return;
    }
}

constexpr int kCell = 32;                 // grid step of the ink cells, pixels
constexpr long kCellsFrom = 256L * 256L;  // sprites smaller than this are cut in bands

// A small sprite as bands of rows, each cut to its ink (a pixel beyond it, as in inkCells), all
// blended so that many such sprites in a row stay one batch. The bands are chosen to draw the
// fewest 4x4 blocks, as a rasteriser shades them, counting kBandCost more for each band: a band
// is a quad more to set up, and its edges are shaded from both sides. So a tall thin pole under
// a wide banner gets its own band, and a plain box stays one.
constexpr double kBandCost = 48;  // blocks of 4x4 pixels that one more band must save

template <class Alpha>
std::vector<Cell> inkBands(const Sprite& s, Alpha alpha, int top, int bottom) {
    const int w = s.width;
    // Each row's ink, reaching a pixel left and right; rows above and below reach into it.
    std::vector<int> lo(static_cast<std::size_t>(bottom + 1), w), hi(static_cast<std::size_t>(bottom + 1), -1);
    for (int y = top; y <= bottom; ++y)
        for (int dy = -1; dy <= 1; ++dy)
            for (int x = 0; x < w; ++x)
                if (alpha(x, y + dy) != 0) {
                    lo[static_cast<std::size_t>(y)] = std::min(lo[static_cast<std::size_t>(y)], std::max(0, x - 1));
                    hi[static_cast<std::size_t>(y)] = std::max(hi[static_cast<std::size_t>(y)], std::min(w - 1, x + 1));
                }
    auto blocks = [](int bw, int bh) { return (bw / 4.0 + 1) * (bh / 4.0 + 1) + kBandCost; };
    // best[j]: the cheapest bands for rows top .. top+j-1; from[j]: where the last one starts.
    const int n = bottom - top + 1;
    std::vector<double> best(static_cast<std::size_t>(n + 1), 0);
    std::vector<int> from(static_cast<std::size_t>(n + 1), 0);
    for (int j = 1; j <= n; ++j) {
        best[static_cast<std::size_t>(j)] = -1;
        int l = w, r = -1;
        for (int i = j - 1; i >= 0; --i) {
            l = std::min(l, lo[static_cast<std::size_t>(top + i)]);
            r = std::max(r, hi[static_cast<std::size_t>(top + i)]);
            const double c = best[static_cast<std::size_t>(i)] + (r < l ? 0 : blocks(r - l + 1, j - i));
            if (best[static_cast<std::size_t>(j)] < 0 || c < best[static_cast<std::size_t>(j)]) {
                best[static_cast<std::size_t>(j)] = c;
                from[static_cast<std::size_t>(j)] = i;
            }
        }
    }
    std::vector<Cell> out;
    for (int j = n; j > 0; j = from[static_cast<std::size_t>(j)]) {
        const int i = from[static_cast<std::size_t>(j)];
        int l = w, r = -1;
        for (int y = top + i; y < top + j; ++y) {
            l = std::min(l, lo[static_cast<std::size_t>(y)]);
            r = std::max(r, hi[static_cast<std::size_t>(y)]);
        }
        if (r >= l) out.push_back({l, top + i, r - l + 1, j - i, false});
    }
    std::reverse(out.begin(), out.end());
    return out;
}

// The parts of a sprite worth drawing. Every sprite gets the bounding box of its ink; a large one
// (a backdrop layer, a glow) is cut further, on a grid of kCell squares, each kept when it holds
// ink and cut down to the box. A square is opaque when every pixel in it and around it has full
// alpha, so drawing it without blending, whatever texel a screen pixel at its edge samples,
// gives the same pixels. The box and both tests reach one pixel beyond what they look at, for
// the same reason. Neighbours of one kind merge along a row, then rows of the same span merge
// downwards. Small sprites are cut in bands instead (see inkBands), all blended.
std::vector<Cell> inkCells(const Sprite& s) {
    const int w = s.width, h = s.height;
    auto alpha = [&](int x, int y) -> unsigned {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        return s.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                       static_cast<std::size_t>(x)) * 4 + 3];
    };
    int minX = w, minY = h, maxX = -1, maxY = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (alpha(x, y) != 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    std::vector<Cell> out;
    if (maxX < 0) return out;
    minX = std::max(0, minX - 1);
    minY = std::max(0, minY - 1);
    maxX = std::min(w - 1, maxX + 1);
    maxY = std::min(h - 1, maxY + 1);
    if (static_cast<long>(w) * h < kCellsFrom) return inkBands(s, alpha, minY, maxY);
    std::vector<Cell> prevRow;
    std::vector<std::size_t> prevIndex;  // where each of prevRow's runs sits in `out`
    for (int gy = minY; gy <= maxY; gy += kCell) {
        const int y1 = std::min(gy + kCell, maxY + 1);
        std::vector<Cell> row;
        for (int gx = minX; gx <= maxX; gx += kCell) {
            const int x1 = std::min(gx + kCell, maxX + 1);
            bool any = false, full = true;
            for (int y = gy - 1; y <= y1 && (full || !any); ++y)
                for (int x = gx - 1; x <= x1; ++x) {
                    const unsigned a = alpha(x, y);
                    any = any || a != 0;
                    full = full && a == 255;
                }
            if (!any) continue;
            Cell c{gx, gy, x1 - gx, y1 - gy, full};
            if (!row.empty() && row.back().opaque == c.opaque && row.back().x + row.back().w == c.x)
                row.back().w += c.w;
            else
                row.push_back(c);
        }
        std::vector<std::size_t> index;
        for (const Cell& c : row) {
            std::size_t at = out.size();
            for (std::size_t k = 0; k < prevRow.size(); ++k) {
                const Cell& p = prevRow[k];
                if (p.x == c.x && p.w == c.w && p.opaque == c.opaque) {
                    at = prevIndex[k];
                    break;
                }
            }
            if (at == out.size()) out.push_back(c);
            else out[at].h += c.h;
            index.push_back(at);
        }
        prevRow = std::move(row);
        prevIndex = std::move(index);
    }
    return out;
}

// Packs sprites (already sorted by name) into as few pages as possible, each the smallest
// power-of-two square that fits, then trimmed to its used extent.
std::vector<std::pair<int, int>> pack(std::vector<Sprite>& sprites) {
    std::vector<std::pair<int, int>> pageSizes;
    std::vector<std::size_t> remaining(sprites.size());
    for (std::size_t i = 0; i < sprites.size(); ++i) remaining[i] = i;
    while (!remaining.empty()) {
        std::vector<stbrp_rect> rects;
        for (int size = 64;; size *= 2) {
            rects.assign(remaining.size(), stbrp_rect{});
            for (std::size_t k = 0; k < remaining.size(); ++k) {
                rects[k].id = static_cast<int>(k);
                rects[k].w = sprites[remaining[k]].width;
                rects[k].h = sprites[remaining[k]].height;
            }
            std::vector<stbrp_node> nodes(static_cast<std::size_t>(size));
            stbrp_context context;
            stbrp_init_target(&context, size, size, nodes.data(), size);
            const bool all =
                stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) != 0;
            if (all || size >= kMaxPage) break;
        }
        const int page = static_cast<int>(pageSizes.size());
        int usedW = 1, usedH = 1;
        std::vector<std::size_t> left;
        for (const stbrp_rect& r : rects) {
            Sprite& s = sprites[remaining[static_cast<std::size_t>(r.id)]];
            if (!r.was_packed) {
                left.push_back(remaining[static_cast<std::size_t>(r.id)]);
                continue;
            }
            s.page = page;
            s.x = r.x;
            s.y = r.y;
            usedW = std::max(usedW, r.x + r.w);
            usedH = std::max(usedH, r.y + r.h);
        }
        if (left.size() == remaining.size()) throw std::logic_error("packing made no progress");
        std::sort(left.begin(), left.end());
        remaining = std::move(left);
        pageSizes.emplace_back(usedW, usedH);
    }
    if (pageSizes.empty()) pageSizes.emplace_back(1, 1);  // an empty sheet still has page 0
    return pageSizes;
}

void appendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

bool plainKey(const std::string& s) {
    if (s.empty()) return false;
    for (const char c : s) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'))
            return false;
    }
    return !std::isdigit(static_cast<unsigned char>(s[0])) && s[0] != '-' && s[0] != '.';
}

std::string yamlString(const std::string& s) {
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string yamlKey(const std::string& s) {
    return plainKey(s) ? s : yamlString(s);
}

int bakeAtlas(int argc, char** argv) {
    if (argc != 3) {
        throw BakeError("usage: bake_atlas <input.svg> <output.atlas.yaml>");
    }
    const fs::path input = argv[1];
    const fs::path index = argv[2];
    const std::string indexName = index.filename().string();
    const std::string suffix = ".atlas.yaml";
    if (indexName.size() <= suffix.size() ||
        indexName.compare(indexName.size() - suffix.size(), suffix.size(), suffix) != 0) {
        throw BakeError(index, "output name must end in .atlas.yaml");
    }
    const std::string stem = indexName.substr(0, indexName.size() - suffix.size());

    const std::string text = readFile(input);
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        throw BakeError(input, lineOf(text, parsed.offset),
                        std::string("XML error: ") + parsed.description());
    }
    const pugi::xml_node root = doc.document_element();
    if (localName(root) != "svg") throw BakeError(input, "root element is not <svg>");

    const double unitsPerSvg = positiveAttr(root, "data-units", 1.0, input);
    const double pxPerUnit = positiveAttr(root, "data-px", 8.0, input);

    std::vector<Sprite> sprites;
    std::set<std::string> seen;
    for (const pugi::xml_node& group : root.children()) {
        if (group.type() != pugi::node_element || localName(group) != "g") continue;
        const pugi::xml_attribute idAttr = group.attribute("id");
        if (!idAttr || idAttr.value()[0] == '\0') continue;  // unnamed groups are not sprites
        const std::string id = idAttr.value();
        if (id[0] == '_') continue;
        if (!seen.insert(id).second) throw BakeError(input, "duplicate sprite id '" + id + "'");

        Sprite sprite;
        sprite.name = id;
        sprite.pxPerUnit = positiveAttr(group, "data-px", pxPerUnit, input);
        sprite.ownDensity = static_cast<bool>(group.attribute("data-px"));
        double pivotX = 0, pivotY = 0;
        for (const pugi::xml_attribute& a : group.attributes()) {
            const std::string name = a.name();
            if (name.rfind("data-", 0) != 0 || name == "data-px") continue;
            if (name == "data-pivot") {
                const auto p = parsePoint(a.value());
                if (!p) {
                    throw BakeError(input, "sprite '" + id + "': data-pivot=\"" + a.value() +
                                               "\" is not \"x,y\"");
                }
                pivotX = p->first;
                pivotY = p->second;
                continue;
            }
            sprite.meta[name.substr(5)] = a.value();
        }
        const auto transform = parseTransform(group.attribute("transform").value());
        if (!transform) {
            throw BakeError(input, "sprite '" + id + "': cannot parse transform=\"" +
                                       group.attribute("transform").value() + "\"");
        }
        double rootX = 0, rootY = 0;
        transform->apply(pivotX, pivotY, rootX, rootY);
        renderSprite(input, root, group, unitsPerSvg * sprite.pxPerUnit, rootX, rootY, sprite);
        sprites.push_back(std::move(sprite));
    }
    std::sort(sprites.begin(), sprites.end(),
              [](const Sprite& l, const Sprite& r) { return l.name < r.name; });

    const std::vector<std::pair<int, int>> pageSizes = pack(sprites);
    const fs::path dir = index.parent_path();
    std::vector<std::string> pageNames;
    for (std::size_t p = 0; p < pageSizes.size(); ++p) {
        pageNames.push_back(stem + (p == 0 ? "" : "_" + std::to_string(p)) + ".png");
        const auto [w, h] = pageSizes[p];
        std::vector<std::uint8_t> image(
            static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
        for (const Sprite& s : sprites) {
            if (s.page != static_cast<int>(p)) continue;
            for (int y = 0; y < s.height; ++y) {
                std::memcpy(
                    &image[(static_cast<std::size_t>(s.y + y) * static_cast<std::size_t>(w) +
                            static_cast<std::size_t>(s.x)) *
                           4],
                    &s.rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width) * 4],
                    static_cast<std::size_t>(s.width) * 4);
            }
        }
        std::string png;
        if (stbi_write_png_to_func(appendBytes, &png, w, h, 4, image.data(), w * 4) == 0) {
            throw BakeError(dir / pageNames.back(), "PNG encoding failed");
        }
        writeFileAtomic(dir / pageNames.back(), png);
    }
    // Drop pages left over from an earlier, larger bake of the same sheet.
    for (std::size_t p = pageSizes.size();; ++p) {
        const fs::path stale = dir / (stem + "_" + std::to_string(p) + ".png");
        std::error_code ec;
        if (!fs::remove(stale, ec)) break;
    }

    std::string yaml;
    yaml += "# Baked from " + input.filename().string() + "; regenerated on every build.\n";
    yaml += "units_per_px: " + formatNumber(1.0 / pxPerUnit) + "\n";
    yaml += "pages: [";
    for (std::size_t p = 0; p < pageNames.size(); ++p) yaml += (p ? ", " : "") + pageNames[p];
    yaml += "]\n";
    yaml += sprites.empty() ? "sprites: {}\n" : "sprites:\n";
    for (const Sprite& s : sprites) {
        yaml += "  " + yamlKey(s.name) + ": {page: " + std::to_string(s.page) + ", rect: [" +
                std::to_string(s.x) + ", " + std::to_string(s.y) + ", " + std::to_string(s.width) +
                ", " + std::to_string(s.height) + "], pivot: [" + formatNumber(s.pivotX) + ", " +
                formatNumber(s.pivotY) + "]";
        if (s.ownDensity) yaml += ", units_per_px: " + formatNumber(1.0 / s.pxPerUnit);
        const std::vector<Cell> cells = inkCells(s);
        if (!cells.empty()) {
            yaml += ", cells: [";
            for (std::size_t k = 0; k < cells.size(); ++k) {
                const Cell& c = cells[k];
                yaml += (k ? ", " : "") + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " +
                        std::to_string(c.w) + ", " + std::to_string(c.h) + ", " + (c.opaque ? "1" : "0");
            }
            yaml += "]";
        }
        if (!s.meta.empty()) {
            yaml += ", meta: {";
            bool first = true;
            for (const auto& [key, value] : s.meta) {
                yaml += (first ? "" : ", ") + yamlKey(key) + ": " + yamlString(value);
                first = false;
            }
            yaml += "}";
        }
        yaml += "}\n";
    }
    writeFileAtomic(index, yaml);  // last, so the index never names a page not yet written
    return 0;
}

}  // namespace
}  // namespace tools

int main(int argc, char** argv) {
    return tools::runMain(tools::bakeAtlas, argc, argv);
}
