/*
 * Turns text with size tags into runs of plain text that each carry one size. ParseRichText scans
 * from left to right, gathering characters until a valid tag changes the current size, and a stack
 * brings back the enclosing size at each close. Sizes stay symbolic in the runs; Resolve turns
 * them into canvas units once the font size is known, so the same runs can be laid out at several
 * sizes.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace Engine {
namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: std::tolower is undefined for negative values, which bytes of non-ASCII
    // text can be where char is signed.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && EqualsNoCase(s.substr(s.size() - suffix.size()), suffix);
}

std::optional<float> ParseNumber(std::string_view s) {
    if (s.empty()) return std::nullopt;
    float value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed);
    // The whole string must be consumed, so "12abc" is rejected rather than read as 12. The fixed
    // format also refuses exponents such as "1e3".
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// The value of `<size=VALUE>`; empty when it is not a size we understand.
std::optional<RichTextSize> ParseSizeValue(std::string_view v) {
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (v.empty()) return std::nullopt;
    RichTextSize size;
    // A sign makes the value an offset: "-5" on a base of 40 resolves to 35. The sign is removed
    // first because from_chars does not accept a leading plus.
    if (v.front() == '+' || v.front() == '-') {
        const bool negative = v.front() == '-';
        v.remove_prefix(1);
        if (EndsWithNoCase(v, "px")) v.remove_suffix(2);
        const auto n = ParseNumber(v);
        if (!n) return std::nullopt;
        size.kind = RichTextSize::Kind::Offset;
        size.value = negative ? -*n : *n;
        return size;
    }
    if (v.back() == '%') {
        const auto n = ParseNumber(v.substr(0, v.size() - 1));
        if (!n) return std::nullopt;
        size.kind = RichTextSize::Kind::Percent;
        size.value = *n;
        return size;
    }
    if (EndsWithNoCase(v, "em")) {
        const auto n = ParseNumber(v.substr(0, v.size() - 2));
        if (!n) return std::nullopt;
        size.kind = RichTextSize::Kind::Percent;
        // Ems are stored as percent: "1.5em" becomes 150, which on a base of 40 resolves to 60.
        size.value = *n * 100.0f;
        return size;
    }
    if (EndsWithNoCase(v, "px")) v.remove_suffix(2);
    const auto n = ParseNumber(v);
    if (!n) return std::nullopt;
    size.kind = RichTextSize::Kind::Absolute;
    size.value = *n;
    return size;
}

}  // namespace

float RichTextSize::Resolve(float base) const {
    float size = base;
    switch (kind) {
        case Kind::Base:
            break;
        case Kind::Absolute:
            size = value;
            break;
        case Kind::Percent:
            size = base * value / 100.0f;
            break;
        case Kind::Offset:
            size = base + value;
            break;
    }
    // A large negative offset ends at zero: −50 on a base of 40 gives 0, not −10.
    return std::max(size, 0.0f);
}

std::vector<RichTextRun> ParseRichText(std::string_view text) {
    std::vector<RichTextRun> runs;
    std::vector<RichTextSize> stack;  // sizes in force before each open tag
    RichTextSize current;
    std::string pending;

    auto flush = [&] {
        if (pending.empty()) return;
        // Joins text whose size did not really change: "a<size=5></size>b" gives the single run
        // "ab".
        if (!runs.empty() && runs.back().size == current)
            runs.back().text += pending;
        else
            runs.push_back(RichTextRun{pending, current});
        pending.clear();
    };

    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view body = text.substr(i + 1, close - i - 1);
                if (EqualsNoCase(body, "/size")) {
                    if (!stack.empty()) {
                        // The pending text belongs to the old size, so it must be flushed before
                        // `current` changes. "a<size=50%>b</size>c" gives "a" at base, "b" at 50
                        // percent and "c" at base.
                        flush();
                        current = stack.back();
                        stack.pop_back();
                        i = close + 1;
                        continue;
                    }
                } else if (body.size() > 5 && EqualsNoCase(body.substr(0, 5), "size=")) {
                    // A value that cannot be parsed leaves the stack untouched and falls through
                    // to the literal path below.
                    if (const auto size = ParseSizeValue(body.substr(5))) {
                        flush();
                        stack.push_back(current);
                        current = *size;
                        i = close + 1;
                        continue;
                    }
                }
            }
        }
        // Only one character is taken, not everything up to '>'. In "<b<size=5>c" the first "<b"
        // stays as text and the size tag after it is still recognised.
        pending.push_back(text[i]);
        ++i;
    }
    flush();
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (const RichTextRun& run : ParseRichText(text)) out += run.text;
    return out;
}

}  // namespace Engine
