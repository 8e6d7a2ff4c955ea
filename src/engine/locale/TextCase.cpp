/*
 * Upper-cases UTF-8 by decoding, mapping and re-encoding one code point at a time; the byte count
 * may change.
 */
#include "engine/locale/TextCase.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace Engine {

std::string TextCase::ToUpperInvariant(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
    const auto length = static_cast<int32_t>(utf8.size());
    int32_t i = 0;
    while (i < length) {
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        // U8_NEXT reports an ill-formed sequence as a negative value and still advances `i`, so
        // the loop ends.
        const UChar32 upper = c < 0 ? 0xFFFD : u_toupper(c);
        char buffer[U8_MAX_LENGTH];
        int32_t n = 0;
        U8_APPEND_UNSAFE(reinterpret_cast<uint8_t*>(buffer), n, upper);  // the buffer holds any code point
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
}

}  // namespace Engine
