/*
 * Checks that errors from parsing JSON tell the place and the kind of fault but never repeat text
 * from the document, which may hold secrets. The same broken texts go through two paths: an
 * exception of the JSON library turned into a JsonError, and the parser for the remote
 * configuration, which must report the same place.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/JsonError.h"
#include "engine/sdk/RemoteConfigDocument.h"

namespace Engine {
namespace {

// Every text holds "SECRET" in the token the parser stops at; no description may repeat it.
struct Case {
    std::string text;
    std::string kind;  ///< Start of the description.
    // Line and column count from 1, byte from 0. In the first case the S of SECRET is byte 6 and
    // so column 7.
    std::size_t line, column, byte;
};
// In the second case the third line starts at byte 12 and the parser stops at byte 20, the S after
// the t, so the column is 20 - 12 + 1 = 9. A text that just ends is placed one past its last
// character: the 8 bytes of the fifth case give byte 8.
const Case kCases[] = {
    {"{\"a\": SECRET}", "syntax error while parsing value - invalid literal", 1, 7, 6},
    {"{\n  \"a\": 1,\n  \"b\": tSECRET\n}", "syntax error while parsing value - invalid literal", 3, 9, 20},
    {"{\"a\": \"SECRET\n\"}", "syntax error while parsing value - invalid string: control character", 1, 14,
     13},
    {"{\"a\": 1 \"SECRET\": 2}",
     "syntax error while parsing object - unexpected string literal; expected '}'", 1, 16, 15},
    {"{\"SECRET", "syntax error while parsing object key - invalid string: missing closing quote", 1, 9, 8},
    {"{\"a\": -SECRET}", "syntax error while parsing value - invalid number; expected digit after '-'", 1, 8,
     7},
};

TEST(JsonError, GivesPlaceAndKindWithoutTheDocumentsText) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        try {
            const nlohmann::json parsed = nlohmann::json::parse(c.text);
            // Reached only if the text parsed after all; FAIL leaves the test there.
            FAIL() << parsed.dump();
        } catch (const nlohmann::json::exception& ex) {
            const JsonError error = JsonError::From(c.text, ex);
            // rfind from position 0 tests for a prefix, so the kind may go on after the expected
            // words.
            EXPECT_EQ(error.kind.rfind(c.kind, 0), 0u) << error.kind;
            EXPECT_EQ(error.line, c.line);
            EXPECT_EQ(error.column, c.column);
            EXPECT_EQ(error.byte, c.byte);
            EXPECT_EQ(error.Describe().find("SECRET"), std::string::npos) << error.Describe();
        }
        // The SAX path of the remote configuration reports the same place.
        const auto parsed = RemoteConfigDocument::Parse(c.text);
        ASSERT_FALSE(parsed.ok());
        EXPECT_EQ(parsed.error().find("SECRET"), std::string::npos) << parsed.error();
        // The place is matched together with its brackets and spaces, so that column 1 cannot pass
        // for column 14.
        EXPECT_NE(parsed.error().find(" at line " + std::to_string(c.line) + ", column " +
                                      std::to_string(c.column) + " (byte " + std::to_string(c.byte) + ")"),
                  std::string::npos)
            << parsed.error();
    }
}

TEST(JsonError, NumberOverflowNamesNoDigitsAndEndOfInputIsPlacedAtTheEnd) {
    const auto overflow = RemoteConfigDocument::Parse("{\"a\": 1e4001234}");
    ASSERT_FALSE(overflow.ok());
    // The library's own message for this fault quotes the number, so the digits must be left out.
    // Byte 14 is the last digit of the number.
    EXPECT_EQ(overflow.error(), "invalid JSON: number overflow at line 1, column 15 (byte 14)");

    const auto cut = RemoteConfigDocument::Parse("{\"a\": 1");
    ASSERT_FALSE(cut.ok());
    EXPECT_EQ(
        cut.error().rfind("invalid JSON: syntax error while parsing object - unexpected end of input", 0), 0u)
        << cut.error();
    // The text has 7 bytes, so its end is byte 7 and column 8.
    EXPECT_NE(cut.error().find("at line 1, column 8 (byte 7)"), std::string::npos) << cut.error();
}

TEST(JsonError, ControlBytesOfAnyDescriptionAreMasked) {
    // An exception that is not from the JSON library has no place to report, so only its text
    // remains, with the control byte and the line break each shown as a question mark.
    const std::runtime_error odd("bad\x01thing\n");
    EXPECT_EQ(JsonError::From("", odd).Describe(), "bad?thing?");
}

}  // namespace
}  // namespace Engine
