/*
 * Checks a JSON reader that gives the same values as the library's plain parser but also watches
 * for duplicate keys. By default a duplicate is an error naming its path; on request the last
 * value is kept and the path goes to a callback. Syntax errors carry a line, column and byte and
 * none of the document's strings. The last tests compare those places with the library's own and
 * check that deep nesting is handled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/JsonReader.h"

namespace Engine {
namespace {

using nlohmann::json;

TEST(JsonReader, ReadsTheSameDocumentAsThePlainParser) {
    // The big number is 2^64 - 1, the largest unsigned 64-bit value; read as signed or as a double
    // it would not stay exact.
    const std::string text =
        R"({"a": [1, -2, 3.5, true, null, "x", {"b": [[], {}]}], "big": 18446744073709551615, "z": {}})";
    auto read = JsonReader::Parse(text);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read.value(), json::parse(text));
    EXPECT_TRUE(read.value()["big"].is_number_unsigned());
    // A bare value with spaces around it is a whole document too.
    auto scalar = JsonReader::Parse(" 42 ");
    ASSERT_TRUE(scalar) << scalar.error();
    EXPECT_EQ(scalar.value(), json(42));
}

TEST(JsonReader, RefusesADuplicateKeyByItsPath) {
    struct Case {
        const char* text;
        const char* error;
    };
    // A path joins keys with dots and puts array positions, counted from 0, in brackets. In the
    // second row t.u also occurs under s[0], but only the repeat inside the object at s[1] counts.
    const Case cases[] = {
        {R"({"a": 1, "a": 2})", "a: duplicate key"},
        {R"({"s": [{"t": {"u": 1}}, {"t": {"u": 1, "v": 2, "u": 3}}]})", "s[1].t.u: duplicate key"},
        {R"([[0], [1, {"k": [], "k": {}}]])", "[1][1].k: duplicate key"},
        // Keys differing only in letter case are different keys.
        {R"({"A": 1, "a": 2, "b": {"x": 1}, "b": 3})", "b: duplicate key"},
        // Control characters of a key are not echoed.
        {"{\"a\\u001bb\": 1, \"a\\u001bb\": 2}", "a?b: duplicate key"},
    };
    for (const Case& c : cases) {
        auto read = JsonReader::Parse(c.text);
        ASSERT_FALSE(read) << c.text;
        EXPECT_EQ(read.error(), c.error) << c.text;
    }
    // The same key in sibling objects is no duplicate.
    EXPECT_TRUE(JsonReader::Parse(R"([{"a": 1}, {"a": 2}, {"b": {"a": 3}}])"));
}

TEST(JsonReader, KeepsTheLastOfADuplicateWhenAskedAndSaysWhere) {
    std::vector<std::string> seen;
    JsonReader::Options options;
    // Without this setting the text below would be refused, as the test above shows for the
    // defaults.
    options.duplicateKeys = JsonReader::DuplicateKeys::KeepLast;
    options.onDuplicate = [&](const std::string& path) { seen.push_back(path); };
    auto read = JsonReader::Parse(R"({"a": 1, "o": {"p": [1], "p": [2, 3]}, "a": 4})", options);
    ASSERT_TRUE(read) << read.error();
    // The later value replaces the earlier one whole: p becomes [2, 3] and nothing of [1] is
    // merged in.
    EXPECT_EQ(read.value(), json::parse(R"({"a": 4, "o": {"p": [2, 3]}})"));
    // Paths arrive in the order in which the repeats are met in the text, so the inner o.p comes
    // before the outer a.
    EXPECT_EQ(seen, (std::vector<std::string>{"o.p", "a"}));
}

TEST(JsonReader, SyntaxErrorsGivePlaceAndKindButNoContent) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Punctuation such as ',' may be quoted, but words from the document may not. Text that ends
    // too early is placed at its last character here: the 26 characters of the unterminated string
    // give column 26, byte 25, whereas JsonError points one past the end. An empty text has no
    // character to point at, hence column 0.
    const Case cases[] = {
        {"{\n  \"a\": 1,\n  \"b\": ,\n}",
         "not valid JSON: line 3, column 8 (byte 19): syntax error while parsing value - unexpected ','; "
         "expected '[', '{', or a literal"},
        {"{\"token\": secretpassword}",
         "not valid JSON: line 1, column 11 (byte 10): syntax error while parsing value - invalid literal"},
        {"{\"a\": \"unterminated secret",
         "not valid JSON: line 1, column 26 (byte 25): syntax error while parsing value - invalid string: "
         "missing closing quote"},
        {"",
         "not valid JSON: line 1, column 0 (byte 0): syntax error while parsing value - unexpected end "
         "of input; expected '[', '{', or a literal"},
        {"{\"a\": 1e999}", "not valid JSON: line 1, column 11 (byte 10): number out of range"},
        {"[1] [2]",
         "not valid JSON: line 1, column 5 (byte 4): syntax error while parsing value - unexpected '['; "
         "expected end of input"},
    };
    for (const Case& c : cases) {
        auto read = JsonReader::Parse(c.text);
        ASSERT_FALSE(read) << c.text;
        EXPECT_EQ(read.error(), c.error) << c.text;
    }
}

// The line and column agree with the library's own count, on every line of a document.
TEST(JsonReader, PositionsAgreeWithTheLibrary) {
    // The texts mix blank lines, CR LF pairs and a raw line break inside a string, where line
    // counts are easily lost.
    for (const char* text :
         {"{\n\n  \"a\": [1,\n 2,, 3]\n}", "[\r\n tru\r\n]", "\n\n\n  }", "{\"a\":\n\"x\ny\"}"}) {
        std::string library;
        try {
            const json parsed = json::parse(text);
            ADD_FAILURE() << "parsed: " << parsed.dump();
        } catch (const json::parse_error& e) {
            const std::string what = e.what();
            const auto at = what.find("line ");
            // Cuts "line L, column C" out of the library's message, which has a colon right after
            // the column.
            library = what.substr(at, what.find(':', at) - at);
        }
        auto read = JsonReader::Parse(text);
        ASSERT_FALSE(read) << text;
        // The added " (byte" ends the column number, so column 1 does not match column 12.
        EXPECT_NE(read.error().find(library + " (byte"), std::string::npos)
            << read.error() << " / " << library;
    }
}

// Deep nesting neither overflows the stack nor costs the square of its depth.
TEST(JsonReader, DeeplyNestedDocumentsParse) {
    const std::size_t depth = 200000;
    // One array inside another, 200000 deep, which would need as many nested calls in a recursive
    // reader.
    const std::string text = std::string(depth, '[') + std::string(depth, ']');
    auto read = JsonReader::Parse(text);
    ASSERT_TRUE(read) << read.error();
    auto duplicate =
        JsonReader::Parse(std::string(1000, '[') + R"({"k": 1, "k": 2})" + std::string(1000, ']'));
    ASSERT_FALSE(duplicate);
    // Each of the 1000 arrays adds "[0]" to the path, three characters, so the message has 3000 +
    // 17 = 3017.
    EXPECT_EQ(duplicate.error().size(), 1000 * 3 + std::string(".k: duplicate key").size());
}

}  // namespace
}  // namespace Engine
