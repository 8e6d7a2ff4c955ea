/*
 * Estimates text width without a font by counting narrow, wide and zero-width code points and
 * scaling the sum by the font size.
 */
#include "engine/ui/TextMeasurer.h"

#include "engine/ui/Utf8.h"

namespace Engine {
namespace {

// Width class of a code point in narrow advances: 0, 1 or 2.
int WidthClass(char32_t c) {
    // Must be tested before the wide ranges: 0x1F3FB to 0x1F3FF also lies inside 0x1F300 to
    // 0x1FAFF and would otherwise count as 2.
    if ((c >= 0x0300 && c <= 0x036F) || c == 0x200B || c == 0x200C || c == 0x200D ||
        (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x1F3FB && c <= 0x1F3FF))
        return 0;
    if ((c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
        (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0x1F300 && c <= 0x1FAFF) ||
        (c >= 0x20000 && c <= 0x3FFFD))
        return 2;
    return 1;
}

}  // namespace

float MonospaceTextMeasurer::Advance(std::string_view text, float fontSize) const {
    int units = 0;
    std::size_t offset = 0;
    while (offset < text.size()) {
        const auto b = static_cast<unsigned char>(text[offset]);
        if (b < 0x80u) {  // the common case without decoding
            ++units;
            ++offset;
            continue;
        }
        // Decode also moves `offset` past the code point. "aé日" gives 1 + 1 + 2 = 4 units, so 44
        // at size 20 with the default advance.
        units += WidthClass(Utf8::Decode(text, offset));
    }
    return static_cast<float>(units) * advance * fontSize;
}

const MonospaceTextMeasurer& MonospaceTextMeasurer::Default() {
    static const MonospaceTextMeasurer instance;
    return instance;
}

}  // namespace Engine
