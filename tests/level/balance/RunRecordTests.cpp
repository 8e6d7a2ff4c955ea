/*
 * Checks the text and figures that balance runs are reduced to. A RunRecord is written as CSV and
 * read back, both as one summary row and as a table of series samples. Spread::Of condenses one
 * value per run into minimum, median and maximum, and SvgChart turns bands of values into SVG
 * text. No game world is built: the tests compare plain strings and numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "level/balance/BalanceReport.h"
#include "level/balance/RunRecord.h"
#include "level/balance/SvgChart.h"

namespace {

using Halcyra::Level::Balance::Milestone;
using Halcyra::Level::Balance::RunRecord;
using Halcyra::Level::Balance::SeriesSample;
using Halcyra::Level::Balance::Spread;
using Halcyra::Level::Balance::SvgChart;

TEST(RunRecord, RowReadsBackWithMilestonesNotReachedLeftEmpty) {
    RunRecord r;
    r.seed = 7;
    r.variant = "cheap";
    r.At(Milestone::FirstRoom) = 40.866666;
    r.At(Milestone::NoAdsOffer) = 129.08;
    r.finalBalance = 1240;
    r.cumulativeMoney = 2155;
    r.level = 5;
    r.interstitialsSeen = 4;
    const std::string row = r.CsvRow();
    EXPECT_EQ(row, "7,cheap,40.87,,,,,,,,,,129.08,1240,2155,5,0,4");
    auto back = RunRecord::ParseRow(row);
    ASSERT_TRUE(back) << back.error();
    // Compares text, not the doubles: 40.866666 was written as 40.87, so the exact time is gone,
    // but the rounded one must print the same again.
    EXPECT_EQ(back.value().CsvRow(), row);
    EXPECT_FALSE(back.value().At(Milestone::Storey2));
    // The header has a column for every field of the row.
    const std::string header = RunRecord::CsvHeader();
    EXPECT_EQ(std::count(row.begin(), row.end(), ','), std::count(header.begin(), header.end(), ','));

    // In turn: too few fields, a seed that is no number, an empty variant, a negative time, and a
    // word in the last count.
    for (const char* bad : {"7,cheap,40.87", "x,cheap,,,,,,,,,,,,1,2,3,4,5", "7,,,,,,,,,,,,,1,2,3,4,5",
                            "7,cheap,-1,,,,,,,,,,,1,2,3,4,5", "7,cheap,,,,,,,,,,,,1,2,3,4,five"})
        EXPECT_FALSE(RunRecord::ParseRow(bad)) << bad;
}

TEST(RunRecord, SeriesReadsBackAndRefusesForeignText) {
    RunRecord r;
    r.series = {{10, 540, 200, 1, 1, 1, 0, 0}, {20, 575, 235, 2, 1, 2, 0, 3}};
    RunRecord back;
    ASSERT_TRUE(back.ParseSeries(r.SeriesCsv()));
    EXPECT_EQ(back.SeriesCsv(), r.SeriesCsv());
    EXPECT_FALSE(back.ParseSeries("time,money\n1,2\n"));
    // The right header is not enough: this row has three values where a sample has eight.
    EXPECT_FALSE(back.ParseSeries(std::string(SeriesSample::CsvHeader()) + "\n10,1,2\n"));
}

// A run that never got there is later than every run that did, so most runs missing it makes
// the median "not reached" rather than the median of the few.
TEST(Spread, RunsThatMissedAMilestoneCountAsLaterThanAll) {
    struct Case {
        std::vector<std::optional<double>> values;
        std::optional<double> min, median, max;
        int reached;
    };
    const std::optional<double> none;
    // With an even count the median is the mean of the middle two, so 10, 20, 30, 40 gives 25. In
    // the fourth case the order is 10, 20, none, none; the middle pair includes a missing run, so
    // there is no median. std::optional itself orders empty before any number, the opposite of
    // what is needed here.
    const Case cases[] = {
        {{30.0, 10.0, 20.0}, 10.0, 20.0, 30.0, 3}, {{40.0, 10.0, 20.0, 30.0}, 10.0, 25.0, 40.0, 4},
        {{none, 10.0, 20.0}, 10.0, 20.0, none, 2}, {{none, 10.0, none, 20.0}, 10.0, none, none, 2},
        {{none, none}, none, none, none, 0},       {{}, none, none, none, 0},
    };
    for (const Case& c : cases) {
        const Spread s = Spread::Of(c.values);
        EXPECT_EQ(s.min, c.min);
        EXPECT_EQ(s.median, c.median);
        EXPECT_EQ(s.max, c.max);
        EXPECT_EQ(s.reached, c.reached);
        EXPECT_EQ(s.runs, static_cast<int>(c.values.size()));
    }
}

TEST(SvgChart, TicksAreRoundAndTheChartDrawsEveryBand) {
    // Each step is 1, 2 or 5 times a power of ten and no smaller than range / 6: 100 / 6 is about
    // 16.7, giving 20.
    const std::pair<double, double> steps[] = {{100, 20}, {60, 10},        {7, 2},
                                               {25, 5},   {123456, 50000}, {0.3, 0.05}};
    for (const auto& [range, step] : steps) EXPECT_DOUBLE_EQ(SvgChart::NiceStep(range, 6), step) << range;

    SvgChart::Settings settings;
    settings.xMax = 2;
    settings.yLabel = "money <total>";
    SvgChart::Band a{"builtin", "#33c25c", {0, 1, 2}, {0, 5, 9}, {0, 6, 10}, {0, 7, 12}};
    SvgChart::Band b{"rich", "#ff991f", {0, 1, 2}, {0, 8, 15}, {0, 9, 16}, {0, 9, 18}};
    const std::string svg = SvgChart::Draw(settings, {a, b});
    EXPECT_EQ(svg.find("<svg"), 0u);
    EXPECT_NE(svg.find("money &lt;total&gt;"), std::string::npos);  // labels are escaped
    for (const char* part : {"<polygon", "<polyline"}) {
        std::size_t count = 0;
        // Searching on from at + 1 steps past the match just counted; from at itself the loop
        // would never end.
        for (auto at = svg.find(part); at != std::string::npos; at = svg.find(part, at + 1)) ++count;
        EXPECT_EQ(count, 2u) << part;
    }
    // The axis reaches past the highest value: 18 lies under the top tick, 20.
    EXPECT_NE(svg.find(">20<"), std::string::npos);
}

}  // namespace
