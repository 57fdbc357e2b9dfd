#pragma once

#include <string>
#include <string_view>

namespace engine {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes UTF-8 text into code points. Each ill-formed piece (a stray
// continuation byte, a bad lead byte, an overlong form, a surrogate, a
// value past U+10FFFF, a sequence cut short by the next lead byte or by the
// end of the text) becomes one U+FFFD; decoding never reads past the end.
std::u32string decodeUtf8(std::string_view text);

}  // namespace engine
