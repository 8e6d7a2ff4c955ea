/*
 * Checks how the balance command's arguments become options, without running a sweep. Words turns
 * a readable line into the argument list, and Parse returns either the options or an error that
 * names the offending one. The cases also fix which options exclude each other: merging takes
 * folders and an output, while variants and seeds belong to playing runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/balance/BalanceOptions.h"

namespace {

using Halcyra::Level::Balance::BalanceOptions;

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    // The added space closes the last word. Empty words are skipped, so repeated spaces do no
    // harm, but an argument containing a space can't be written this way.
    for (const char c : text + " ") {
        if (c != ' ') {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

TEST(BalanceOptions, DefaultsAndAFullCommandLine) {
    auto defaults = BalanceOptions::Parse({});
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults.value().seeds, 8);
    EXPECT_EQ(defaults.value().minutes, 60);
    // Left unset instead of given a number, so the caller can tell that nobody chose one.
    EXPECT_FALSE(defaults.value().jobs);
    EXPECT_TRUE(defaults.value().variants.empty());
    EXPECT_EQ(defaults.value().out, "build/balance");

    auto o = BalanceOptions::Parse(
        Words("a.json --seeds 3 --first-seed 10 --minutes 1.5 --jobs 4 --policy rooms --out /tmp/x "
              "--shard 2/16 builtin"));
    ASSERT_TRUE(o) << o.error();
    // Variants may stand before and after the options, and they keep their order.
    EXPECT_EQ(o.value().variants, (std::vector<std::string>{"a.json", "builtin"}));
    EXPECT_EQ(o.value().seeds, 3);
    EXPECT_EQ(o.value().firstSeed, 10u);
    EXPECT_EQ(o.value().minutes, 1.5);
    EXPECT_EQ(o.value().jobs, 4);
    EXPECT_EQ(o.value().policy, "rooms");
    EXPECT_EQ(o.value().shardIndex, 2);
    EXPECT_EQ(o.value().shardCount, 16);

    auto merge = BalanceOptions::Parse(Words("--merge s0 s1 s2 --out all"));
    ASSERT_TRUE(merge) << merge.error();
    EXPECT_EQ(merge.value().merge.size(), 3u);
    EXPECT_EQ(merge.value().out, "all");
}

TEST(BalanceOptions, BadOptionsNameWhatIsWrong) {
    // Shard indexes start at 0, so 3/3 is one past the last. A trailing option without its value
    // is reported under its own name.
    const std::pair<const char*, const char*> cases[] = {
        {"--seeds 0", "--seeds"},
        {"--seeds x", "--seeds"},
        {"--seeds", "--seeds"},
        {"--minutes 0", "--minutes"},
        {"--minutes nan", "--minutes"},
        {"--minutes 2000", "--minutes"},
        {"--jobs 0", "--jobs"},
        {"--shard 3/3", "--shard"},
        {"--shard -1/3", "--shard"},
        {"--shard 1", "--shard"},
        {"--shard a/b", "--shard"},
        {"--out", "--out"},
        {"--merge", "--merge: needs"},
        {"--merge a --seeds 2", "belong to the runs"},
        {"x.json --merge a", "belong to the runs"},
        {"--colour red", "unknown option --colour"},
        {"--first-seed -1", "--first-seed"},
    };
    for (const auto& [line, message] : cases) {
        auto o = BalanceOptions::Parse(Words(line));
        ASSERT_FALSE(o) << line;
        EXPECT_NE(o.error().find(message), std::string::npos) << line << ": " << o.error();
    }
}

}  // namespace
