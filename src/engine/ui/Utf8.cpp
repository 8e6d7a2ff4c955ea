/*
 * Cleans and walks UTF-8 text by code points. Sanitize is the gate: it keeps only sequences that
 * ValidSequenceLength accepts. The stepping functions merely look for bytes that are not
 * continuation bytes, and Decode trusts the lead byte, so they give meaningful results only on
 * well-formed text. Prefix builds on ByteOffset, which builds on Next.
 */
#include "engine/ui/Utf8.h"

namespace Engine::Utf8 {
namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0u) == 0x80u;
}

// Length of the well-formed sequence at `offset`, or 0 when it is malformed.
std::size_t ValidSequenceLength(std::string_view text, std::size_t offset) {
    const auto b0 = static_cast<unsigned char>(text[offset]);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (b0 < 0x80u) return 1;
    if ((b0 & 0xE0u) == 0xC0u) {
        length = 2;
        value = b0 & 0x1Fu;
        // The smallest value that needs this length; anything lower is an overlong form and is
        // refused below.
        minimum = 0x80;
    } else if ((b0 & 0xF0u) == 0xE0u) {
        length = 3;
        value = b0 & 0x0Fu;
        minimum = 0x800;
    } else if ((b0 & 0xF8u) == 0xF0u) {
        length = 4;
        value = b0 & 0x07u;
        minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as malformed, and this check also keeps the
    // loop inside the view.
    if (offset + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(text[offset + i]);
        if (!IsContinuation(b)) return 0;
        value = (value << 6) | (b & 0x3Fu);
    }
    // For example, bytes C0 AF decode to 0x2F, which is below the two-byte minimum of 0x80, so
    // they are rejected.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

std::string Sanitize(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t n = ValidSequenceLength(text, i);
        if (n == 0) {
            ++i;  // drop one byte and resynchronise on the next
            continue;
        }
        out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    // Each code point has exactly one byte that is not a continuation byte, so counting those is
    // enough.
    for (const char c : text)
        if (!IsContinuation(static_cast<unsigned char>(c))) ++count;
    return count;
}

std::size_t Next(std::string_view text, std::size_t offset) {
    if (offset >= text.size()) return text.size();
    ++offset;
    while (offset < text.size() && IsContinuation(static_cast<unsigned char>(text[offset]))) ++offset;
    return offset;
}

std::size_t Previous(std::string_view text, std::size_t offset) {
    if (offset == 0) return 0;
    // An offset past the end is pulled back first, so the step lands on the start of the last code
    // point.
    if (offset > text.size()) offset = text.size();
    --offset;
    while (offset > 0 && IsContinuation(static_cast<unsigned char>(text[offset]))) --offset;
    return offset;
}

std::size_t ByteOffset(std::string_view text, std::size_t index) {
    std::size_t offset = 0;
    // Steps from the start of the text on each call, so the cost grows with index.
    for (std::size_t i = 0; i < index && offset < text.size(); ++i) offset = Next(text, offset);
    return offset;
}

std::string_view Prefix(std::string_view text, std::size_t count) {
    return text.substr(0, ByteOffset(text, count));
}

// Needs offset < text.size(), since the first byte is read without a check.
char32_t Decode(std::string_view text, std::size_t& offset) {
    const auto b0 = static_cast<unsigned char>(text[offset]);
    std::size_t length = 1;
    char32_t value = b0;
    if (b0 >= 0xF0u) {
        length = 4;
        value = b0 & 0x07u;
    } else if (b0 >= 0xE0u) {
        length = 3;
        value = b0 & 0x0Fu;
    } else if (b0 >= 0xC0u) {
        length = 2;
        value = b0 & 0x1Fu;
    }
    for (std::size_t i = 1; i < length && offset + i < text.size(); ++i)
        value = (value << 6) | (static_cast<unsigned char>(text[offset + i]) & 0x3Fu);
    offset += length;
    return value;
}

}  // namespace Engine::Utf8
