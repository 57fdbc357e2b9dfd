// Placeholder art: turns a manifest of pictures and atlases into PNG files
// and plist atlases, so every screen can be seen before the real art exists.
//
// Manifest (JSON):
//   {"images":  [{"name": "a.png", "size": [w, h], "color": "#rrggbb[aa]", "label": "text"}],
//    "atlases": [{"name": "sheet", "frames": [{"name": "f_01.png", "size": [w, h],
//                 "color": "#rrggbb", "label": "1", "rotated": false}]}]}
// An atlas writes sheet.png and sheet.plist (frames stored rotated a quarter
// clockwise where "rotated" is true; the plist names its texture under both
// "textureFileName" and "realTextureFileName", as packed atlases do, so the
// opacity masks find it too).
// Optional on any picture, for pieces whose outline matters (touches tested
// against opacity masks) and boards that show where things go:
//   "shape": "ellipse" | "triangle" | "rect" (the default); outside the
//            shape the picture is fully transparent; the triangle has its
//            right angle at the bottom left;
//   "marks": [[x, y, w, h, "#rrggbb[aa]"], ...] rectangles painted over the
//            picture (x, y from the top left), before the label.
// A picture may also be a grid, for pictures that a screen cuts or lays out
// in cells (a picture cut into tiles must show which tile is which):
//   "grid": [columns, rows]  cells in shades of the colour, each framed;
//   "numbered": true         each cell labelled 1, 2, ... from the top left;
//   "holes": [i, ...]        those cells (same numbering, from 0) left clear.
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/image/Image.h"
#include "engine/text/TextRenderer.h"

namespace {

struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    engine::Color4B color;
    std::string label;
    bool rotated = false;
    int gridColumns = 0;
    int gridRows = 0;
    bool numbered = false;
    std::vector<int> holes;
    enum class Shape { kRect, kEllipse, kTriangle } shape = Shape::kRect;
    struct Mark {
        int x, y, w, h;
        engine::Color4B color;
    };
    std::vector<Mark> marks;
};

