#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "framework/core/ITweenIdOwner.h"

namespace Zember::Ostrin {
namespace {

TEST(ITweenIdOwnerTest, HashIsThePublished32BitFnv1a) {
    // Reference values of the FNV-1a definition; any change here breaks ids between builds.
    struct Case {
        const char* text;
        std::uint32_t hash;
    };
    const Case cases[] = {{"", 0x811c9dc5u}, {"a", 0xe40c292cu}, {"foobar", 0xbf9cf968u}};
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<std::uint32_t>(ITweenIdOwner::HashText(c.text)), c.hash)
            << '"' << c.text << '"';
    EXPECT_NE(ITweenIdOwner::HashText("left"), ITweenIdOwner::HashText("right"));
}

TEST(ITweenIdOwnerTest, IdIsHashPlusInstanceIdWrappingAround) {
    const int left = ITweenIdOwner::HashText("left");
    EXPECT_EQ(ITweenIdOwner::MakeTweenId("left", 0), left);
    EXPECT_EQ(ITweenIdOwner::MakeTweenId("left", 5) - 5, left);
    // "foobar" hashes to a negative int; INT_MIN pushes the sum past the bottom.
    const int wrapped = ITweenIdOwner::MakeTweenId("foobar", INT_MIN);
    EXPECT_EQ(static_cast<std::uint32_t>(wrapped), 0xbf9cf968u + 0x80000000u);
}

}  // namespace
}  // namespace Zember::Ostrin
