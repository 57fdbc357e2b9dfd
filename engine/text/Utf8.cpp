#include "engine/text/Utf8.h"

namespace engine {

namespace {

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // The length and the allowed range of the second byte follow from
        // the lead byte; the narrowed ranges rule out overlong forms,
        // surrogates and values past U+10FFFF.
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        char32_t cp = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            cp = lead & 0x0F;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            cp = lead & 0x07;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            out.push_back(kReplacementCharacter);
            ++i;
            continue;
        }
        std::size_t used = 1;
        bool complete = true;
        for (; used < length; ++used) {
            if (i + used >= n) {
                complete = false;
                break;
            }
            const auto b = static_cast<unsigned char>(text[i + used]);
            const bool inRange = used == 1 ? (b >= low && b <= high) : isContinuation(b);
            if (!inRange) {
                complete = false;
                break;
            }
            cp = (cp << 6) | (b & 0x3F);
        }
        // A broken sequence is replaced as a whole, and decoding resumes at
        // the byte that broke it.
        out.push_back(complete ? cp : kReplacementCharacter);
        i += used;
    }
    return out;
}

}  // namespace engine
