/*
 * Converts run records and their samples to CSV text and back. Each format has a header, a writer
 * and a parser that share one column order, so a column has to change in all three. Fields are
 * split at every comma with no quoting, so a variant name has to be free of commas. Reading is
 * strict: a wrong field count or a number with trailing text fails the row with a message.
 */
#include "level/balance/RunRecord.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace Halcyra::Level::Balance {
namespace {

// Indexed by the value of Milestone, so the entries have to stay in the enum's order.
constexpr MilestoneInfo kMilestones[kMilestoneCount] = {
    {"first_room_s", "First room bought"},
    {"storey_2_s", "Storey 2"},
    {"storey_5_s", "Storey 5"},
    {"storey_10_s", "Storey 10"},
    {"storey_25_s", "Storey 25 (top)"},
    {"manager_office_s", "Manager office"},
    {"hr_office_s", "HR office"},
    {"finance_office_s", "Finance office"},
    {"first_bellboy_s", "First bellboy"},
    {"first_utility_helper_s", "First utility helper"},
    {"no_ads_offer_s", "No-ads offer shown"},
};

std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, ',')) fields.push_back(field);
    // getline yields nothing after a final comma, so the empty last field is added by hand: "a,b,"
    // gives three fields. An empty line gives none.
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    return fields;
}

template <class T>
bool ParseNumber(const std::string& text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole field has to be consumed, so "12x" fails, and so does "12 " with its trailing
    // blank.
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Milestones fall on frames (1/60 s apart): two decimals tell every frame apart.
std::string FormatSeconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}

}  // namespace

const MilestoneInfo& InfoOf(Milestone milestone) {
    return kMilestones[static_cast<std::size_t>(milestone)];
}

std::string ClockText(double seconds) {
    // Rounding comes before the split into units, so 59.6 shows as "1:00" and never as "0:60".
    // Negative times show as "0:00".
    const long total = std::lround(std::max(0.0, seconds));
    char text[32];
    if (total >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
    return text;
}

const char* SeriesSample::CsvHeader() {
    return "time_s,balance,cumulative_money,level,storeys,rooms,helpers,groups_served";
}

std::string SeriesSample::CsvRow() const {
    std::ostringstream out;
    out << time << ',' << balance << ',' << cumulativeMoney << ',' << level << ',' << storeys << ',' << rooms
        << ',' << helpers << ',' << groupsServed;
    return out.str();
}

Engine::Result<SeriesSample> SeriesSample::ParseRow(const std::string& line) {
    const std::vector<std::string> f = SplitFields(line);
    SeriesSample s;
    // Pointers in header order let one loop fill the sample; the index also numbers the field in
    // the error message.
    int* targets[] = {&s.time,    &s.balance, &s.cumulativeMoney, &s.level,
                      &s.storeys, &s.rooms,   &s.helpers,         &s.groupsServed};
    if (f.size() != std::size(targets)) return Engine::Result<SeriesSample>::Failure("expected 8 fields");
    for (std::size_t i = 0; i < f.size(); ++i)
        if (!ParseNumber(f[i], *targets[i]))
            return Engine::Result<SeriesSample>::Failure("field " + std::to_string(i + 1) +
                                                         " is not a number");
    return s;
}

std::string RunRecord::CsvHeader() {
    std::string header = "seed,variant";
    // Milestone columns come from the table, in the same index order in which the row writer walks
    // the reached times.
    for (const MilestoneInfo& m : kMilestones) header += std::string(",") + m.column;
    return header + ",final_balance,cumulative_money,level,videos_watched,interstitials_seen";
}

std::string RunRecord::CsvRow() const {
    std::ostringstream out;
    out << seed << ',' << variant;
    // A milestone not reached leaves an empty cell, which stays distinct from one reached at
    // "0.00". Times are rounded here, so 12.3456 reads back as 12.35.
    for (const auto& t : reached) out << ',' << (t ? FormatSeconds(*t) : "");
    out << ',' << finalBalance << ',' << cumulativeMoney << ',' << level << ',' << videosWatched << ','
        << interstitialsSeen;
    return out.str();
}

Engine::Result<RunRecord> RunRecord::ParseRow(const std::string& line) {
    using R = Engine::Result<RunRecord>;
    const std::vector<std::string> f = SplitFields(line);
    // Seed and variant, the milestones, then the five final figures: 2 + 11 + 5 = 18.
    constexpr std::size_t kFields = 2 + kMilestoneCount + 5;
    if (f.size() != kFields) return R::Failure("expected " + std::to_string(kFields) + " fields");
    RunRecord r;
    if (!ParseNumber(f[0], r.seed)) return R::Failure("bad seed");
    r.variant = f[1];
    if (r.variant.empty()) return R::Failure("no variant");
    for (std::size_t i = 0; i < kMilestoneCount; ++i) {
        const std::string& cell = f[2 + i];
        // Skipping an empty cell leaves the optional unset, which means not reached.
        if (cell.empty()) continue;
        double t = 0;
        if (!ParseNumber(cell, t) || t < 0) return R::Failure(std::string("bad ") + kMilestones[i].column);
        r.reached[i] = t;
    }
    // These follow the milestones, from index 2 + 11 = 13 on, in the header's order. The series is
    // not in the line and stays empty until ParseSeries fills it.
    int* finals[] = {&r.finalBalance, &r.cumulativeMoney, &r.level, &r.videosWatched, &r.interstitialsSeen};
    for (std::size_t i = 0; i < std::size(finals); ++i)
        if (!ParseNumber(f[2 + kMilestoneCount + i], *finals[i])) return R::Failure("bad final value");
    return r;
}

std::string RunRecord::SeriesCsv() const {
    std::string text = std::string(SeriesSample::CsvHeader()) + "\n";
    for (const SeriesSample& s : series) text += s.CsvRow() + "\n";
    return text;
}

Engine::Status RunRecord::ParseSeries(const std::string& text) {
    // Old samples go first, so reading again replaces rather than appends. After a failure the
    // series still holds the rows read before the bad line.
    series.clear();
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != SeriesSample::CsvHeader())
        return Engine::Fail("line 1: not a series");
    for (int number = 2; std::getline(in, line); ++number) {
        auto sample = SeriesSample::ParseRow(line);
        if (!sample) return Engine::Fail("line " + std::to_string(number) + ": " + sample.error());
        series.push_back(sample.value());
    }
    return Engine::Ok();
}

}  // namespace Halcyra::Level::Balance
