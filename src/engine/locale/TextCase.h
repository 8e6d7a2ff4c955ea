#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// Case conversion by the locale data's invariant rules (ICU's root locale), for every
/// script. Game code asks here instead of calling the locale library itself.
class TextCase {
public:
    TextCase() = delete;

    /// `utf8` in upper case, one code point for one (simple mapping: the text keeps its
    /// length, so a caret position stays valid; "ß" stays "ß"). Malformed bytes become U+FFFD.
    static std::string ToUpperInvariant(std::string_view utf8);
};

}  // namespace Engine
