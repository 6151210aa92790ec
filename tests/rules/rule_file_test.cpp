// Tests of the rule-file tokenizer, its token-count warnings and bad input,
// and of the number, flag and bonus readers.
#include "rules/rule_file.hpp"

#include "test_support.hpp"

#include <climits>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>

namespace {

using lines = std::vector<token_line>;

// Feeds small rule files to parse_file and compares the token lines and the exact warnings it
// gives. The fixture's parse() writes the text to a scratch file, captures stderr during the call
// only, and hands back the lines, the captured text and the path that the warnings quote. Each
// call overwrites the same file, so a result belongs to the latest content. The plain tests after
// the fixture check the small converters that turn single tokens into numbers, flags and bonuses.
struct rule_file_test : ::testing::Test {
    tess_test::scratch_dir dir;

    // Parses content and returns the accepted lines; stderr output goes to *err.
    lines parse(const std::string& content, unsigned num_tokens, bool at_least,
                std::string* err = nullptr, std::string* path = nullptr) {
        const std::string p = dir.write("rules.txt", content);
        if (path)
            *path = p;
        tess_test::captured_stream capture;
        lines result = parse_file(p, num_tokens, at_least);
        const std::string text = capture.release();
        if (err)
            *err = text;
        return result;
    }
};

// An empty token list means that the line gives no entry at all, not an entry without tokens.
struct split_case {
    const char* line;
    token_line tokens;
};

TEST_F(rule_file_test, splits_lines_by_quotes_escapes_and_comments) {
    // A quote opened inside a word continues that token, but the closing quote ends it, so a"b c"d
    // gives ab c and d. A backslash takes the next character literally, inside quotes and outside,
    // and is dropped at the end of a line. A hash starts a comment anywhere outside quotes, even
    // within a word.
    const split_case cases[] = {
        {"a b c", {"a", "b", "c"}},
        {"  a \t\tb   ", {"a", "b"}},
        {"\"New York\" 1 2", {"New York", "1", "2"}},
        {"a\"b c\"d", {"ab c", "d"}},
        {"\"\" x", {"", "x"}},
        {"a\"\" b", {"a", "b"}},
        {"\"a b\"c", {"a b", "c"}},
        {"x # more text", {"x"}},
        {"x#y", {"x"}},
        {"\"x # more text\"", {"x # more text"}},
        {"#only a comment", {}},
        {"a\\ b", {"a b"}},
        {"\\\"q", {"\"q"}},
        {"\"a\\\"b\" c", {"a\"b", "c"}},
        {"ab\\", {"ab"}},
        {"\\\\", {"\\"}},
        {"\\# x", {"#x"}},
        {"\"unterminated text", {"unterminated text"}},
        {"\"\"", {""}},
        {"\t\"tab\there\"", {"tab\there"}},
    };
    for (const split_case& c : cases) {
        std::string err;
        // At least one token is asked for, so a comment line must be skipped before the count is
        // checked, or it would cause a warning.
        const lines got = parse(std::string(c.line) + "\n", 1, true, &err);
        const lines want = c.tokens.empty() ? lines{} : lines{c.tokens};
        EXPECT_EQ(got, want) << "line: " << c.line;
        EXPECT_EQ(err, "") << "line: " << c.line;
    }
}

TEST_F(rule_file_test, accepts_exact_or_at_least_counts_and_warns_about_others) {
    std::string err, path;
    EXPECT_EQ(parse("a b c\n", 3, false, &err), (lines{{"a", "b", "c"}}));
    EXPECT_EQ(err, "");

    // A refused line is left out of the result, and its warning lists every token on a line of its
    // own, which shows how the line was split.
    EXPECT_EQ(parse("a b\n", 3, false, &err, &path), lines{});
    EXPECT_EQ(err,
              "Warning: parsing " + path + " - line 1: parsed 2 tokens - wanted 3:\n\ta\n\tb\n");

    EXPECT_EQ(parse("a b c d\n", 3, false, &err, &path), lines{});
    EXPECT_EQ(err, "Warning: parsing " + path +
                       " - line 1: parsed 4 tokens - wanted 3:\n\ta\n\tb\n\tc\n\td\n");

    EXPECT_EQ(parse("a b c d\n", 3, true, &err), (lines{{"a", "b", "c", "d"}}));
    EXPECT_EQ(err, "");
    EXPECT_EQ(parse("a b\n", 3, true, &err), lines{});
    EXPECT_NE(err, "");
}

TEST_F(rule_file_test, line_numbers_count_blank_and_comment_lines) {
    std::string err, path;
    // The lines are: 1 header, 2 blank, 3 one quoted token, 4 accepted, 5 blank, 6 comment, 7 a
    // single token. The warnings must therefore name 3 and 7, although only three lines reach the
    // count check.
    const lines got =
        parse("# header\n\n\"only one\"\na b\n\n  # indented comment\nx\n", 2, false, &err, &path);
    EXPECT_EQ(got, (lines{{"a", "b"}}));
    EXPECT_EQ(err, "Warning: parsing " + path +
                       " - line 3: parsed 1 tokens - wanted 2:\n\tonly one\n"
                       "Warning: parsing " +
                       path + " - line 7: parsed 1 tokens - wanted 2:\n\tx\n");
}

TEST_F(rule_file_test, comment_and_blank_only_file_gives_nothing) {
    std::string err;
    EXPECT_EQ(parse("# one\n\n   \t\n# two\n", 3, false, &err), lines{});
    EXPECT_EQ(err, "");
    EXPECT_EQ(parse("", 3, false, &err), lines{});
    EXPECT_EQ(err, "");
}

TEST_F(rule_file_test, line_endings) {
    // CR LF endings, a missing final newline, and a CR that does not end a line.
    EXPECT_EQ(parse("a b\r\nc d\r\n", 2, false), (lines{{"a", "b"}, {"c", "d"}}));
    // With exactly one token wanted, the first line is dropped and the quoted one stays; a CR left
    // after the closing quote would have changed its tokens.
    EXPECT_EQ(parse("a b\r\n\"x y\"\r\n", 1, false), (lines{{"x y"}}));
    EXPECT_EQ(parse("a b\nc d", 2, false), (lines{{"a", "b"}, {"c", "d"}}));
    // Only a CR directly before the newline belongs to the line ending; elsewhere it is an
    // ordinary character and does not split tokens.
    EXPECT_EQ(parse("a\rb\n", 1, false), (lines{{"a\rb"}}));
}

TEST_F(rule_file_test, missing_or_unreadable_file_throws) {
    const std::string missing = dir.path() + "/no-such-file.txt";
    try {
        parse_file(missing, 3, false);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Could not open file " + missing);
    }
    try {
        // Given a folder instead of a file, the reader must fail with the same message as for a
        // missing one, not return an empty list.
        parse_file(dir.path(), 3, false);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Could not open file " + dir.path());
    }
}

TEST_F(rule_file_test, survives_binary_and_huge_lines) {
    std::string binary;
    // A fixed seed makes the same bytes on every run, so a failure can be repeated; the unsigned
    // arithmetic wraps by definition.
    unsigned seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1103515245u + 12345u;
        binary += static_cast<char>(seed >> 16);
    }
    // The explicit length keeps the two NUL bytes. The text then ends in a quote and a backslash,
    // with no newline after them.
    binary += std::string("\0\0\"\\", 4);
    std::string err;
    parse(binary, 3, false, &err); // must simply not crash or overrun
    // With at least 0 tokens wanted no line is refused for its count, so this pass goes through
    // the accepting path.
    parse(binary, 0, true, &err);

