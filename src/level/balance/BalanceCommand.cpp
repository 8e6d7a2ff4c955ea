/*
 * Plays many simulated games, one for each pair of variant and seed, and gathers their results in
 * a report folder. Run picks one of three paths: a single game in this process for `--worker`, a
 * sweep that starts this same executable once per game, or a merge of the folders that the shards
 * of one sweep wrote. Sweep and merge both clear the output folder, see that the series files are
 * in place and end in WriteFolder. They return 0 when all is well and 2 for bad input or a folder
 * that cannot be used; a sweep returns 1 when it was stopped or some runs failed.
 */
#include "level/balance/BalanceCommand.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <thread>

#include "level/autopilot/AutopilotPolicy.h"
#include "level/balance/BalanceFiles.h"
#include "level/balance/BalanceOptions.h"
#include "level/balance/BalancePlan.h"
#include "level/balance/BalanceReport.h"
#include "level/balance/BalanceWorker.h"
#include "level/balance/WorkerPool.h"

namespace Halcyra::Level::Balance {
namespace {

namespace fs = std::filesystem;

// The files a report folder holds; a new report replaces exactly these and nothing else. A
// folder that holds other things and was never a report is refused, so that a mistyped --out
// cannot cost anyone a file.
Engine::Status ClearReportFiles(const fs::path& folder) {
    // Callers prepare the folder first: is_empty gives false for a folder that does not exist, so
    // a missing one would be refused here as if it held other files.
    std::error_code error;
    if (!fs::exists(folder / BalanceReport::kPlanFile, error) && !fs::is_empty(folder, error))
        return Engine::Fail(folder.string() + ": holds other files and no " + BalanceReport::kPlanFile +
                            "; give a new or empty folder, or one a report wrote");
    // Removing a file that is not there is no error, so an empty folder passes through as well.
    for (const char* name : {BalanceReport::kPlanFile, BalanceReport::kRunsFile, BalanceReport::kPageFile})
        fs::remove(folder / name, error);
    const fs::path series = folder / BalanceReport::kSeriesFolder;
    if (fs::exists(series, error) && !fs::is_directory(series, error))
        return Engine::Fail(series.string() + ": exists and is not a folder");
    if (fs::is_directory(series, error))
        for (const auto& entry : fs::directory_iterator(series, error))
            if (entry.is_regular_file() && entry.path().extension() == ".csv")
                fs::remove(entry.path(), error);
    // The series folder has to be ready before any run starts, because the workers write their
    // series straight into it.
    return BalanceFiles::PrepareFolder(series);
}

// The folder is written in one order, whatever made it, so that equal plans and runs give
// equal bytes: the plan, the series (already there), the runs, the page last.
Engine::Status WriteFolder(const fs::path& folder, const BalancePlan& plan,
                           const std::vector<RunRecord>& runs) {
    // Each step ends the writing when it fails. WritePage gets only the folder and not the plan or
    // the runs in memory, so both files have to be on disk by then.
    if (auto s = BalanceFiles::Write(folder / BalanceReport::kPlanFile, plan.ManifestText()); !s) return s;
    BalanceReport report;
    report.plan = plan;
    report.runs = runs;
    if (auto s = BalanceFiles::Write(folder / BalanceReport::kRunsFile, report.RunsCsv()); !s) return s;
    return BalanceReport::WritePage(folder);
}

Engine::Result<fs::path> OwnExecutable() {
    std::error_code error;
    // On Linux this link leads to the running binary whatever the working directory or the name it
    // was started by, so the workers run the same build as the sweep.
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return Engine::Result<fs::path>::Failure("cannot find the game's executable: " + error.message());
    return self;
}

// Works in four stages: check the options and build the plan, make the output and scratch folders
// ready, run the jobs, then collect their rows. Bad options return before anything on disk is
// touched, so a mistyped variant does not cost an earlier report.
int RunSweep(const BalanceOptions& options, std::ostream& out, std::ostream& err) {
    BalancePlan plan;
    plan.seeds = options.seeds;
    plan.firstSeed = options.firstSeed;
    plan.minutes = options.minutes;
    plan.shardIndex = options.shardIndex;
    plan.shardCount = options.shardCount;
    auto policy = Autopilot::AutopilotPolicy::Parse(options.policy);
    if (!policy) {
        err << "halcyra balance: --policy: " << policy.error() << '\n';
        return 2;
    }
    // Keeps the written-out form and not the user's text, so a preset and the same settings given
    // as pairs put the same policy into the plan.
    plan.policy = policy.value().Describe();
    // Names must differ because Merge finds a run by variant name and seed; two variants of one
    // name would fall onto the same entry.
    std::set<std::string> names;
    for (const std::string& argument : options.variants.empty()
                                           ? std::vector<std::string>{BalanceVariant::kBuiltinName}
                                           : options.variants) {
        auto variant = BalanceVariant::FromArgument(argument);
        if (!variant) {
            err << "halcyra balance: " << variant.error() << '\n';
            return 2;
        }
        if (!names.insert(variant.value().name).second) {
            err << "halcyra balance: variant " << variant.value().name << " is given twice\n";
            return 2;
        }
        plan.variants.push_back(variant.value());
    }
    auto executable = OwnExecutable();
    if (!executable) {
        err << "halcyra balance: " << executable.error() << '\n';
        return 2;
    }
    if (auto ready = BalanceFiles::PrepareFolder(options.out); !ready) {
        err << "halcyra balance: --out " << ready.error() << '\n';
        return 2;
    }
    if (auto cleared = ClearReportFiles(options.out); !cleared) {
        err << "halcyra balance: --out " << cleared.error() << '\n';
        return 2;
    }
    // The plan goes first: a sweep killed half-way leaves a folder the next one may write into.
    if (auto planned = BalanceFiles::Write(options.out / BalanceReport::kPlanFile, plan.ManifestText());
        !planned) {
        err << "halcyra balance: " << planned.error() << '\n';
        return 2;
    }
    // mkdtemp replaces the X characters in this very string with a unique ending and creates the
    // folder, so two sweeps at the same time do not share scratch space.
    std::string scratchTemplate = (fs::temp_directory_path() / "halcyra-balance-XXXXXX").string();
    if (!mkdtemp(scratchTemplate.data())) {
        err << "halcyra balance: cannot make a temporary folder under " << fs::temp_directory_path().string()
            << '\n';
        return 2;
    }
    const fs::path scratch = scratchTemplate;

    const std::vector<PlannedRun> runs = plan.ShardRuns();
    // `jobs` and `settings` are filled in step, so one index means the same run in both, and in
    // the outcomes read after the pool has run.
    std::vector<WorkerPool::Job> jobs;
    std::vector<BalanceWorker::Settings> settings;
    for (const PlannedRun& run : runs) {
        const BalanceVariant& variant = plan.variants[static_cast<std::size_t>(run.variant)];
        // Each run has its own folder for game data, log and result row, so runs that go on at the
        // same time do not write over each other.
        const fs::path folder = scratch / plan.RunName(run);
        std::error_code error;
        fs::create_directories(folder, error);
        BalanceWorker::Settings s;
        s.seed = run.seed;
        s.variant = variant.name;
        s.variantFile = variant.file;
        s.minutes = plan.minutes;
        s.policy = plan.policy;
        s.dataFolder = folder / "data";
        // The series goes directly to the report folder. The row stays in scratch, since this
        // process gathers the rows into a single file.
        s.seriesFile = options.out / BalanceReport::kSeriesFolder / (plan.RunName(run) + ".csv");
        s.rowFile = folder / "row.csv";
        std::vector<std::string> args = {"balance"};
        for (std::string& a : BalanceWorker::Arguments(s)) args.push_back(std::move(a));
        // The last value is the simulated length in seconds: 30 minutes become 1800.
        jobs.push_back({plan.RunName(run), args, folder / "worker.log", plan.minutes * 60});
        settings.push_back(s);
    }
    // hardware_concurrency may return 0 when it cannot tell. Taking at least 2 leaves one worker
    // after a core is set aside.
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    // No more workers than jobs, and still one when the shard has no jobs. With 8 cores, no --jobs
    // and 3 runs this is min(7, 3) = 3.
    const int parallel = std::min<int>(options.jobs.value_or(static_cast<int>(cores) - 1),
                                       std::max<int>(1, static_cast<int>(jobs.size())));
    // An empty shard is no error. Its folder is still written, and Merge needs it, because it asks
    // for every shard index.
    if (runs.empty())
        err << "halcyra balance: shard " << plan.shardIndex << "/" << plan.shardCount << " of "
            << plan.AllRuns().size() << " runs is empty\n";
    else
        err << "halcyra balance: " << runs.size() << " runs (" << plan.variants.size()
            << (plan.variants.size() == 1 ? " variant x " : " variants x ") << plan.seeds << " seeds"
            << (plan.shardCount > 1 ? ", one shard" : "") << ") of " << plan.minutes << " simulated minutes, "
            << parallel << " at a time\n";
    // A steady clock, so that a change of the system time during a long sweep does not distort the
    // wall time.
    const auto start = std::chrono::steady_clock::now();
    WorkerPool pool(executable.value(), parallel, err, isatty(STDERR_FILENO) != 0);
    const std::vector<WorkerPool::Outcome> outcomes = pool.Run(jobs);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::vector<RunRecord> records;
    int failed = 0;
    // Goes through the jobs in plan order and not in the order they finished, which keeps the rows
    // in the order that Merge expects.
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        std::optional<RunRecord> record;
        // A worker that ended well counts only if its row can also be read back; otherwise the run
        // is reported and counted as failed.
        if (outcomes[i].ok) {
            auto text = BalanceFiles::Read(settings[i].rowFile);
            // Takes the first line only. Without a line break find gives npos, and substr then
            // takes the whole text.
            auto parsed = text ? RunRecord::ParseRow(text.value().substr(0, text.value().find('\n')))
                               : Engine::Result<RunRecord>::Failure(text.error());
            if (parsed)
                record = parsed.value();
            else
                err << "halcyra balance: " << jobs[i].name << ": its row: " << parsed.error() << '\n';
        } else if (!pool.stopped()) {
            err << "halcyra balance: run " << outcomes[i].failure << '\n';
        }
        std::error_code error;
        if (record) {
            records.push_back(*record);
            fs::remove_all(scratch / jobs[i].name, error);
        } else {
            // Runs cut off by a stop are counted here too, though no message was printed for them.
            ++failed;
            fs::remove(settings[i].seriesFile, error);  // a torn run leaves no half series behind
        }
    }
    // Good runs have removed their own folders above, so when none failed scratch is empty by now
    // and goes too.
    std::error_code error;
    // A stopped run's folder tells nothing; a failed one's output says why it failed.
    if (pool.stopped() || fs::is_empty(scratch, error)) fs::remove_all(scratch, error);
    // Written even after a stop or failed runs, so the finished ones are not lost; the exit code
    // tells the difference further down.
    if (auto written = WriteFolder(options.out, plan, records); !written) {
        err << "halcyra balance: " << written.error() << '\n';
        return 2;
    }
    out << "halcyra balance: " << records.size() << " of " << jobs.size() << " runs in " << ClockText(wall)
        << " wall time; report " << (options.out / BalanceReport::kPageFile).string() << '\n';
    // Has to come before the check for failures: after a stop the unfinished runs are in `failed`
    // as well, but scratch is already gone, so the message about kept folders would be untrue.
    if (pool.stopped()) {
        err << "halcyra balance: stopped; the folder holds the " << records.size() << " finished runs\n";
        return 1;
    }
    if (failed > 0) {
        err << "halcyra balance: " << failed << " run(s) failed; their folders are kept under "
            << scratch.string() << '\n';
        return 1;
    }
    return 0;
}

// Reads both texts line by line in step and quotes the first pair that differs. For a text that
// has ended its side is shown as empty: `a` and `b` on two lines, set beside `a` alone, give "b"
// against "". Texts with equal lines give an empty string.
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::istringstream left(a), right(b);
    std::string l, r;
    while (true) {
        const bool hasL = static_cast<bool>(std::getline(left, l));
        const bool hasR = static_cast<bool>(std::getline(right, r));
        if (!hasL && !hasR) return "";
        if (!hasL || !hasR || l != r)
            return "\"" + (hasL ? l : "") + "\" against \"" + (hasR ? r : "") + "\"";
    }
}

