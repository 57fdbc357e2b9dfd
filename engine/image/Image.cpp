#include "engine/image/Image.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <new>

namespace engine {

namespace {

// Larger than any texture a GL ES 2 device takes; keeps a forged header from
// asking for gigabytes before the data runs out.
constexpr png_uint_32 kMaxDimension = 16384;
constexpr int kBytesPerPixel = 4;
constexpr std::size_t kSignatureSize = 8;
// Deflate never packs more than 1032 bytes into one; an image whose rows
// need more than that many times the input cannot be complete, so a forged
// or truncated header fails before its pixels are allocated.
constexpr std::size_t kMaxDeflateRatio = 1032;
constexpr std::size_t kDeflateSlack = 1024;

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// libpng reports errors by calling back and never returning: the callback
// longjmps to the setjmp in the reading or writing function. Nothing with a
// destructor may live in a frame that jump crosses, so the state the
// callbacks touch is plain data owned by the caller.
struct PngCallbackState {
    char message[256] = "";
};

void copyMessage(PngCallbackState* state, const char* text) {
    if (!state) return;
    std::snprintf(state->message, sizeof state->message, "%s", text ? text : "libpng error");
}

[[noreturn]] void onPngError(png_structp png, png_const_charp text) {
    copyMessage(static_cast<PngCallbackState*>(png_get_error_ptr(png)), text);
    png_longjmp(png, 1);
}

// Warnings (unknown chunks, odd gamma) do not stop decoding; libpng would
// print them to stderr, which a worker thread must not do.
void onPngWarning(png_structp, png_const_charp) {}

struct MemoryInput {
    const png_byte* data;
    std::size_t size;
    std::size_t pos;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* in = static_cast<MemoryInput*>(png_get_io_ptr(png));
    if (length > in->size - in->pos) png_error(png, "PNG data is truncated");
    std::memcpy(out, in->data + in->pos, length);
    in->pos += length;
}

struct ReadState : PngCallbackState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    MemoryInput input{};

    ~ReadState() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

// Runs every libpng call of a decode. `pixels` and `rows` belong to the
// caller so that an error's longjmp leaves no object of this frame behind.
bool readPixels(ReadState& s, Image& image, std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(s.png))) return false;

    png_set_read_fn(s.png, &s.input, readFromMemory);
    png_set_user_limits(s.png, kMaxDimension, kMaxDimension);
    png_read_info(s.png, s.info);

    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(s.png, s.info, &width, &height, &bitDepth, &colorType, &interlace, nullptr, nullptr);
    // Each stored row is its filter byte and its packed samples.
    std::size_t storedBytes = (png_get_rowbytes(s.png, s.info) + 1) * height;
    if (storedBytes / kMaxDeflateRatio > s.input.size + kDeflateSlack)
        png_error(s.png, "PNG data is too short for its size");

    // Everything becomes 8-bit RGBA: palettes and low grey depths expand,
    // a tRNS chunk becomes alpha, 16-bit samples keep their high byte.
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(s.png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(s.png);
    if (png_get_valid(s.png, s.info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(s.png);
    if (bitDepth == 16) png_set_strip_16(s.png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(s.png);
    png_set_filler(s.png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(s.png);
    png_read_update_info(s.png, s.info);

    std::size_t rowBytes = png_get_rowbytes(s.png, s.info);
    if (rowBytes != static_cast<std::size_t>(width) * kBytesPerPixel)
        png_error(s.png, "unexpected row layout");

    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.rgba.resize(rowBytes * height);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = image.rgba.data() + y * rowBytes;

    png_read_image(s.png, rows.data());
    png_read_end(s.png, nullptr);
    return true;
}

struct WriteState : PngCallbackState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    FILE* file = nullptr;

    ~WriteState() {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
        if (file) std::fclose(file);
    }
};

bool writePixels(WriteState& s, const Image& image, std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(s.png))) return false;

    png_init_io(s.png, s.file);
    png_set_IHDR(s.png, s.info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height),
                 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(s.png, s.info);
    std::size_t rowBytes = static_cast<std::size_t>(image.width) * kBytesPerPixel;
    // libpng's row type is not const, but writing only reads the rows.
    auto* base = const_cast<png_bytep>(image.rgba.data());
    rows.resize(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) rows[y] = base + static_cast<std::size_t>(y) * rowBytes;
    png_write_image(s.png, rows.data());
    png_write_end(s.png, nullptr);
    return true;
}

}  // namespace

bool decodePng(const void* data, std::size_t size, Image& out, std::string* error) {
    out = Image();
    if (!data || size < kSignatureSize ||
        png_sig_cmp(static_cast<png_const_bytep>(data), 0, kSignatureSize) != 0) {
        setError(error, "not a PNG file");
        return false;
    }

    ReadState state;
    state.input = MemoryInput{static_cast<const png_byte*>(data), size, 0};
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, static_cast<PngCallbackState*>(&state),
                                       onPngError, onPngWarning);
    if (state.png) state.info = png_create_info_struct(state.png);
    if (!state.png || !state.info) {
        setError(error, "cannot start the PNG decoder");
        return false;
    }

    Image image;
    std::vector<png_bytep> rows;
    bool ok;
    try {
        ok = readPixels(state, image, rows);
    } catch (const std::bad_alloc&) {
        copyMessage(&state, "not enough memory for the decoded image");
        ok = false;
    }
    if (!ok) {
        setError(error, state.message);
        return false;
    }
    out = std::move(image);
    return true;
}

bool loadPngFile(const std::string& path, Image& out, std::string* error) {
    out = Image();
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        setError(error, "cannot open " + path);
        return false;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    bool readFailed = std::ferror(f) != 0;
    std::fclose(f);
    if (readFailed) {
        setError(error, "cannot read " + path);
        return false;
    }
    return decodePng(bytes.data(), bytes.size(), out, error);
}

bool writePngFile(const std::string& path, const Image& image, std::string* error) {
    if (image.empty() || static_cast<png_uint_32>(image.width) > kMaxDimension ||
        static_cast<png_uint_32>(image.height) > kMaxDimension ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * kBytesPerPixel) {
        setError(error, "image has no pixels or its buffer does not match its size");
        return false;
    }

    WriteState state;
    state.file = std::fopen(path.c_str(), "wb");
    if (!state.file) {
        setError(error, "cannot create " + path);
        return false;
    }
    state.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, static_cast<PngCallbackState*>(&state),
                                        onPngError, onPngWarning);
    if (state.png) state.info = png_create_info_struct(state.png);

    std::vector<png_bytep> rows;
    bool ok = state.png && state.info;
    if (!ok)
        copyMessage(&state, "cannot start the PNG encoder");
    else
        ok = writePixels(state, image, rows);
    if (ok && std::fflush(state.file) != 0) {
        copyMessage(&state, "cannot write the file");
        ok = false;
    }
    FILE* file = state.file;
    state.file = nullptr;
    if (std::fclose(file) != 0 && ok) {
        copyMessage(&state, "cannot write the file");
        ok = false;
    }
    if (!ok) {
        // A half-written file would later fail to decode as if corrupt.
        std::remove(path.c_str());
        setError(error, state.message);
        return false;
    }
    return true;
}

}  // namespace engine
