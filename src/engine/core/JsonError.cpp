/*
 * Turns a JSON library exception into a short fault description and a place in the text. From
 * hands the message to KindOf, which strips the library's prefixes and cuts out the last token
 * read, then derives line and column from the byte offset. Describe joins the two for display.
 */
#include "engine/core/JsonError.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

namespace Engine {
namespace {

constexpr std::string_view kLastRead = "; last read: '";

// The parser's names of what it expected; fixed texts, never document content.
constexpr std::array<std::string_view, 10> kExpectedSuffixes{"; expected '['",
                                                             "; expected '{'",
                                                             "; expected ']'",
                                                             "; expected '}'",
                                                             "; expected ':'",
                                                             "; expected ','",
                                                             "; expected string literal",
                                                             "; expected end of input",
                                                             "; expected '[', '{', or a literal",
                                                             "; expected number literal"};

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}
bool EndsWith(std::string_view text, std::string_view suffix) {
    // The size check must come first: on a shorter text the subtraction would wrap and substr
    // would throw.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// nlohmann's texts: "[json.exception.parse_error.101] parse error at line 1, column 7:
// syntax error while parsing value - invalid literal; last read: '<token>'; expected ...".
std::string KindOf(const std::exception& failure, std::string_view lastToken) {
    // This view borrows the exception's own buffer; whatever is kept is copied into `kind` before
    // returning.
    std::string_view text = failure.what();
    if (StartsWith(text, "[json.exception.")) {
        const std::size_t close = text.find("] ");
        if (close != std::string_view::npos) text.remove_prefix(close + 2);
    }
    if (StartsWith(text, "parse error")) {
        const std::size_t colon = text.find(": ");
        if (colon != std::string_view::npos) text.remove_prefix(colon + 2);
    }
    std::string kind;
    // The first match is the parser's own marker, since the token follows it, so a token
    // containing the same words cannot move the cut.
    if (const std::size_t at = text.find(kLastRead); at != std::string_view::npos) {
        kind = std::string(text.substr(0, at));
        const std::string_view rest = text.substr(at + kLastRead.size());
        // The token is cut only when a closing quote follows it: with lastToken "ab", the rest
        // "ab'; expected ']'" leaves "; expected ']'".
        if (!lastToken.empty() && StartsWith(rest, lastToken) && rest.size() > lastToken.size() &&
            rest[lastToken.size()] == '\'') {
            kind += rest.substr(lastToken.size() + 1);
        } else {
            // The token's end cannot be told apart from its content; keep only a suffix
            // that is one of the parser's own words.
            for (std::string_view suffix : kExpectedSuffixes)
                if (EndsWith(rest, suffix)) kind += suffix;
        }
    } else if (const std::size_t quote = text.find(" parsing '"); quote != std::string_view::npos) {
        kind = std::string(text.substr(0, quote));  // "number overflow parsing '1e400'"
    } else {
        kind = std::string(text);
    }
    // Anything outside printable ASCII becomes '?', one for each byte of a multi-byte character.
    for (char& c : kind) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f) c = '?';
    }
    return kind;
}

}  // namespace

std::string JsonError::Describe() const {
    if (line == 0) return kind;
    return kind + " at line " + std::to_string(line) + ", column " + std::to_string(column) + " (byte " +
           std::to_string(byte) + ")";
}

JsonError JsonError::From(std::string_view document, const std::exception& failure, std::size_t position,
                          std::string_view lastToken) {
    JsonError error;
    error.kind = KindOf(failure, lastToken);
    // A position given by the caller wins; an exception that is not a parse error has none, so
    // line stays 0 and Describe gives the kind alone.
    if (position == kUnknownPosition) {
        if (const auto* parse = dynamic_cast<const nlohmann::json::parse_error*>(&failure))
            position = parse->byte;
    }
    if (position == kUnknownPosition) return error;
    // The parser counts the bytes it has read, the faulty one included.
    error.byte = std::min(position > 0 ? position - 1 : 0, document.size());
    const std::string_view before = document.substr(0, error.byte);
    error.line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    error.column = error.byte - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    return error;
}

}  // namespace Engine
