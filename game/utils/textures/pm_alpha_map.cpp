/*
 * Packs the alpha channel of an RGBA image rectangle into one bit per pixel and answers lookups on
 * the result. BuildBitsByImageByFrame does the packing on plain data; the load and init methods
 * store its bits next to the mask's size. Size and buffer are set separately and can disagree, for
 * example after a failed build, so lookups test both.
 */
#include "utils/textures/pm_alpha_map.h"

#include "utils/assert_util.h"

namespace {
const char* const kSourcePath = "utils/textures/pm_alpha_map";
// The report names the line it has always named, whatever this file's
// layout, so reports from old and new builds read alike.
constexpr int kInitCheckLine = 55;

constexpr std::size_t kBytesPerPixel = 4;
constexpr std::size_t kAlphaOffset = 3;
}  // namespace

PMAlphaMap::PMAlphaMap() = default;

PMAlphaMap::~PMAlphaMap() = default;

// Rounds up to whole bytes: 10 x 3 pixels are 30 bits, and (30 + 7) / 8 gives 4 bytes.
std::size_t PMAlphaMap::ByteCount(unsigned width, unsigned height) {
    return (static_cast<std::size_t>(width) * height + 7) / 8;
}

// With width 10, pixel (3, 2) is n = 23, so byte 2, bit 7.
bool PMAlphaMap::CheckByXByY(unsigned x, unsigned y) const {
    if (x >= width_ || y >= height_) return false;
    std::size_t n = static_cast<std::size_t>(y) * width_ + x;
    if (n / 8 >= map_.size()) return false;
    return (map_[n / 8] >> (n % 8)) & 1u;
}

bool PMAlphaMap::MarkByXByY(unsigned x, unsigned y) {
    if (x >= width_ || y >= height_) return false;
    std::size_t n = static_cast<std::size_t>(y) * width_ + x;
    if (n / 8 >= map_.size()) return false;
    map_[n / 8] |= static_cast<std::uint8_t>(1u << (n % 8));
    return true;
}

bool PMAlphaMap::FrameFitsImage(const engine::Image& image, unsigned x, unsigned y, unsigned w, unsigned h) {
    if (w == 0 || h == 0 || image.empty()) return false;
    auto width = static_cast<unsigned>(image.width);
    auto height = static_cast<unsigned>(image.height);
    // A pixel buffer shorter than its stated size is refused, since the packing loop reads it
    // without further checks.
    if (image.rgba.size() < static_cast<std::size_t>(width) * height * kBytesPerPixel) return false;
    // Written so that no sum can wrap.
    return x <= width && w <= width - x && y <= height && h <= height - y;
}

bool PMAlphaMap::BuildBitsByImageByFrame(const engine::Image& image, unsigned x, unsigned y, unsigned w,
                                         unsigned h, std::vector<std::uint8_t>& bits) {
    bits.clear();
    if (!FrameFitsImage(image, x, y, w, h)) return false;
    bits.assign(ByteCount(w, h), 0);
    // Bits run on across rows, so one counter walks the whole frame.
    std::size_t n = 0;
    // The source start is worked out for each row because the frame may be narrower than the
    // image.
    for (unsigned i = 0; i < h; ++i) {
        const std::uint8_t* alpha = image.rgba.data() +
                                    (static_cast<std::size_t>(y + i) * image.width + x) * kBytesPerPixel +
                                    kAlphaOffset;
        for (unsigned j = 0; j < w; ++j, ++n, alpha += kBytesPerPixel)
            if (*alpha != 0) bits[n / 8] |= static_cast<std::uint8_t>(1u << (n % 8));
    }
    return true;
}

bool PMAlphaMap::LoadAlphaMapByImageByFrame(const engine::Image& image, unsigned x, unsigned y, unsigned w,
                                            unsigned h) {
    // Stored before the build, so a failed frame keeps its size with an empty buffer and
    // CheckByXByY answers false throughout.
    width_ = w;
    height_ = h;
    return BuildBitsByImageByFrame(image, x, y, w, h, map_);
}

bool PMAlphaMap::initByImageByFrame(const engine::Image& image, unsigned x, unsigned y, unsigned w,
                                    unsigned h) {
    set_width(w);
    set_height(h);
    if (!LoadAlphaMapByImageByFrame(image, x, y, w, h)) {
        ReportFailedCheck(kSourcePath, "initByImageByFrame", kInitCheckLine);
        return false;
    }
    return true;
}

bool PMAlphaMap::initByBits(unsigned width, unsigned height, std::vector<std::uint8_t> bits) {
    width_ = width;
    height_ = height;
    // A zero side needs its own test: ByteCount is then 0 and an empty vector would match it.
    if (width == 0 || height == 0 || bits.size() != ByteCount(width, height)) {
        map_.clear();
        return false;
    }
    map_ = std::move(bits);
    return true;
}
