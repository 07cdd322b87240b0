#include "bake_test_support.hpp"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <yaml-cpp/yaml.h>

namespace tools::test {
namespace {

// 2 game units per SVG unit at 2 px per game unit: 4 px per SVG unit.
constexpr const char* kSheet =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" data-units="2" data-px="2">
  <defs>
    <linearGradient id="redToBlue" x1="0" y1="0" x2="1" y2="0">
      <stop offset="0" stop-color="#ff0000"/><stop offset="1" stop-color="#0000ff"/>
    </linearGradient>
  </defs>
  <rect x="-100" y="-100" width="400" height="400" fill="#000"/>
  <g id="box" transform="translate(10,20)" data-len="5" data-joint="1,-2">
    <rect x="-2" y="-1" width="10" height="5" fill="url(#redToBlue)"/>
  </g>
  <g id="ghost" transform="rotate(90)" data-pivot="3,0">
    <rect x="0" y="0" width="6" height="2" fill="#ff0000" fill-opacity="0.5"/>
  </g>
  <g id="_scratch"><rect width="50" height="50"/></g>
</svg>
)svg";

struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* at(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                      static_cast<std::size_t>(x)) *
                     4];
    }
};

Image loadPng(const fs::path& path) {
    Image img;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &img.w, &img.h, &channels, 4);
    if (data == nullptr) throw std::runtime_error("cannot load " + path.string());
    img.rgba.assign(data,
                    data + static_cast<std::size_t>(img.w) * static_cast<std::size_t>(img.h) * 4);
    stbi_image_free(data);
    return img;
}

std::vector<int> ints(const YAML::Node& n) {
    std::vector<int> out;
    for (const auto& v : n) out.push_back(v.as<int>());
    return out;
}