// Loads and checks all the shards before it touches the output folder, so a refused merge leaves
// an earlier report there as it was.
int Merge(const BalanceOptions& options, std::ostream& out, std::ostream& err) {
    std::vector<BalanceReport> shards;
    std::error_code error;
    // Resolves links and `..` even when the folder does not exist yet, so the same folder spelled
    // in two ways is still recognised below. Merging into a shard's own folder would clear that
    // shard's files.
    const fs::path target = fs::weakly_canonical(options.out, error);
    for (const fs::path& folder : options.merge) {
        if (!fs::is_directory(folder, error)) {
            err << "halcyra balance: --merge " << folder.string() << ": no such folder\n";
            return 2;
        }
        if (fs::weakly_canonical(folder, error) == target) {
            err << "halcyra balance: --merge " << folder.string()
                << " is the --out folder; merge into another one\n";
            return 2;
        }
        auto report = BalanceReport::Load(folder);
        if (!report) {
            err << "halcyra balance: --merge " << folder.string() << ": " << report.error() << '\n';
            return 2;
        }
        shards.push_back(std::move(report.value()));
    }
    // Run calls Merge only with at least one folder, so there is a first shard. The reference
    // stays valid because nothing is added to `shards` from here on.
    const BalancePlan& first = shards.front().plan;
    // Maps a shard's index to its position in `shards`, which is also its position in
    // options.merge.
    std::map<int, std::size_t> byIndex;
    for (std::size_t i = 0; i < shards.size(); ++i) {
        const BalancePlan& plan = shards[i].plan;
        const std::string name = options.merge[i].string();
        // The first shard is the measure for the others and passes this check against itself.
        if (plan.SweepKey() != first.SweepKey()) {
            err << "halcyra balance: --merge " << name << " is not of the same sweep as "
                << options.merge[0].string() << ": " << FirstDifference(plan.SweepKey(), first.SweepKey())
                << '\n';
            return 2;
        }
        if (plan.shardCount != first.shardCount) {
            err << "halcyra balance: --merge " << name << " is shard " << plan.shardIndex << "/"
                << plan.shardCount << ", " << options.merge[0].string() << " is of " << first.shardCount
                << " shards\n";
            return 2;
        }
        // A failed emplace leaves the earlier entry in place, so the message can name both
        // folders.
        if (!byIndex.emplace(plan.shardIndex, i).second) {
            err << "halcyra balance: --merge shard " << plan.shardIndex << "/" << plan.shardCount
                << " is given twice (" << options.merge[byIndex[plan.shardIndex]].string() << " and " << name
                << ")\n";
            return 2;
        }
        // The runs must be the planned ones in the planned order, not just the same number of
        // them.
        const std::vector<PlannedRun> expected = plan.ShardRuns();
        bool complete = expected.size() == shards[i].runs.size();
        // `complete` is already false when the sizes differ, so the loop does not start and `r`
        // stays within both lists.
        for (std::size_t r = 0; complete && r < expected.size(); ++r)
            complete = shards[i].runs[r].seed == expected[r].seed &&
                       shards[i].runs[r].variant ==
                           plan.variants[static_cast<std::size_t>(expected[r].variant)].name;
        if (!complete) {
            err << "halcyra balance: --merge " << name << " holds " << shards[i].runs.size()
                << " runs, its shard " << plan.shardIndex << "/" << plan.shardCount << " has "
                << expected.size() << " (did a run fail? run the shard again)\n";
            return 2;
        }
    }
    // The indices are distinct by now, so their count shows whether one is absent. With shards 0
    // and 2 of 3 given, the message names 1.
    if (static_cast<int>(byIndex.size()) != first.shardCount) {
        std::string missing;
        for (int s = 0; s < first.shardCount; ++s)
            if (!byIndex.count(s)) missing += (missing.empty() ? "" : ", ") + std::to_string(s);
        err << "halcyra balance: --merge: shard(s) " << missing << " of " << first.shardCount
            << " are missing\n";
        return 2;
    }

    // Runs back in the order one unsharded run writes them.
    std::map<std::pair<std::string, std::uint64_t>, const RunRecord*> found;
    // The map points into `shards` and copies nothing, so `shards` must stay unchanged until the
    // runs are copied below.
    for (const BalanceReport& shard : shards)
        for (const RunRecord& r : shard.runs) found[{r.variant, r.seed}] = &r;
    // The merged plan is shard 0 of 1, the same as a sweep that was never split.
    BalancePlan merged = first;
    merged.shardIndex = 0;
    merged.shardCount = 1;
    std::vector<RunRecord> runs;
    // at() would throw for a run that is not there; the checks above, each shard complete and no
    // index absent, are what it relies on.
    for (const PlannedRun& run : merged.AllRuns())
        runs.push_back(*found.at({merged.variants[static_cast<std::size_t>(run.variant)].name, run.seed}));

    if (auto ready = BalanceFiles::PrepareFolder(options.out); !ready) {
        err << "halcyra balance: --out " << ready.error() << '\n';
        return 2;
    }
    if (auto cleared = ClearReportFiles(options.out); !cleared) {
        err << "halcyra balance: --out " << cleared.error() << '\n';
        return 2;
    }
    // No worker has written series here, so they are made again from the loaded records, before
    // WriteFolder adds the rest. Variant `fast` with seed 7 goes to `fast-7.csv`.
    for (const RunRecord& r : runs) {
        const fs::path series =
            options.out / BalanceReport::kSeriesFolder / (r.variant + "-" + std::to_string(r.seed) + ".csv");
        if (auto written = BalanceFiles::Write(series, r.SeriesCsv()); !written) {
            err << "halcyra balance: " << written.error() << '\n';
            return 2;
        }
    }
    if (auto written = WriteFolder(options.out, merged, runs); !written) {
        err << "halcyra balance: " << written.error() << '\n';
        return 2;
    }
    out << "halcyra balance: merged " << shards.size() << " shard(s), " << runs.size() << " runs; report "
        << (options.out / BalanceReport::kPageFile).string() << '\n';
    return 0;
}

}  // namespace

int BalanceCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // `--worker` counts only as the first argument and is looked for before the user options are
    // parsed, since a worker has its own set of arguments. Its exit code is passed on unchanged.
    if (!args.empty() && args.front() == "--worker") {
        auto settings = BalanceWorker::Parse(args);
        if (!settings) {
            err << "halcyra balance: " << settings.error() << '\n';
            return 2;
        }
        return BalanceWorker::Run(settings.value(), out, err);
    }
    auto options = BalanceOptions::Parse(args);
    if (!options) {
        // Usage goes to the error stream after a mistake, but to the normal output with code 0
        // when it was asked for.
        err << "halcyra balance: " << options.error() << '\n' << BalanceOptions::Usage();
        return 2;
    }
    if (options.value().help) {
        out << BalanceOptions::Usage();
        return 0;
    }
    return options.value().merge.empty() ? RunSweep(options.value(), out, err)
                                         : Merge(options.value(), out, err);
}

}  // namespace Halcyra::Level::Balance