    const std::string huge(100000, 'q');
    EXPECT_EQ(parse(huge, 1, false), (lines{{huge}}));
    std::string many;
    for (int i = 0; i < 50000; ++i)
        many += "t ";
    const lines got = parse(many + "\n", 2, true);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].size(), 50000u);
}

struct number_case {
    const char* token;
    int value;
};

TEST_F(rule_file_test, numbers_beyond_a_column_limit_become_the_bound_with_a_warning) {
    const std::string p = dir.write("rules.txt", "# two lines\n"
                                                 "a 5 -7 x\n"
                                                 "b 9abc -99999999999 +8\n");
    tess_test::captured_stream capture;
    // Each pair is a column, counted from 1, and the largest absolute value allowed there. Column
    // 9 is absent from these lines and must be ignored.
    const lines result = parse_file(p, 4, false, {{2, 10}, {3, 10}, {4, 10}, {9, 1}});
    EXPECT_EQ(capture.release(),
              "Warning: parsing " + p +
                  " - line 3 - column 3: -99999999999 lies outside -10..10, -10 is used.\n");
    // Only the value out of range is rewritten. Tokens within the limit keep their text, so 9abc
    // and +8 are not turned into plain numbers.
    EXPECT_EQ(result, (lines{{"a", "5", "-7", "x"}, {"b", "9abc", "-10", "+8"}}));
}

