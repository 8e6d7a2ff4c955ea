/*
 * Pins down how a comma-separated text is read into a price table of fixed length. A list is taken
 * whole or refused whole: one bad piece leaves the table as it was, a short list sets the leading
 * entries, and a long one fills the table and has its surplus counted. One table-driven suite
 * covers integers and another floats, both starting from known entries so that an untouched one
 * can be recognised. A last test checks the text that describes an outcome.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/config/RemoteListRule.h"

namespace Halcyra::RemoteSet {
namespace {

constexpr std::array<int, 5> kStart{100, 125, 200, 250, 300};

using Table5 = std::array<int, 5>;
// An empty optional, so value_or in the test falls back to kStart and has_value gives the expected
// applied flag.
const std::optional<Table5> kRejected;

struct IntCase {
    const char* name;
    std::string text;
    std::optional<Table5> expected;  ///< kRejected: the table must stay as it was.
    // Counts valid pieces past the fifth. It stays 0 for a refused list, even one with a sixth
    // piece such as "1,2,3,4,5,six".
    int extraPieces = 0;
};

class IntListRule : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntListRule, AppliesWholeListOrNothing) {
    const IntCase& c = GetParam();
    std::array<int, 5> table = kStart;
    const RemoteListOutcome outcome = RemoteListRule::IdleStringPricesToIntPrices(c.text, table);
    EXPECT_EQ(table, c.expected.value_or(kStart));
    EXPECT_EQ(outcome.applied, c.expected.has_value());
    EXPECT_EQ(outcome.extraPieces, c.extraPieces);
}

const int kMax = std::numeric_limits<int>::max();
const int kMin = std::numeric_limits<int>::min();

// Surplus pieces are ignored but still parsed: "1,2,3,4,5,6,7" fills five entries and reports 2
// extra, while "six" in sixth place refuses the list. The lambda supplies the test names, which
// GoogleTest requires to be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntListRule,
    ::testing::Values(
        IntCase{"ThreePiecesSetFirstThree", "100,150,220", Table5{100, 150, 220, 250, 300}},
        IntCase{"EmptyMiddlePieceRejects", "100,,220", kRejected}, IntCase{"EmptyTextRejects", "", kRejected},
        IntCase{"TrailingCommaRejects", "1,2,", kRejected}, IntCase{"OnlyCommaRejects", ",", kRejected},
        IntCase{"BlanksAroundPiecesAllowed", " 1 ,\t2\n, 3 ", Table5{1, 2, 3, 250, 300}},
        IntCase{"BlankOnlyPieceRejects", "1, ,3", kRejected},
        IntCase{"BlankInsideNumberRejects", "1 0,2", kRejected},
        IntCase{"SignsAllowed", "+7,-8,-0", Table5{7, -8, 0, 250, 300}},
        IntCase{"DoubleSignRejects", "+-7", kRejected}, IntCase{"SignAloneRejects", "-", kRejected},
        IntCase{"Int32LimitsAllowed", "2147483647,-2147483648", Table5{kMax, kMin, 200, 250, 300}},
        IntCase{"OverflowRejects", "2147483648", kRejected},
        IntCase{"UnderflowRejects", "-2147483649", kRejected},
        IntCase{"HugeDigitRunRejects", std::string(400, '9'), kRejected},
        IntCase{"ExponentRejectsInIntList", "1e3", kRejected},
        IntCase{"FractionRejectsInIntList", "1.0", kRejected}, IntCase{"HexRejects", "0x10", kRejected},
        IntCase{"GroupSeparatorRejects", "1_000", kRejected},
        IntCase{"NonNumericPieceRejects", "100,abc,220", kRejected},
        IntCase{"BadLastPieceLeavesFirstEntries", "1,2,3,x", kRejected},
        IntCase{"LeadingZerosAllowed", "007", Table5{7, 125, 200, 250, 300}},
        IntCase{"FullLengthReplacesAll", "5,4,3,2,1", Table5{5, 4, 3, 2, 1}},
        IntCase{"LongerListSetsAllAndIgnoresExtra", "1,2,3,4,5,6,7", Table5{1, 2, 3, 4, 5}, 2},
        IntCase{"LongerListWithBadExtraRejects", "1,2,3,4,5,six", kRejected}),
    [](const ::testing::TestParamInfo<IntCase>& param) { return std::string(param.param.name); });

struct FloatCase {
    const char* name;
    std::string text;
    std::vector<float> expected;  ///< Empty when the list must be rejected.
};

class FloatListRule : public ::testing::TestWithParam<FloatCase> {};

// Entries past the end of a short list must still hold 9: "0.1,2.5" gives 0.1f, 2.5f, 9. The
// comparison is exact on purpose, since a parsed decimal has to be the same float as the
// compiler's literal.
TEST_P(FloatListRule, ReadsInvariantNumbersOrRejects) {
    const FloatCase& c = GetParam();
    std::array<float, 3> table{9.0f, 9.0f, 9.0f};
    const RemoteListOutcome outcome = RemoteListRule::IdleStringPricesToFloatPrices(c.text, table);
    ASSERT_EQ(outcome.applied, !c.expected.empty());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const float want = i < c.expected.size() ? c.expected[i] : 9.0f;
        EXPECT_EQ(table[i], want) << "entry " << i;
    }
}

// Range is judged in single precision: 1e39 lies above the largest float, about 3.4e38, and 1e-50
// is below the smallest one, so it is refused instead of becoming 0. "0.1,0,5.5x" splits into
// three pieces, and the last one spoils the list.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloatListRule,
    ::testing::Values(
        FloatCase{"DecimalsRoundToNearestFloat", "0.1,2.5", {0.1f, 2.5f}},
        FloatCase{"IntegersAllowed", "1,2,3", {1.0f, 2.0f, 3.0f}},
        FloatCase{"SignsAndBlanks", " -0.5 , +1.5 ", {-0.5f, 1.5f}},
        FloatCase{"ExponentsAllowed", "1e2,2.5E-1,3e+0", {100.0f, 0.25f, 3.0f}},
        FloatCase{"BareDotSidesAllowed", "5.,.5", {5.0f, 0.5f}}, FloatCase{"DotAloneRejects", ".", {}},
        FloatCase{"ExponentWithoutDigitsRejects", "1e", {}}, FloatCase{"InfinityTextRejects", "inf", {}},
        FloatCase{"NanTextRejects", "nan", {}}, FloatCase{"HexFloatRejects", "0x1p3", {}},
        FloatCase{"BeyondSinglePrecisionRejects", "1e39", {}},
        FloatCase{"UnderflowToZeroRejects", "1e-50", {}},
        FloatCase{"SemicolonSeparatorRejects", "0.1;0.2", {}}, FloatCase{"EmptyPieceRejects", "0.1,,0.3", {}},
        // A comma is always the list separator: "0,5" is the two pieces 0 and 5.
        FloatCase{"CommaIsNeverADecimalSeparator", "0,5", {0.0f, 5.0f}},
        FloatCase{"CommaDecimalsInOnePieceReject", "0.1,0,5.5x", {}}),
    [](const ::testing::TestParamInfo<FloatCase>& param) { return std::string(param.param.name); });

// Pieces are numbered from 1 in the message. The refused "5,x" leaves {1, 2} even though its first
// piece was good; "5,6,7" then sets both entries and has one piece left over.
TEST(RemoteListOutcome, DescribesRejectedPieceAndIgnoredExtras) {
    std::array<int, 2> table{1, 2};
    EXPECT_EQ(RemoteListRule::IdleStringPricesToIntPrices("5,x", table).Describe(),
              "piece 2 of the list (\"x\") is not a valid number; the table keeps its values");
    EXPECT_EQ(RemoteListRule::IdleStringPricesToIntPrices("5,6,7", table).Describe(),
              "2 entries set; 1 piece beyond the table's length ignored");
}

}  // namespace
}  // namespace Halcyra::RemoteSet
