/*
 * Loads a finished report folder and renders it as one self-contained HTML page. Loading reads the
 * plan first, then checks the rows of runs.csv against it and attaches the series of each run.
 * Rendering groups the runs by variant name, reduces them to minimum, median and maximum over the
 * seeds, and sends those to tables and SVG charts. The variant's position in the plan picks its
 * colour, which ties table headings to chart bands. The page is made from the files alone, so it
 * can be produced again from the folder.
 */
#include "level/balance/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <sstream>

#include "framework/economy/ExtensionFunctions.h"
#include "level/balance/BalanceFiles.h"
#include "level/balance/SvgChart.h"

namespace Halcyra::Level::Balance {
namespace {

// The game's own colours: money green first, then the HUD's orange, blue, purple and red.
constexpr const char* kVariantColours[] = {"#33c25c", "#ff991f", "#338cf5", "#9e5ceb",
                                           "#f25759", "#14a89a", "#d9a400", "#6b7590"};

// Colours repeat after the eighth variant: index 8 gets the colour of index 0.
const char* ColourOf(std::size_t variant) {
    return kVariantColours[variant % std::size(kVariantColours)];
}

// Rounds and then clamps to 0 up to the largest int before the cast, because converting an
// out-of-range double to int is undefined. A negative amount therefore prints as 0. Trailing
// spaces are cut from the formatted text.
std::string Money(double value) {
    const double clamped = std::clamp(std::round(value), 0.0, double(std::numeric_limits<int>::max()));
    std::string text = Zember::Ostrin::ExtensionFunctions::FormatMoney(static_cast<int>(clamped));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string Number(double value) {
    char text[32];
    // The tolerance lets a value with a tiny rounding error, such as an axis tick, print as a
    // whole number: 3 gives "3", 2.5 gives "2.5".
    if (std::abs(value - std::round(value)) < 1e-9)
        std::snprintf(text, sizeof text, "%.0f", value);
    else
        std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string ShortestMinutes(double minutes) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", minutes);
    return text;
}

// Needs at least one value; with none, the even branch would index before the start. Callers leave
// earlier when they have no runs. The vector is a copy, so sorting it does not disturb the
// caller's order. For {1, 2, 3, 10} the result is 2.5.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A count's median line stays on values some seed had (2.5 storeys exist in no hotel).
double LowerMedian(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    // For four values this is index 1, the lower of the middle two; for three it is index 1 as
    // well, the true middle. An empty vector would wrap the subtraction.
    return v[(v.size() - 1) / 2];
}

// The class names here are the ones Html writes into its markup, so rename them in both places.
// The raw literal ends at the first closing parenthesis followed by a double quote, a pair the
// styles must not contain.
constexpr const char* kStyle = R"(
:root{--ink:#1f294d;--muted:#6b7590;--line:#e3e8f2;--row:#f5f8fd;--bg:#eef2f8;--card:#fff;--accent:#ff991f;--money:#33c25c}
*{box-sizing:border-box}
body{margin:0;background:var(--bg);color:var(--ink);font:15px/1.45 system-ui,-apple-system,"Segoe UI",Roboto,Helvetica,Arial,sans-serif}
header{background:linear-gradient(135deg,#1f294d,#2f3d70);color:#fff;padding:28px 40px 24px}
header h1{margin:0 0 4px;font-size:26px;letter-spacing:.2px}
header p{margin:0;color:#c9d2ea}
.pills{margin-top:14px;display:flex;flex-wrap:wrap;gap:8px}
.pill{background:rgba(255,255,255,.12);border-radius:999px;padding:4px 12px;font-size:13px;color:#fff}
.pill b{color:var(--accent)}
main{max-width:1160px;margin:0 auto;padding:24px 24px 40px}
section{background:var(--card);border-radius:14px;box-shadow:0 2px 10px rgba(31,41,77,.08);padding:20px 24px;margin-bottom:22px}
h2{font-size:18px;margin:0 0 4px}
.note{color:var(--muted);font-size:13px;margin:0 0 14px}
table{border-collapse:collapse;width:100%;font-variant-numeric:tabular-nums}
th,td{padding:7px 10px;text-align:right;white-space:nowrap}
th:first-child,td:first-child{text-align:left}
thead th{font-size:12px;text-transform:uppercase;letter-spacing:.6px;color:var(--muted);border-bottom:2px solid var(--line)}
thead tr.variants th{font-size:13px;text-transform:none;letter-spacing:0;color:var(--ink);border-bottom:1px solid var(--line)}
tbody tr:nth-child(odd){background:var(--row)}
td.median{font-weight:700}
td.none{color:#b3bacb}
td.count{color:var(--muted);font-size:13px}
.chip{display:inline-block;width:11px;height:11px;border-radius:3px;margin-right:7px;vertical-align:-1px}
.split{border-left:1px solid var(--line)}
details summary{cursor:pointer;font-weight:600;margin-bottom:10px}
.scroll{overflow-x:auto}
footer{color:var(--muted);font-size:12.5px;text-align:center;padding-bottom:28px}
)";

}  // namespace

// Summarises one measure over a variant's runs, where an empty value means the run did not get
// there. Such values take part as infinity, so they sort last and still count towards the median.
// For 100, 200 and an empty one: min 100, median 200, max empty, 2 of 3 reached.
Spread Spread::Of(const std::vector<std::optional<double>>& values) {
    Spread s;
    s.runs = static_cast<int>(values.size());
    if (values.empty()) return s;
    const double never = std::numeric_limits<double>::infinity();
    std::vector<double> sorted;
    for (const auto& v : values) {
        sorted.push_back(v ? *v : never);
        if (v) ++s.reached;
    }
    // With an even count, one infinite middle value makes the average infinite: for 100, 200 and
    // two empty ones the median is empty, though half the runs got there. Median sorts its own
    // copy, so the sort below is still needed.
    const double median = Median(sorted);
    std::sort(sorted.begin(), sorted.end());
    // Turns infinity back into an empty value, which the page shows as a dash.
    auto known = [&](double v) { return std::isinf(v) ? std::optional<double>() : std::optional<double>(v); };
    s.min = known(sorted.front());
    s.median = known(median);
    s.max = known(sorted.back());
    return s;
}

// Stops at the first failure and returns no partial report. A planned run without a row in
// runs.csv is not an error, so a sweep with failed runs can still be shown.
Engine::Result<BalanceReport> BalanceReport::Load(const std::filesystem::path& folder) {
    using R = Engine::Result<BalanceReport>;
    BalanceReport report;
    auto planText = BalanceFiles::Read(folder / kPlanFile);
    if (!planText) return R::Failure(planText.error());
    auto plan = BalancePlan::ParseManifest(planText.value(), (folder / kPlanFile).string());
    if (!plan) return R::Failure(plan.error());
    report.plan = plan.value();
    const std::string runsPath = (folder / kRunsFile).string();
    auto runsText = BalanceFiles::Read(folder / kRunsFile);
    if (!runsText) return R::Failure(runsText.error());
    std::istringstream in(runsText.value());
    std::string line;
    // The header must match exactly, which refuses a table whose columns were written differently.
    if (!std::getline(in, line) || line != RunRecord::CsvHeader())
        return R::Failure(runsPath + ":1: not the header of a balancing report");
    for (int number = 2; std::getline(in, line); ++number) {
        auto run = RunRecord::ParseRow(line);
        if (!run) return R::Failure(runsPath + ":" + std::to_string(number) + ": " + run.error());
        // Checked before the series path is built from the name. A run of an unplanned variant
        // would count in the total but appear in no chart or spread table, since those go through
        // the plan's variants.
        const bool known =
            std::any_of(report.plan.variants.begin(), report.plan.variants.end(),
                        [&](const BalanceVariant& v) { return v.name == run.value().variant; });
        if (!known)
            return R::Failure(runsPath + ":" + std::to_string(number) + ": variant " + run.value().variant +
                              " is not in the plan");
        const std::filesystem::path seriesPath =
            folder / kSeriesFolder / (run.value().variant + "-" + std::to_string(run.value().seed) + ".csv");
        auto seriesText = BalanceFiles::Read(seriesPath);
        if (!seriesText) return R::Failure(seriesText.error());
        // Must come before the run is moved into the report, as the charts read the series from
        // there.
        if (auto parsed = run.value().ParseSeries(seriesText.value()); !parsed)
            return R::Failure(seriesPath.string() + ": " + parsed.error());
        report.runs.push_back(std::move(run.value()));
    }
    return report;
}

// Starts with the same header line that Load compares against, so the text can be read back.
std::string BalanceReport::RunsCsv() const {
    std::string text = RunRecord::CsvHeader() + "\n";
    for (const RunRecord& r : runs) text += r.CsvRow() + "\n";
    return text;
}

// The pointers refer into `runs` and hold only while that vector is unchanged. A variant without
// runs gives an empty list, which callers must expect.
std::vector<const RunRecord*> BalanceReport::RunsOf(const std::string& variant) const {
    std::vector<const RunRecord*> mine;
    for (const RunRecord& r : runs)
        if (r.variant == variant) mine.push_back(&r);
    return mine;
}

// Builds the page in document order into one stream, with styles and charts inline. Variant names,
// the policy and labels are escaped on their way in, while texts fixed in this function may carry
// entities of their own.
std::string BalanceReport::Html() const {
    std::ostringstream html;
    const std::size_t variantCount = plan.variants.size();
    html << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         << "<title>Halcyra balancing report</title>\n<style>" << kStyle << "</style>\n</head>\n<body>\n";
    // The run count is what was loaded and may be lower than seeds times variants. The seed range
    // is inclusive: first seed 1 with 8 seeds shows 1 to 8, hence the minus 1.
    html << "<header>\n<h1>Halcyra balancing report</h1>\n<p>The game played by the autopilot on the shipped "
            "level, headless and deterministic: every figure below is measured, not estimated.</p>\n"
         << "<div class=\"pills\"><span class=\"pill\"><b>" << runs.size() << "</b> runs</span>"
         << "<span class=\"pill\"><b>" << plan.seeds << "</b> seeds (" << plan.firstSeed << "&ndash;"
         << plan.firstSeed + static_cast<std::uint64_t>(plan.seeds) - 1 << ")</span>"
         << "<span class=\"pill\"><b>" << variantCount << "</b> "
         << (variantCount == 1 ? "variant" : "variants") << "</span><span class=\"pill\"><b>"
         << ShortestMinutes(plan.minutes)
         << "</b> simulated minutes each</span><span class=\"pill\">bot policy <b>"
         << SvgChart::Escape(plan.policy) << "</b></span>";
    if (plan.shardCount > 1)
        html << "<span class=\"pill\">shard <b>" << plan.shardIndex << "/" << plan.shardCount
             << "</b></span>";
    html << "</div>\n</header>\n<main>\n";

    // Tables: one row per measure, per variant its min, median, max and how many runs got there.
    auto spreadTable = [&](const std::vector<std::string>& labels, auto valueOf, auto format,
                           bool withReached) {
        html << "<div class=\"scroll\"><table>\n<thead><tr class=\"variants\"><th></th>";
        // The span must equal the number of columns the second heading row and the body write per
        // variant, 4 with the run count and 3 without, or the headings shift.
        for (std::size_t v = 0; v < variantCount; ++v)
            html << "<th class=\"split\" colspan=\"" << (withReached ? 4 : 3)
                 << "\" style=\"text-align:center\">"
                 << "<span class=\"chip\" style=\"background:" << ColourOf(v) << "\"></span>"
                 << SvgChart::Escape(plan.variants[v].name) << "</th>";
        html << "</tr>\n<tr><th></th>";
        for (std::size_t v = 0; v < variantCount; ++v)
            html << "<th class=\"split\">min</th><th>median</th><th>max</th>"
                 << (withReached ? "<th>runs</th>" : "");
        html << "</tr></thead>\n<tbody>\n";
        for (std::size_t row = 0; row < labels.size(); ++row) {
            html << "<tr><td>" << SvgChart::Escape(labels[row]) << "</td>";
            for (std::size_t v = 0; v < variantCount; ++v) {
                std::vector<std::optional<double>> values;
                for (const RunRecord* r : RunsOf(plan.variants[v].name)) values.push_back(valueOf(*r, row));
                const Spread s = Spread::Of(values);
                // Writes one cell, with a dash for an empty value. The substr argument is a bool
                // used as 0 or 1: it drops the leading space when "none" was added to an empty
                // class list, so "" becomes "none" and "split" becomes "split none".
                auto cell = [&](const std::optional<double>& value, std::string classes) {
                    if (!value) classes += " none";
                    html << "<td"
                         << (classes.empty() ? "" : " class=\"" + classes.substr(classes[0] == ' ') + "\"")
                         << ">" << (value ? format(*value, row) : std::string("&mdash;")) << "</td>";
                };
                cell(s.min, "split");
                cell(s.median, "median");
                cell(s.max, "");
                if (withReached) html << "<td class=\"count\">" << s.reached << "/" << s.runs << "</td>";
            }
            html << "</tr>\n";
        }
        html << "</tbody></table></div>\n";
    };

    html << "<section>\n<h2>Milestones</h2>\n<p class=\"note\">Game time (minutes:seconds from the start, "
            "splash "
            "screen included) at which each run first reached the milestone, over the seeds of each variant. "
            "&ldquo;&mdash;&rdquo; means not reached; a run that did not reach it counts as later than every "
            "run that did.</p>\n";
    std::vector<std::string> milestoneLabels;
    // The label list and the `reached` lookup below share the index m, so the row order is the
    // numeric order of Milestone.
    for (std::size_t m = 0; m < kMilestoneCount; ++m) milestoneLabels.push_back(InfoOf(Milestone(m)).label);
    spreadTable(
        milestoneLabels, [](const RunRecord& r, std::size_t m) { return r.reached[m]; },
        [](double t, std::size_t) { return ClockText(t); }, true);
    html << "</section>\n";

    // Charts: per variant and sample time the min, median and max over its seeds.
    auto chart = [&](const std::string& title, const std::string& note, const std::string& yLabel,
                     int SeriesSample::*field, bool money) {
        std::vector<SvgChart::Band> bands;
        for (std::size_t v = 0; v < variantCount; ++v) {
            SvgChart::Band band;
            band.name = plan.variants[v].name;
            // Taken from the plan index and not from the number of bands, so a variant skipped for
            // having no runs does not shift the colours of the others.
            band.colour = ColourOf(v);
            const auto mine = RunsOf(band.name);
            // Must precede the use of front() and the median, both of which need a run.
            if (mine.empty()) continue;
            // The band ends with the shortest series, so that series[i] exists in all runs
            // compared. With lengths 360 and 355, it has 355 points.
            std::size_t samples = mine.front()->series.size();
            for (const RunRecord* r : mine) samples = std::min(samples, r->series.size());
            for (std::size_t i = 0; i < samples; ++i) {
                std::vector<double> values;
                for (const RunRecord* r : mine) values.push_back(r->series[i].*field);
                // The time comes from the first run and stands for sample i of the others too,
                // which relies on runs being sampled at the same moments. Seconds become minutes:
                // 90 gives 1.5.
                band.x.push_back(mine.front()->series[i].time / 60.0);
                band.low.push_back(*std::min_element(values.begin(), values.end()));
                band.high.push_back(*std::max_element(values.begin(), values.end()));
                band.middle.push_back(money ? Median(values) : LowerMedian(values));
            }
            bands.push_back(std::move(band));
        }
        SvgChart::Settings settings;
        settings.ariaLabel = title;
        settings.xLabel = "game time (minutes)";
        settings.yLabel = yLabel;
        // The axis spans the planned length even when the series stop earlier.
        settings.xMax = plan.minutes;
        settings.wholeY = !money;
        settings.xTick = [](double x) { return Number(x); };
        settings.yTick =
            money ? std::function<std::string(double)>(Money) : std::function<std::string(double)>(Number);
        // The title is escaped but the note is inserted as it is, because notes contain entities
        // such as &ndash;. Text from outside must not be passed as a note.
        html << "<section>\n<h2>" << SvgChart::Escape(title) << "</h2>\n<p class=\"note\">" << note
             << "</p>\n"
             << SvgChart::Draw(settings, bands) << "</section>\n";
    };
    chart("Cumulative money over time",
          "All money earned since the first start (what was spent included). Shaded: the range from the "
          "poorest to the richest seed at each moment; line: the median seed.",
          "cumulative money", &SeriesSample::cumulativeMoney, true);
    chart("Storeys over time",
          "The highest open storey (the lobby is 0, storey 1 opens at the start, 25 is the top). Shaded: "
          "min&ndash;max over the seeds; line: the median (the lower middle seed for an even count).",
          "highest storey", &SeriesSample::storeys, false);

    html << "<section>\n<h2>End of run</h2>\n<p class=\"note\">The figures at the last simulated "
            "second.</p>\n";
    // The order must match the array in the value function below, and the first two rows are
    // formatted as money. A new row has to be added in both places, with amounts kept at the front
    // or the row < 2 test changed.
    const std::vector<std::string> finalLabels = {"Balance", "Cumulative money", "Level", "Videos watched",
                                                  "Interstitials seen"};
    // These figures exist for each loaded run, so the count of runs that got there is left out.
    spreadTable(
        finalLabels,
        [](const RunRecord& r, std::size_t row) -> std::optional<double> {
            const int values[] = {r.finalBalance, r.cumulativeMoney, r.level, r.videosWatched,
                                  r.interstitialsSeen};
            return values[row];
        },
        [](double value, std::size_t row) { return row < 2 ? Money(value) : Number(value); }, false);
    html << "</section>\n";

    html << "<section>\n<details>\n<summary>Every run (" << runs.size()
         << ")</summary>\n<div class=\"scroll\"><table>\n<thead><tr><th>variant</th><th>seed</th>";
    // The heading and body loops both go through the milestones in index order, followed by the
    // same five figures, so a column must be added to both.
    for (std::size_t m = 0; m < kMilestoneCount; ++m)
        html << "<th>" << SvgChart::Escape(InfoOf(Milestone(m)).label) << "</th>";
    html << "<th>balance</th><th>cumulative</th><th>level</th><th>videos</th><th>interstitials</th></tr></"
            "thead>\n"
         << "<tbody>\n";
    // Rows keep the order of `runs`, which after Load is the order of runs.csv.
    for (const RunRecord& r : runs) {
        html << "<tr><td>" << SvgChart::Escape(r.variant) << "</td><td>" << r.seed << "</td>";
        for (const auto& t : r.reached)
            html << (t ? "<td>" + ClockText(*t) + "</td>" : std::string("<td class=\"none\">&mdash;</td>"));
        html << "<td>" << Money(r.finalBalance) << "</td><td>" << Money(r.cumulativeMoney) << "</td><td>"
             << r.level << "</td><td>" << r.videosWatched << "</td><td>" << r.interstitialsSeen
             << "</td></tr>\n";
    }
    html << "</tbody></table></div>\n</details>\n</section>\n</main>\n"
         << "<footer>Made by <code>halcyra balance</code> from <code>runs.csv</code> and "
            "<code>series/</code> in "
            "this folder; charts are inline SVG, the page needs no network.</footer>\n</body>\n</html>\n";
    return html.str();
}

// Works from the files in the folder, so the plan, runs.csv and the series must be written first.
// If loading fails, it returns before writing and an existing page stays as it was.
Engine::Status BalanceReport::WritePage(const std::filesystem::path& folder) {
    auto report = Load(folder);
    if (!report) return Engine::Fail(report.error());
    return BalanceFiles::Write(folder / kPageFile, report.value().Html());
}

}  // namespace Halcyra::Level::Balance