TEST(string_to_int, reads_like_a_stream_and_saturates) {
    const number_case cases[] = {
        {"007", 7},
        {"-3", -3},
        {"x", 0},
        {"2.5", 2},
        {"12abc", 12},
        {"", 0},
        {"   42", 42},
        {"\t\n\r 8", 8},
        {"+5", 5},
        {"-", 0},
        {"- 5", 0},
        {"0x1f", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"99999999999999999999999999", INT_MAX},
        {"-99999999999999999999999999", INT_MIN},
    };
    for (const number_case& c : cases) {
        EXPECT_EQ(string_to_int(c.token), c.value) << "token: " << c.token;
        // Starts at 0 because extraction from an empty text stores nothing. For other unreadable
        // text the stream stores 0, and on overflow the nearest int limit, which is what
        // string_to_int must match.
        int from_stream = 0;
        std::istringstream(c.token) >> from_stream;
        EXPECT_EQ(string_to_int(c.token), from_stream) << "token: " << c.token;
    }
}

TEST(flag_at, reads_successive_flags) {
    struct flag_case {
        const char* flags;
        bool want[4];
    } cases[] = {
        {"1", {true, false, false, false}}, {"0101", {false, true, false, true}},
        {"1x", {true, true, false, false}}, {"0", {false, false, false, false}},
        {"", {false, false, false, false}}, {"111111", {true, true, true, true}},
    };
    for (const flag_case& c : cases)
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_EQ(flag_at(c.flags, k), c.want[k]) << c.flags << " flag " << k;
    // The largest possible index must be refused by comparison with the length; adding 1 to it
    // would wrap to 0.
    EXPECT_FALSE(flag_at("1111", std::string::npos));
}

TEST(parse_bonus, reads_city_class_and_no_bonus_tokens) {
    struct bonus_case {
        const char* token;
        int type, unit_class, amount;
    } cases[] = {
        {"c:50", bonus_against_city, 0, 50},
        {"city:25", bonus_against_city, 0, 25},
        {"c:", bonus_against_city, 0, 0},
        {"3:100", bonus_against_class, 3, 100},
        {"4:100", bonus_against_class, 4, 100},
        {"2:5:7", bonus_against_class, 2, 5},
        {"0:100", bonus_none, 0, 0},
        {":5", bonus_none, 0, 0},
        {"x:5", bonus_none, 0, 0},
        {"100", bonus_none, 0, 0},
        {"", bonus_none, 0, 0},
    };
    for (const bonus_case& c : cases) {
        const unit_bonus b = parse_bonus(c.token);
        EXPECT_EQ(b.bonus_type, c.type) << c.token;
        EXPECT_EQ(b.unit_class, c.unit_class) << c.token;
        EXPECT_EQ(b.bonus_amount, c.amount) << c.token;
    }
}

} // namespace
