#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>

#include "level/hotel/HotelLevel.h"
#include "level/hotel/LevelFileLoader.h"
#include "support/StandInLevel.h"

// The shipped level file, and tables of broken copies of it with the `path: reason` each
// must be refused with.
namespace Halcyra::Level::LevelFileTesting {

/// The shipped hotel file as a JSON document, to change before handing to the loader.
inline nlohmann::json HotelDocument() {
    std::ifstream in(HotelLevel::DefaultPath());
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

/// The shipped hotel with the tests' stand-in lobby content (paid corners, the ad-gated
/// fountain, the tip jar) over it.
inline nlohmann::json StandInDocument() {
    return Testing::StandInLevelDocument();
}

/// One broken copy: `change` is applied to the document (or to the section the test
/// names), and the loader must refuse it with exactly `error`.
struct BadLevelCase {
    const char* name;
    std::function<void(nlohmann::json&)> change;
    const char* error;
};

inline void PrintTo(const BadLevelCase& b, std::ostream* os) {
    *os << b.name;
}

inline std::string CaseName(const ::testing::TestParamInfo<BadLevelCase>& c) {
    return c.param.name;
}

/// A table of broken copies: derive one suite per table and call ExpectRefused.
class BadLevelFileTest : public ::testing::TestWithParam<BadLevelCase> {
protected:
    /// Changes the shipped document (the stand-in one with `standIn`; its `section`, when
    /// given) by the case and expects the case's error.
    static void ExpectRefused(const char* section = nullptr, bool standIn = false) {
        nlohmann::json doc = standIn ? StandInDocument() : HotelDocument();
        GetParam().change(section ? doc[section] : doc);
        auto level = LevelFileLoader::FromJson(doc);
        ASSERT_FALSE(level) << GetParam().name;
        EXPECT_EQ(level.error(), GetParam().error);
    }
};

}  // namespace Halcyra::Level::LevelFileTesting
