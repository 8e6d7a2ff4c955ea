#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// How a `<size=…>` tag sets the size of the text after it. Relative forms refer to the
/// element's own font size (after auto-size), not to the enclosing tag, so nested tags do
/// not compound.
struct RichTextSize {
    enum class Kind { Base, Absolute, Percent, Offset };
    Kind kind = Kind::Base;
    float value =
        0.0f;  ///< Absolute: canvas units; Percent: percent of the base; Offset: canvas units added.

    /// The size in canvas units for an element whose font size is `base`. [>= 0]
    float Resolve(float base) const;
    bool operator==(const RichTextSize&) const = default;
};

/// A stretch of text with one size.
struct RichTextRun {
    std::string text;  ///< UTF-8, tags removed.
    RichTextSize size;
    bool operator==(const RichTextRun&) const = default;
};

/// Splits text into runs at size tags. Accepted: `<size=N>`, `<size=Npx>`, `<size=N%>`,
/// `<size=Nem>`, `<size=+N>`, `<size=-N>` (N decimal, optionally in double quotes; tag name
/// in any case) and `</size>`, which returns to the size before the matching open tag. An
/// open tag without a close lasts to the end. Anything else that looks like a tag, and a
/// close without an open, is kept as literal text, so user text never disappears.
std::vector<RichTextRun> ParseRichText(std::string_view text);

/// The text of all runs, tags removed.
std::string StripRichText(std::string_view text);

}  // namespace Engine
