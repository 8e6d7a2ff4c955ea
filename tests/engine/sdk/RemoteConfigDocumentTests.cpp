#include <gtest/gtest.h>

#include <string>

#include "engine/sdk/RemoteConfigDocument.h"

namespace Engine {
namespace {

TEST(RemoteConfigDocument, RefusesAnythingButAFlatObjectOfScalars) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"", "invalid JSON"},
        {"not json", "invalid JSON"},
        {"{\"a\": 1", "invalid JSON"},
        {"{\"a\": 1} trailing", "invalid JSON"},
        {"{\"a\": 1e400}", "invalid JSON: number overflow"},
        {"{\"a\": \"\xff\"}", "invalid JSON"},
        {"[1, 2]", "the top level is not an object"},
        {"\"text\"", "the top level is not an object"},
        {"5", "the top level is not an object"},
        {"null", "the top level is not an object"},
        {R"({"a": [1]})", "key \"a\" holds an array"},
        {R"({"a": {"b": 1}})", "key \"a\" holds an object"},
        {R"({"a": null})", "key \"a\" is null"},
        // Deep nesting is refused at its first bracket, never built.
        {std::string(200000, '['), "the top level is not an object"},
        {"{\"a\":" + std::string(200000, '['), "key \"a\" holds an array"},
    };
    for (const Case& c : cases) {
        const auto result = RemoteConfigDocument::Parse(c.text);
        ASSERT_FALSE(result.ok()) << c.text.substr(0, 40);
        EXPECT_EQ(result.error().rfind(c.error, 0), 0u) << result.error();
    }
}

TEST(RemoteConfigDocument, RefusesATextOverTheLimit) {
    const std::string text = "{\"a\": \"" + std::string(100, 'x') + "\"}";
    const auto result = RemoteConfigDocument::Parse(text, 50);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), "document of 109 bytes is over the limit of 50");
    EXPECT_TRUE(RemoteConfigDocument::Parse(text, text.size()).ok());
}

TEST(RemoteConfigDocument, KeepsTheLastOfARepeatedKey) {
    const auto result = RemoteConfigDocument::Parse(R"({"a": 1, "b": true, "a": 2})");
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.value().Size(), 2u);
    EXPECT_EQ(result.value().LookupInt("a").value, 2);
    EXPECT_EQ(result.value().Keys(), (std::vector<std::string>{"a", "b"}));
}

TEST(RemoteConfigDocument, ListsEachRepeatedKeyOnce) {
    const auto result = RemoteConfigDocument::Parse(R"({"a": 1, "b": 2, "c": 3, "b": 4, "a": 5, "a": 6})");
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.value().DuplicateKeys(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(result.value().LookupInt("a").value, 6);
    EXPECT_TRUE(RemoteConfigDocument::Parse(R"({"a": 1, "A": 2})").value().DuplicateKeys().empty());
}

TEST(RemoteConfigDocument, ConvertsValuesByTheDocumentedRules) {
    const auto parsed = RemoteConfigDocument::Parse(R"({
        "int": 120, "whole": 120.0, "frac": 0.95, "big": 3000000000, "huge": 1e300, "neg": -5,
        "intText": " -42 ", "floatText": "2.5e-1", "commaText": "0,5", "word": "many",
        "yes": true, "no": false, "one": 1, "two": 2, "trueText": " True ", "zeroText": "0", "list": "1,2"
    })");
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    const RemoteConfigDocument& d = parsed.value();
    constexpr auto F = RemoteConfigLookupStatus::Found;
    constexpr auto U = RemoteConfigLookupStatus::Unconvertible;
    constexpr auto M = RemoteConfigLookupStatus::Missing;

    struct IntCase {
        const char* key;
        RemoteConfigLookupStatus status;
        int value;
    };
    for (const IntCase& c :
         {IntCase{"int", F, 120}, IntCase{"whole", F, 120}, IntCase{"neg", F, -5}, IntCase{"intText", F, -42},
          IntCase{"frac", U, 0}, IntCase{"big", U, 0}, IntCase{"huge", U, 0}, IntCase{"floatText", U, 0},
          IntCase{"word", U, 0}, IntCase{"yes", U, 0}, IntCase{"list", U, 0}, IntCase{"absent", M, 0}}) {
        const auto lookup = d.LookupInt(c.key);
        EXPECT_EQ(lookup.status, c.status) << c.key;
        if (c.status == F) {
            EXPECT_EQ(lookup.value, c.value) << c.key;
        }
    }

    struct FloatCase {
        const char* key;
        RemoteConfigLookupStatus status;
        float value;
    };
    for (const FloatCase& c :
         {FloatCase{"int", F, 120.0f}, FloatCase{"frac", F, 0.95f}, FloatCase{"big", F, 3e9f},
          FloatCase{"floatText", F, 0.25f}, FloatCase{"intText", F, -42.0f}, FloatCase{"huge", U, 0},
          FloatCase{"commaText", U, 0}, FloatCase{"word", U, 0}, FloatCase{"no", U, 0},
          FloatCase{"absent", M, 0}}) {
        const auto lookup = d.LookupFloat(c.key);
        EXPECT_EQ(lookup.status, c.status) << c.key;
        if (c.status == F) {
            EXPECT_EQ(lookup.value, c.value) << c.key;
        }
    }

    struct BoolCase {
        const char* key;
        RemoteConfigLookupStatus status;
        bool value;
    };
    for (const BoolCase& c :
         {BoolCase{"yes", F, true}, BoolCase{"no", F, false}, BoolCase{"one", F, true},
          BoolCase{"trueText", F, true}, BoolCase{"zeroText", F, false}, BoolCase{"two", U, false},
          BoolCase{"word", U, false}, BoolCase{"absent", M, false}}) {
        const auto lookup = d.LookupBool(c.key);
        EXPECT_EQ(lookup.status, c.status) << c.key;
        if (c.status == F) {
            EXPECT_EQ(lookup.value, c.value) << c.key;
        }
    }

    struct TextCase {
        const char* key;
        const char* value;
    };
    for (const TextCase& c :
         {TextCase{"int", "120"}, TextCase{"whole", "120"}, TextCase{"frac", "0.95"}, TextCase{"yes", "true"},
          TextCase{"list", "1,2"}, TextCase{"big", "3000000000"}}) {
        const auto lookup = d.LookupText(c.key);
        EXPECT_TRUE(lookup.found()) << c.key;
        EXPECT_EQ(lookup.value, c.value) << c.key;
    }
    EXPECT_EQ(d.LookupInt("word").problem, "\"many\" is not a whole number in the 32-bit range");
}

TEST(RemoteConfigDocument, DescribesOutsideTextSafely) {
    EXPECT_EQ(RemoteConfigDocument::Describe(std::string("a\"b\n")), "\"a\\\"b\\x0a\"");
    EXPECT_EQ(RemoteConfigDocument::Describe(std::string(100, 'x')), "\"" + std::string(80, 'x') + "...\"");
}

}  // namespace
}  // namespace Engine
