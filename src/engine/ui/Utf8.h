#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::Utf8 {

/// Text with every malformed sequence (stray continuation bytes, truncated or overlong
/// sequences, surrogates, values above U+10FFFF) removed, so that editing by code points
/// never splits or produces an invalid sequence.
std::string Sanitize(std::string_view text);

/// Number of code points in well-formed `text`.
std::size_t CodePointCount(std::string_view text);
/// Byte offset of code point `index` (the end of the text when past it).
std::size_t ByteOffset(std::string_view text, std::size_t index);
/// Byte offset of the code point after the one starting at `offset` (the end at most).
std::size_t Next(std::string_view text, std::size_t offset);
/// Byte offset of the code point before `offset` (0 at least).
std::size_t Previous(std::string_view text, std::size_t offset);
/// The first `count` code points of `text`.
std::string_view Prefix(std::string_view text, std::size_t count);

/// Decodes the code point at `offset` of well-formed text and advances `offset` past it.
char32_t Decode(std::string_view text, std::size_t& offset);

}  // namespace Engine::Utf8
