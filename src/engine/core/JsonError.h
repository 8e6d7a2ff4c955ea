#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace Engine {

/// Where a JSON text failed to parse and the kind of fault, for messages that must not
/// repeat the text: documents come from outside, and their tokens may be secrets or
/// control bytes.
struct JsonError {
    std::size_t line = 0;    ///< 1-based line of the byte where the fault was found; 0 = unknown.
    std::size_t column = 0;  ///< 1-based byte column within that line.
    std::size_t byte = 0;    ///< 0-based offset of that byte in the text.
    /// The parser's description with every piece of the document left out, e.g.
    /// "syntax error while parsing object key - unexpected '}'; expected string literal".
    std::string kind;

    /// "KIND at line L, column C (byte B)", or KIND alone when the place is unknown.
    std::string Describe() const;

    /// From an exception of nlohmann::json over `document`: thrown by `parse` (the place
    /// comes from a parse error's byte count), or handed to a SAX handler's `parse_error`
    /// together with the parser's `position` and `lastToken`, which is cut out of the
    /// description.
    static JsonError From(std::string_view document, const std::exception& failure,
                          std::size_t position = kUnknownPosition, std::string_view lastToken = {});

    static constexpr std::size_t kUnknownPosition = static_cast<std::size_t>(-1);
};

}  // namespace Engine
