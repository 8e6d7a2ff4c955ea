/*
 * Turns inspected values into text, parses text back into values and compares two of them. All of
 * this rests on the order of alternatives in the variant: index 0 to 4 means bool, int, float,
 * string and vector, and the name table, the parser's switch and the index checks repeat that
 * order by number. Parsing with a value as the pattern yields the same kind, which is what Compare
 * demands of its two sides. No state is kept, and unusable input comes back as a failed Result
 * with a reason.
 */
#include "engine/inspect/InspectValue.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace Engine {
namespace {

// Rounds to four decimals, then strips the padding: 2.5 prints as 2.5000 and ends as 2.5. The
// decimal point stops the zero loop, so 100.0000 becomes 100 and not 1.
std::string FormatFloat(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    // The largest finite float has 39 digits before the point; sign, point and four decimals bring
    // it to 45 characters, so 64 are enough.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", static_cast<double>(f));
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative such as -0.00001 rounds to -0.0000 and is trimmed to -0.
    if (s == "-0") s = "0";
    return s;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool ParseFloat(std::string_view s, float& out) {
    s = Trim(s);
    // from_chars accepts a minus sign but no plus.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    // The whole text must be consumed, so 1.5x fails. from_chars also reads inf and nan, which the
    // finite check turns away.
    return !s.empty() && ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace

const char* KindName(const InspectValue& value) {
    // Must follow the order of the variant's alternatives, since the index picks the name.
    static const char* const names[] = {"bool", "int", "float", "string", "vector"};
    return names[value.index()];
}

std::string FormatValue(const InspectValue& value) {
    if (auto b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (auto i = std::get_if<int>(&value)) return std::to_string(*i);
    if (auto f = std::get_if<float>(&value)) return FormatFloat(*f);
    if (auto s = std::get_if<std::string>(&value)) return *s;
    const Vector3 v = std::get<Vector3>(value);
    return "(" + FormatFloat(v.x) + ", " + FormatFloat(v.y) + ", " + FormatFloat(v.z) + ")";
}

// Only the kind of `like` counts, not its content. Failure messages quote the trimmed text.
Result<InspectValue> ParseValueLike(const InspectValue& like, std::string_view raw) {
    using R = Result<InspectValue>;
    const std::string_view text = Trim(raw);
    const std::string shown(text);
    switch (like.index()) {
        case 0:
            if (text == "true" || text == "1") return InspectValue(true);
            if (text == "false" || text == "0") return InspectValue(false);
            return R::Failure("expected true or false, got '" + shown + "'");
        case 1: {
            int v = 0;
            std::string_view t = text;
            if (!t.empty() && t.front() == '+') t.remove_prefix(1);
            auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
            // 12.5 stops at the point and leaves ptr short of the end; a number too large for int
            // sets ec.
            if (t.empty() || ec != std::errc() || ptr != t.data() + t.size())
                return R::Failure("expected an integer, got '" + shown + "'");
            return InspectValue(v);
        }
        case 2: {
            float f = 0;
            if (!ParseFloat(text, f)) return R::Failure("expected a number, got '" + shown + "'");
            return InspectValue(f);
        }
        case 3:
            // Quotes let a string keep blanks at its ends, which the trim has removed otherwise.
            // The size test keeps a lone quote from serving as both the opening and the closing
            // one.
            if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
                return InspectValue(std::string(text.substr(1, text.size() - 2)));
            return InspectValue(shown);
        default: {
            std::string_view t = text;
            if (t.size() >= 2 && t.front() == '(' && t.back() == ')') t = t.substr(1, t.size() - 2);
            std::vector<float> parts;
            std::size_t at = 0;
            // Commas and spaces both separate, and empty pieces are skipped: 1, 2, 3 splits into
            // 1, nothing, 2, nothing, 3. After the last piece `at` becomes size + 1, which ends
            // the loop.
            while (at <= t.size()) {
                std::size_t next = t.find_first_of(", ", at);
                if (next == std::string_view::npos) next = t.size();
                const std::string_view piece = t.substr(at, next - at);
                if (!piece.empty()) {
                    float f = 0;
                    if (!ParseFloat(piece, f))
                        return R::Failure("expected a vector 'x y z', got '" + shown + "'");
                    parts.push_back(f);
                }
                at = next + 1;
            }
            if (parts.size() != 3) return R::Failure("expected a vector 'x y z', got '" + shown + "'");
            return InspectValue(Vector3{parts[0], parts[1], parts[2]});
        }
    }
}

const char* OpText(CompareOp op) {
    switch (op) {
        case CompareOp::Equal:
            return "==";
        case CompareOp::NotEqual:
            return "!=";
        case CompareOp::Less:
            return "<";
        case CompareOp::Greater:
            return ">";
        case CompareOp::LessEqual:
            return "<=";
        case CompareOp::GreaterEqual:
            return ">=";
    }
    return "?";
}

// The switch at the end needs just `equal`, a and b. Kinds without an order leave a and b at 0,
// which does no harm because ordering operators on them have already failed.
Result<bool> Compare(const InspectValue& actual, CompareOp op, const InspectValue& expected) {
    auto withArticle = [](const InspectValue& v) {
        return std::string(v.index() == 1 ? "an " : "a ") + KindName(v);
    };
    if (actual.index() != expected.index())
        return Result<bool>::Failure("cannot compare " + withArticle(actual) + " with " +
                                     withArticle(expected));
    const bool ordering = op != CompareOp::Equal && op != CompareOp::NotEqual;
    if (ordering && actual.index() != 1 && actual.index() != 2)
        return Result<bool>::Failure(std::string("operator ") + OpText(op) +
                                     " needs an int or float field, this is " + withArticle(actual));
    bool equal = false;
    double a = 0, b = 0;
    if (auto i = std::get_if<int>(&actual)) {
        // A double holds every 32-bit int exactly, so integers compare without rounding.
        a = *i;
        b = std::get<int>(expected);
        equal = a == b;
    } else if (auto f = std::get_if<float>(&actual)) {
        a = *f;
        b = std::get<float>(expected);
        equal = std::abs(a - b) <= kInspectTolerance;
    } else if (auto v = std::get_if<Vector3>(&actual)) {
        const Vector3 w = std::get<Vector3>(expected);
        equal = std::abs(v->x - w.x) <= kInspectTolerance && std::abs(v->y - w.y) <= kInspectTolerance &&
                std::abs(v->z - w.z) <= kInspectTolerance;
    } else {
        equal = actual == expected;
    }
    switch (op) {
        case CompareOp::Equal:
            return equal;
        case CompareOp::NotEqual:
            return !equal;
        case CompareOp::Less:
            // Values within the tolerance count as equal for ordering too: 1.0005 against 1 is
            // neither less nor greater, but it does satisfy <= and >=.
            return !equal && a < b;
        case CompareOp::Greater:
            return !equal && a > b;
        case CompareOp::LessEqual:
            return equal || a < b;
        case CompareOp::GreaterEqual:
            return equal || a > b;
    }
    return false;
}

}  // namespace Engine
