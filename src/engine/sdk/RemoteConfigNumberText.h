#pragma once

#include <optional>
#include <string_view>

namespace Engine {

/// The one number grammar of remote configuration texts, shared by the typed getters of
/// the service and by the game's comma-separated lists, so that a value reads the same
/// whether it stands alone or inside a list.
///
/// Both forms allow white space (space, tab, line feed, vertical tab, form feed, carriage
/// return) before and after the number and nothing else around it; the text is read
/// independently of any locale ("." is the only decimal separator, there are no group
/// separators).
class RemoteConfigNumberText {
public:
    /// Optional "+" or "-", then one or more decimal digits; the value must fit a signed
    /// 32-bit integer. "1e3", "1.0", "0x10", "1 000" and "" do not parse.
    static std::optional<int> ParseInt(std::string_view text);

    /// Optional sign, digits with an optional "." fraction (at least one digit in all:
    /// "5", "5.", ".5", "5.25"), then an optional exponent ("e" or "E", optional sign,
    /// one or more digits). The value is rounded to the nearest single-precision float;
    /// a value whose magnitude is beyond single precision (over about 3.4e38, or so small
    /// that it would read as zero) does not parse. "inf", "nan", hexadecimal floats and a
    /// "," as decimal separator ("0,5") do not parse.
    static std::optional<float> ParseFloat(std::string_view text);

    /// `text` without the leading and trailing white space of the grammar.
    static std::string_view Trim(std::string_view text);
};

}  // namespace Engine