bool parseColor(const std::string& text, engine::Color4B& out) {
    unsigned r = 0, g = 0, b = 0, a = 255;
    if (text.size() == 7 && std::sscanf(text.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) {
    } else if (text.size() == 9 && std::sscanf(text.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4) {
    } else {
        return false;
    }
    out = engine::Color4B(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
                          static_cast<std::uint8_t>(a));
    return true;
}

bool readPicture(const rapidjson::Value& v, Picture& p, std::string& error) {
    if (!v.IsObject() || !v.HasMember("name") || !v["name"].IsString() || !v.HasMember("size") ||
        !v["size"].IsArray() || v["size"].Size() != 2 || !v["size"][0].IsInt() || !v["size"][1].IsInt()) {
        error = "an entry needs \"name\" and \"size\": [w, h]";
        return false;
    }
    p.name = v["name"].GetString();
    p.width = v["size"][0].GetInt();
    p.height = v["size"][1].GetInt();
    if (p.width <= 0 || p.height <= 0 || p.width > 4096 || p.height > 4096) {
        error = p.name + ": size out of range";
        return false;
    }
    p.color = engine::Color4B(128, 128, 128, 255);
    if (v.HasMember("color") && (!v["color"].IsString() || !parseColor(v["color"].GetString(), p.color))) {
        error = p.name + ": colour must be #rrggbb or #rrggbbaa";
        return false;
    }
    if (v.HasMember("label") && v["label"].IsString()) p.label = v["label"].GetString();
    p.rotated = v.HasMember("rotated") && v["rotated"].IsBool() && v["rotated"].GetBool();
    if (v.HasMember("grid")) {
        const rapidjson::Value& g = v["grid"];
        if (!g.IsArray() || g.Size() != 2 || !g[0].IsInt() || !g[1].IsInt() || g[0].GetInt() <= 0 ||
            g[1].GetInt() <= 0 || g[0].GetInt() > p.width || g[1].GetInt() > p.height) {
            error = p.name + ": \"grid\" must be [columns, rows] that fit the size";
            return false;
        }
        p.gridColumns = g[0].GetInt();
        p.gridRows = g[1].GetInt();
        p.numbered = v.HasMember("numbered") && v["numbered"].IsBool() && v["numbered"].GetBool();
        if (v.HasMember("holes") && v["holes"].IsArray())
            for (const auto& h : v["holes"].GetArray())
                if (h.IsInt()) p.holes.push_back(h.GetInt());
    }
    if (v.HasMember("shape")) {
        const std::string shape = v["shape"].IsString() ? v["shape"].GetString() : "";
        if (shape == "ellipse") {
            p.shape = Picture::Shape::kEllipse;
        } else if (shape == "triangle") {
            p.shape = Picture::Shape::kTriangle;
        } else if (shape != "rect") {
            error = p.name + ": shape must be rect, ellipse or triangle";
            return false;
        }
    }
    if (v.HasMember("marks")) {
        if (!v["marks"].IsArray()) {
            error = p.name + ": marks must be a list";
            return false;
        }
        for (const auto& m : v["marks"].GetArray()) {
            Picture::Mark mark{};
            if (!m.IsArray() || m.Size() != 5 || !m[0].IsInt() || !m[1].IsInt() || !m[2].IsInt() ||
                !m[3].IsInt() || !m[4].IsString() || !parseColor(m[4].GetString(), mark.color)) {
                error = p.name + ": a mark is [x, y, w, h, \"#rrggbb\"]";
                return false;
            }
            mark.x = m[0].GetInt();
            mark.y = m[1].GetInt();
            mark.w = m[2].GetInt();
            mark.h = m[3].GetInt();
            p.marks.push_back(mark);
        }
    }
    return true;
}

// Whether pixel (x, y), y from the top, lies inside the picture's shape.
bool insideShape(const Picture& p, int x, int y) {
    const double u = (x + 0.5) / p.width, v = (y + 0.5) / p.height;
    switch (p.shape) {
        case Picture::Shape::kEllipse:
            return (u - 0.5) * (u - 0.5) + (v - 0.5) * (v - 0.5) <= 0.25;
        case Picture::Shape::kTriangle:
            // Right angle at the bottom left: below the diagonal from the
            // top left to the bottom right.
            return v >= u;
        case Picture::Shape::kRect:
            break;
    }
    return true;
}

// Fills a rectangle of the image with a colour and a darker frame.
void fillFramed(engine::Image& img, int x0, int y0, int w, int h, const engine::Color4B& color) {
    const int border = std::max(1, std::min(w, h) / 32);
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            bool edge = x < x0 + border || y < y0 + border || x >= x0 + w - border || y >= y0 + h - border;
            std::uint8_t* px = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
            px[0] = edge ? color.r / 2 : color.r;
            px[1] = edge ? color.g / 2 : color.g;
            px[2] = edge ? color.b / 2 : color.b;
            px[3] = color.a;
        }
}

// A label centred in a rectangle of the image, in white.
void drawLabel(engine::Image& img, int x0, int y0, int w, int h, const std::string& label) {
    if (label.empty()) return;
    float size = std::max(8.0f, std::min(h * 0.3f, w * 0.8f / std::max<std::size_t>(1, label.size())));
    engine::Image text = engine::renderTextToImage(label, "Helvetica-Bold", size,
                                                   engine::Size(static_cast<float>(w), static_cast<float>(h)),
                                                   engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    for (int y = 0; y < std::min(text.height, h); ++y)
        for (int x = 0; x < std::min(text.width, w); ++x) {
            const std::uint8_t* t = text.pixel(x, y);
            std::uint8_t* px = &img.rgba[(static_cast<std::size_t>(y0 + y) * img.width + x0 + x) * 4];
            unsigned a = t[3];
            for (int c = 0; c < 3; ++c) px[c] = static_cast<std::uint8_t>((255 * a + px[c] * (255 - a)) / 255);
            px[3] = static_cast<std::uint8_t>(std::max<unsigned>(px[3], a));
        }
}

// Cell i of n in a shade between darker and lighter than the colour, so
// neighbouring cells differ.
engine::Color4B cellShade(const engine::Color4B& color, int i, int n) {
    const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.5f;
    const float factor = 0.7f + 0.6f * t + ((i % 2) ? -0.08f : 0.08f);
    auto shade = [&](std::uint8_t c) {
        return static_cast<std::uint8_t>(std::min(255.0f, std::max(0.0f, c * factor)));
    };
    return engine::Color4B(shade(color.r), shade(color.g), shade(color.b), color.a);
}

// The picture's marks painted over it.
void paintMarks(engine::Image& img, const Picture& p) {
    for (const Picture::Mark& m : p.marks)
        for (int y = std::max(0, m.y); y < std::min(p.height, m.y + m.h); ++y)
            for (int x = std::max(0, m.x); x < std::min(p.width, m.x + m.w); ++x) {
                std::uint8_t* px = &img.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
                px[0] = m.color.r;
                px[1] = m.color.g;
                px[2] = m.color.b;
                px[3] = m.color.a;
            }
}

// The picture upright: its colour, a darker frame so its bounds show, and
// its label centred in white; or its grid of cells.
engine::Image paint(const Picture& p) {
    engine::Image img;
    img.width = p.width;
    img.height = p.height;
    img.rgba.assign(static_cast<std::size_t>(p.width) * p.height * 4, 0);
    if (p.gridColumns == 0) {
        fillFramed(img, 0, 0, p.width, p.height, p.color);
        paintMarks(img, p);
        drawLabel(img, 0, 0, p.width, p.height, p.label);
    } else {
        const int cells = p.gridColumns * p.gridRows;
        for (int i = 0; i < cells; ++i) {
            if (std::find(p.holes.begin(), p.holes.end(), i) != p.holes.end()) continue;
            const int column = i % p.gridColumns, row = i / p.gridColumns;
            const int x0 = column * p.width / p.gridColumns, x1 = (column + 1) * p.width / p.gridColumns;
            const int y0 = row * p.height / p.gridRows, y1 = (row + 1) * p.height / p.gridRows;
            fillFramed(img, x0, y0, x1 - x0, y1 - y0, cellShade(p.color, i, cells));
            if (p.numbered) drawLabel(img, x0, y0, x1 - x0, y1 - y0, std::to_string(i + 1));
        }
        paintMarks(img, p);
    }
    if (p.shape != Picture::Shape::kRect)
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (!insideShape(p, x, y)) {
                    std::uint8_t* px = &img.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
                    px[0] = px[1] = px[2] = px[3] = 0;
                }
    return img;
}

// Turns an image a quarter clockwise.
engine::Image turnClockwise(const engine::Image& in) {
    engine::Image out;
    out.width = in.height;
    out.height = in.width;
    out.rgba.resize(in.rgba.size());
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) {
            // Upright (x, y) lands at (h - 1 - y, x).
            const std::uint8_t* src = in.pixel(x, y);
            std::uint8_t* dst = &out.rgba[(static_cast<std::size_t>(x) * out.width + (in.height - 1 - y)) * 4];
            std::copy(src, src + 4, dst);
        }
    return out;
}

void blit(engine::Image& sheet, const engine::Image& piece, int ox, int oy) {
    for (int y = 0; y < piece.height; ++y)
        std::copy(piece.pixel(0, y), piece.pixel(0, y) + piece.width * 4,
                  &sheet.rgba[(static_cast<std::size_t>(oy + y) * sheet.width + ox) * 4]);
}

std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

bool writeAtlas(const std::string& dir, const std::string& name, const std::vector<Picture>& frames,
                std::string& error) {
    // Shelf packing in manifest order, rows at most 1024 pixels wide.
    constexpr int kMaxRow = 1024;
    constexpr int kGap = 2;
    struct Placed {
        engine::Image pixels;
        int x, y;
    };
    std::vector<Placed> placed;
    int x = 0, y = 0, rowHeight = 0, sheetW = 0;
    for (const Picture& f : frames) {
        engine::Image img = paint(f);
        if (f.rotated) img = turnClockwise(img);
        if (x > 0 && x + img.width > kMaxRow) {
            x = 0;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        placed.push_back({std::move(img), x, y});
        x += placed.back().pixels.width + kGap;
        sheetW = std::max(sheetW, x - kGap);
        rowHeight = std::max(rowHeight, placed.back().pixels.height);
    }
    engine::Image sheet;
    sheet.width = std::max(1, sheetW);
    sheet.height = std::max(1, y + rowHeight);
    sheet.rgba.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 4, 0);
    for (const Placed& p : placed) blit(sheet, p.pixels, p.x, p.y);
    if (!engine::writePngFile(dir + "/" + name + ".png", sheet, &error)) return false;

    std::ostringstream plist;
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
          << "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Picture& f = frames[i];
        plist << "    <key>" << xmlEscape(f.name) << "</key>\n    <dict>\n"
              << "      <key>frame</key><string>{{" << placed[i].x << "," << placed[i].y << "},{" << f.width << ","
              << f.height << "}}</string>\n"
              << "      <key>offset</key><string>{0,0}</string>\n"
              << "      <key>rotated</key>" << (f.rotated ? "<true/>" : "<false/>") << "\n"
              << "      <key>sourceColorRect</key><string>{{0,0},{" << f.width << "," << f.height << "}}</string>\n"
              << "      <key>sourceSize</key><string>{" << f.width << "," << f.height << "}</string>\n"
              << "    </dict>\n";
    }
    plist << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
          << "    <key>format</key><integer>2</integer>\n"
          << "    <key>textureFileName</key><string>" << xmlEscape(name) << ".png</string>\n"
          << "    <key>realTextureFileName</key><string>" << xmlEscape(name) << ".png</string>\n"
          << "    <key>size</key><string>{" << sheet.width << "," << sheet.height << "}</string>\n"
          << "  </dict>\n</dict>\n</plist>\n";
    std::ofstream out(dir + "/" + name + ".plist");
    out << plist.str();
    if (!out) {
        error = "cannot write " + name + ".plist";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: artgen MANIFEST.json OUTPUT_DIR\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    if (!in || doc.Parse(text.str().c_str()).HasParseError() || !doc.IsObject()) {
        std::fprintf(stderr, "artgen: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string dir = argv[2];
    std::string error;
    int written = 0;
    if (doc.HasMember("images") && doc["images"].IsArray()) {
        for (const auto& v : doc["images"].GetArray()) {
            Picture p;
            if (!readPicture(v, p, error) || !engine::writePngFile(dir + "/" + p.name, paint(p), &error)) {
                std::fprintf(stderr, "artgen: %s\n", error.c_str());
                return 1;
            }
            ++written;
        }
    }
    if (doc.HasMember("atlases") && doc["atlases"].IsArray()) {
        for (const auto& a : doc["atlases"].GetArray()) {
            if (!a.IsObject() || !a.HasMember("name") || !a["name"].IsString() || !a.HasMember("frames") ||
                !a["frames"].IsArray()) {
                std::fprintf(stderr, "artgen: an atlas needs \"name\" and \"frames\"\n");
                return 1;
            }
            std::vector<Picture> frames;
            for (const auto& v : a["frames"].GetArray()) {
                Picture p;
                if (!readPicture(v, p, error)) {
                    std::fprintf(stderr, "artgen: %s\n", error.c_str());
                    return 1;
                }
                frames.push_back(p);
            }
            if (!writeAtlas(dir, a["name"].GetString(), frames, error)) {
                std::fprintf(stderr, "artgen: %s\n", error.c_str());
                return 1;
            }
            ++written;
        }
    }
    std::printf("artgen: %d pictures and atlases in %s\n", written, dir.c_str());
    return 0;
}
