// The text helpers behind token, split, token$, split$, glob and the MID$
// assignments.
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/function_codes.h"
#include "builtins/strings.h"
#include "core/diag.h"

using namespace kob;

namespace {

// Counts first, then cuts into an array of that size and expects both calls to agree. The pieces
// are heap strings that the caller must release, so they are copied into std::string and freed
// here, and the tests can compare by value.
std::vector<std::string> pieces(const char *text, const char *separators, bool fields)
{
    int n = count_pieces(text, separators, fields);
    // The extra slot keeps the vector non-empty when n is 0, so raw.data() still points at real
    // storage.
    std::vector<char *> raw(static_cast<size_t>(n) + 1, nullptr);
    int m = cut_pieces(text, separators, fields, raw.data(), n);
    EXPECT_EQ(n, m);
    std::vector<std::string> out;
    for (int i = 0; i < n; i++) {
        out.emplace_back(raw[static_cast<size_t>(i)]);
        my_free(raw[static_cast<size_t>(i)]);
    }
    return out;
}

using list = std::vector<std::string>;

} // namespace

TEST(Strings, TokensAndFields)
{
    struct row {
        const char *text, *separators;
        list tokens, fields;
    };
    // Tokens treat a run of separators as one and drop empty pieces. Fields end at each separator,
    // so ",a," with two commas gives three: "", "a", "". Empty text is the exception and yields
    // none in either mode.
    const row rows[] = {
        {"a,,b", ",", {"a", "b"}, {"a", "", "b"}},
        {",a,", ",", {"a"}, {"", "a", ""}},
        {"", ",", {}, {}},
        {"  one two  ", " \t", {"one", "two"}, {"", "", "one", "two", "", ""}},
        {"a\tb c", " \t", {"a", "b", "c"}, {"a", "b", "c"}},
        {",", ",", {}, {"", ""}},
        {"abc", "", {"abc"}, {"abc"}},
        {"x;y,z", ",;", {"x", "y", "z"}, {"x", "y", "z"}},
    };
    for (const row &r : rows) {
        EXPECT_EQ(pieces(r.text, r.separators, false), r.tokens) << "token of '" << r.text << "'";
        EXPECT_EQ(pieces(r.text, r.separators, true), r.fields) << "split of '" << r.text << "'";
    }
}

TEST(Strings, CutFirstWalksThroughTheText)
{
    // Must be a writable array, because cut_first removes the piece from the buffer itself.
    // Cutting "b" also takes both blanks after it, and a call on the exhausted text returns ""
    // rather than null.
    char text[] = "a b  c";
    const char *expected[] = {"a", "b", "c", ""};
    const char *rest[] = {"b  c", "c", "", ""};
    for (int i = 0; i < 4; i++) {
        char *piece = cut_first(text, default_separators, false);
        EXPECT_STREQ(piece, expected[i]);
        EXPECT_STREQ(text, rest[i]);
        my_free(piece);
    }

    char fields[] = "x,y";
    char *piece = cut_first(fields, ",", true);
    EXPECT_STREQ(piece, "x");
    EXPECT_STREQ(fields, "y");
    my_free(piece);
    piece = cut_first(fields, ",", true);
    EXPECT_STREQ(piece, "y");
    EXPECT_STREQ(fields, "");
    my_free(piece);

    // One buffer, both modes: the field cut takes the empty piece before the first comma, while
    // the token cut skips the comma that is left and reaches "a".
    char leading[] = ",,a";
    piece = cut_first(leading, ",", true);
    EXPECT_STREQ(piece, "");
    EXPECT_STREQ(leading, ",a");
    my_free(piece);
    piece = cut_first(leading, ",", false);
    EXPECT_STREQ(piece, "a");
    EXPECT_STREQ(leading, "");
    my_free(piece);
}

TEST(Strings, Glob)
{
    struct row {
        const char *text, *pattern;
        bool match;
    };
    // The pattern has to cover the whole text, and case counts. A star may match nothing, so
    // "a*a*a" needs three characters and "*?*?*" needs two.
    const row rows[] = {
        {"hello", "h*o", true},     {"hello", "h?llo", true},  {"hello", "*", true},
        {"hello", "h*", true},      {"hello", "H*", false},    {"hello", "h?o", false},
        {"hello", "hello?", false}, {"", "*", true},           {"", "", true},
        {"", "?", false},           {"a", "", false},          {"abcabc", "*bc", true},
        {"abcabd", "*bc", false},   {"mississippi", "*sip*", true},
        {"mississippi", "m*iss*ppi", true}, {"aaa", "a*a*a", true}, {"aa", "a*a*a", false},
        {"ab", "*?*?*", true},      {"a", "*?*?*", false},     {"x*y", "x*y", true},
    };
    for (const row &r : rows)
        EXPECT_EQ(do_glob(r.text, r.pattern), r.match)
            << "'" << r.text << "' against '" << r.pattern << "'";
}

TEST(Strings, GlobWithManyStarsIsFast)
{
    // Without a "b" in the text the match must fail, and a matcher that retries every star would
    // try a huge number of splits. Going back only to the latest star costs at most about 5000 *
    // 401, or two million, steps.
    std::string text(5000, 'a');
    std::string pattern;
    for (int i = 0; i < 200; i++)
        pattern += "*a";
    pattern += "b";
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(do_glob(text.c_str(), pattern.c_str()));
    EXPECT_TRUE(do_glob((text + "b").c_str(), pattern.c_str()));
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 2000);
}

TEST(Strings, Overlay)
{
    struct row {
        int code, p, n;
        const char *replacement, *result;
    };
    // Positions start at 1 and the length of the text stays 5. Characters that would land before
    // the start are dropped: FN_RIGHT with 7 starts two places early, so "1234567" leaves "34567".
    // The last two rows would overflow an int if p and n were simply added or n negated.
    const row rows[] = {
        {FN_MID3, 2, 3, "XYZW", "hXYZo"}, {FN_LEFT, 0, 2, "ab", "abllo"},
        {FN_RIGHT, 0, 2, "xyz", "helxy"}, {FN_MID, 4, 0, "ABCDE", "helAB"},
        {FN_MID3, 2, 10, "12", "h12lo"},  {FN_MID3, 0, 3, "XYZ", "YZllo"},
        {FN_MID3, -5, 3, "XYZ", "hello"}, {FN_RIGHT, 0, 7, "1234567", "34567"},
        {FN_LEFT, 0, -1, "ab", "hello"},  {FN_MID, 6, 0, "x", "hello"},
        {FN_MID3, 2147483647, 2147483647, "x", "hello"},
        {FN_RIGHT, 0, -2147483647 - 1, "x", "hello"},
    };
    for (const row &r : rows) {
        char text[] = "hello";
        overlay_string(text, r.code, r.p, r.n, r.replacement);
        EXPECT_STREQ(text, r.result) << r.code << " " << r.p << " " << r.n << " " << r.replacement;
    }
    // Holds just the terminator, so writing even one character would run past it.
    char empty[] = "";
    overlay_string(empty, FN_LEFT, 0, 3, "abc");
    EXPECT_STREQ(empty, "");
}