TEST(AtlasBake, SpritesHavePivotsMetaAndStraightAlpha) {
    TempDir dir;
    writeText(dir / "parts.svg", kSheet);
    const ProcessResult r =
        runTool("bake_atlas", {"parts.svg", "out/parts.atlas.yaml"}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.output;

    const YAML::Node index = YAML::LoadFile((dir / "out/parts.atlas.yaml").string());
    EXPECT_DOUBLE_EQ(index["units_per_px"].as<double>(), 0.5);
    ASSERT_EQ(index["pages"].size(), 1u);
    EXPECT_EQ(index["pages"][0].as<std::string>(), "parts.png");
    const YAML::Node sprites = index["sprites"];
    ASSERT_EQ(sprites.size(), 2u) << "only the two named, non-scratch groups are sprites";

    // box: 10x5 SVG units -> 40x20 px ink + 2 px padding; the loose top-level black rect must
    // not leak into it. The pivot is the group origin: 2 units right of, 1 below the corner.
    const YAML::Node box = sprites["box"];
    const std::vector<int> boxRect = ints(box["rect"]);
    ASSERT_EQ(boxRect.size(), 4u);
    EXPECT_EQ(boxRect[2], 44);
    EXPECT_EQ(boxRect[3], 24);
    EXPECT_DOUBLE_EQ(box["pivot"][0].as<double>(), 10.0);
    EXPECT_DOUBLE_EQ(box["pivot"][1].as<double>(), 6.0);
    EXPECT_EQ(box["meta"]["len"].as<std::string>(), "5");
    EXPECT_EQ(box["meta"]["joint"].as<std::string>(), "1,-2");

    // ghost: rotate(90) stands the 6x2 rect on end (x in [-2,0], y in [0,6]); data-pivot (3,0)
    // in inner coordinates maps to (0,3).
    const YAML::Node ghost = sprites["ghost"];
    const std::vector<int> ghostRect = ints(ghost["rect"]);
    EXPECT_EQ(ghostRect[2], 12);
    EXPECT_EQ(ghostRect[3], 28);
    EXPECT_NEAR(ghost["pivot"][0].as<double>(), 10.0, 1e-9);
    EXPECT_NEAR(ghost["pivot"][1].as<double>(), 14.0, 1e-9);
    EXPECT_FALSE(ghost["meta"]) << "data-pivot is consumed, not copied";

    const Image page = loadPng(dir / "out/parts.png");
    auto px = [&](const std::vector<int>& rect, int x, int y) {
        return page.at(rect[0] + x, rect[1] + y);
    };
    // Padding is transparent; the gradient runs red (left) to blue (right).
    EXPECT_EQ(px(boxRect, 0, 0)[3], 0);
    const unsigned char* left = px(boxRect, 3, 12);
    const unsigned char* right = px(boxRect, 40, 12);
    EXPECT_EQ(left[3], 255);
    EXPECT_GT(left[0], 230);
    EXPECT_LT(left[2], 25);
    EXPECT_GT(right[2], 230);
    EXPECT_LT(right[0], 25);
    // Half-transparent red is stored straight: full red, half alpha (premultiplied would be ~128).
    const unsigned char* half = px(ghostRect, 6, 14);
    EXPECT_NEAR(half[3], 128, 2);
    EXPECT_GE(half[0], 253);
    EXPECT_EQ(half[1], 0);

    // Same input, same bytes.
    const ProcessResult again =
        runTool("bake_atlas", {"parts.svg", "again/parts.atlas.yaml"}, dir.path());
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(readFile(dir / "out/parts.atlas.yaml"), readFile(dir / "again/parts.atlas.yaml"));
    EXPECT_EQ(readFile(dir / "out/parts.png"), readFile(dir / "again/parts.png"));
}

// Each sprite lists where its ink is: every inked pixel lies in exactly one cell, a cell touches
// ink, a large empty part of a large sprite is left out, a cell marked opaque has full alpha in
// it and all around it, and a small sprite is cut in bands of rows, all blended, where that
// saves much: a thin post under a wide bar gets a band of its own, a plain square stays one.
TEST(AtlasBake, InkCellsCoverTheInkOnceAndMarkOnlyTheOpaque) {
    TempDir dir;
    // An "L": a solid bar along the bottom and a half-transparent post up the left, the corner
    // above the bar empty; a ring with a hole; a soft dot, small.
    writeText(dir / "cells.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" data-units="1" data-px="2">
  <defs><radialGradient id="soft"><stop offset="0" stop-color="#fff"/><stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient></defs>
  <g id="ell"><rect x="0" y="150" width="200" height="50" fill="#804020"/><rect x="0" y="0" width="40" height="150" fill="#204080" fill-opacity="0.6"/></g>
  <g id="ring" transform="translate(300,100)"><circle r="90" fill="none" stroke="#fff" stroke-width="12"/></g>
  <g id="dot" transform="translate(500,100)"><circle r="40" fill="url(#soft)"/></g>
  <g id="post" transform="translate(600,0)"><rect x="0" y="0" width="60" height="10" fill="#a0a0a0"/><rect x="27" y="10" width="6" height="60" fill="#606060"/></g>
  <g id="square" transform="translate(700,0)"><rect width="40" height="40" fill="#30c030"/></g>
</svg>
)svg");
    const ProcessResult r = runTool("bake_atlas", {"cells.svg", "out/cells.atlas.yaml"}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const YAML::Node index = YAML::LoadFile((dir / "out/cells.atlas.yaml").string());
    const Image page = loadPng(dir / "out/cells.png");
    struct Want { const char* name; bool someOpaque; double maxCover; size_t cells; };
    for (const Want& want : {Want{"ell", true, 0.6, 0}, Want{"ring", false, 0.7, 0}, Want{"dot", false, 1.0, 0},
                             Want{"post", false, 0.4, 2}, Want{"square", false, 1.0, 1}}) {
        SCOPED_TRACE(want.name);
        const YAML::Node s = index["sprites"][want.name];
        const std::vector<int> rect = ints(s["rect"]), c = ints(s["cells"]);
        ASSERT_FALSE(c.empty());
        ASSERT_EQ(c.size() % 5, 0u);
        if (want.cells) {
            EXPECT_EQ(c.size() / 5, want.cells);
        }
        const int w = rect[2], h = rect[3];
        auto alpha = [&](int x, int y) {
            return x < 0 || y < 0 || x >= w || y >= h ? 0 : page.at(rect[0] + x, rect[1] + y)[3];
        };
        std::vector<int> hits(static_cast<std::size_t>(w * h), 0);
        long covered = 0;
        bool anyOpaque = false;
        for (std::size_t k = 0; k < c.size(); k += 5) {
            const int cx = c[k], cy = c[k + 1], cw = c[k + 2], ch = c[k + 3];
            ASSERT_TRUE(cx >= 0 && cy >= 0 && cw > 0 && ch > 0 && cx + cw <= w && cy + ch <= h);
            covered += static_cast<long>(cw) * ch;
            bool ink = false, full = true;
            for (int y = cy - 1; y <= cy + ch; ++y)
                for (int x = cx - 1; x <= cx + cw; ++x) {
                    const bool inside = x >= cx && y >= cy && x < cx + cw && y < cy + ch;
                    if (inside) ++hits[static_cast<std::size_t>(y * w + x)];
                    ink = ink || alpha(x, y) != 0;
                    full = full && alpha(x, y) == 255;
                }
            EXPECT_TRUE(ink) << "cell at " << cx << "," << cy << " holds no ink";
            if (c[k + 4]) {
                EXPECT_TRUE(full) << "cell at " << cx << "," << cy << " is marked opaque";
                anyOpaque = true;
            }
        }
        int missed = 0, twice = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int n = hits[static_cast<std::size_t>(y * w + x)];
                missed += alpha(x, y) != 0 && n == 0;
                twice += n > 1;
            }
        EXPECT_EQ(missed, 0);
        EXPECT_EQ(twice, 0);
        EXPECT_EQ(anyOpaque, want.someOpaque);
        EXPECT_LE(static_cast<double>(covered) / (static_cast<double>(w) * h), want.maxCover);
    }
}

TEST(AtlasBake, OverflowGoesToExtraPagesAndStalePagesAreRemoved) {
    TempDir dir;
    // Two 2100 px squares cannot share a 4096 page.
    writeText(dir / "big.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" data-px="1">
      <g id="a"><rect width="2096" height="2096" fill="#0f0"/></g>
      <g id="b"><rect width="2096" height="2096" fill="#00f"/></g>
    </svg>)svg");
    ProcessResult r = runTool("bake_atlas", {"big.svg", "big.atlas.yaml"}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    YAML::Node index = YAML::LoadFile((dir / "big.atlas.yaml").string());
    ASSERT_EQ(index["pages"].size(), 2u);
    EXPECT_EQ(index["pages"][1].as<std::string>(), "big_1.png");
    EXPECT_NE(index["sprites"]["a"]["page"].as<int>(), index["sprites"]["b"]["page"].as<int>());
    const Image second = loadPng(dir / "big_1.png");
    EXPECT_EQ(second.w, 2100);
    EXPECT_EQ(second.h, 2100);

    writeText(dir / "big.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" data-px="1">
      <g id="a"><rect width="2096" height="2096" fill="#0f0"/></g>
    </svg>)svg");
    r = runTool("bake_atlas", {"big.svg", "big.atlas.yaml"}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    index = YAML::LoadFile((dir / "big.atlas.yaml").string());
    EXPECT_EQ(index["pages"].size(), 1u);
    EXPECT_FALSE(fs::exists(dir / "big_1.png"));
}

TEST(AtlasBake, ErrorsNameTheFileAndCause) {
    struct Case {
        const char* svg;
        const char* expected;
    };
    const Case cases[] = {
        {R"svg(<svg xmlns="http://www.w3.org/2000/svg"><g id="arm"/><g id="arm"/></svg>)svg",
         "bad.svg: duplicate sprite id 'arm'"},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\">\n<g id=\"a\">\n</svg>\n",
         "bad.svg:3: XML error"},
        {R"svg(<svg xmlns="http://www.w3.org/2000/svg" data-px="zero"><g id="a"/></svg>)svg",
         "bad.svg: data-px=\"zero\" on <svg> must be a positive number"},
        {R"svg(<svg xmlns="http://www.w3.org/2000/svg"><g id="a" transform="spin(3)"/></svg>)svg",
         "bad.svg: sprite 'a': cannot parse transform"},
        {R"svg(<svg xmlns="http://www.w3.org/2000/svg"><g id="a" data-pivot="1"/></svg>)svg",
         "bad.svg: sprite 'a': data-pivot=\"1\" is not \"x,y\""},
        {"<html/>", "bad.svg: root element is not <svg>"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        writeText(dir / "bad.svg", c.svg);
        const ProcessResult r = runTool("bake_atlas", {"bad.svg", "bad.atlas.yaml"}, dir.path());
        EXPECT_NE(r.exitCode, 0) << c.svg;
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << "got: " << r.output;
        EXPECT_FALSE(fs::exists(dir / "bad.atlas.yaml"));
    }
}

}  // namespace
}  // namespace tools::test
