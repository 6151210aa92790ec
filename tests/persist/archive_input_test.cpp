// Reading archive bytes as a bzip2 stream is decompressed: pieces joined on request,
// look-ahead, the limit, streams one after another, and damaged or cut streams.
#include "bzip2_bytes.hpp"
#include "persist/archive_input.hpp"
#include "persist/checked_iarchive.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

using persist::archive_input;
using persist_test::bzip2_of;

namespace {

// Bytes that do not repeat for a long while: position k holds a byte of k * k.
std::string counting_bytes(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t k = 0; k < n; ++k)
        s[k] = char((k * k) >> 3);
    return s;
}

// A source over a copy of bytes that hands out at most step bytes per call.
archive_input::source source_of(const std::string& bytes, std::size_t step) {
    auto held = std::make_shared<std::string>(bytes);
    auto offset = std::make_shared<std::size_t>(0);
    return [held, step, offset](char* out, std::size_t n) {
        n = std::min({n, step, held->size() - *offset});
        if (n != 0)
            std::memcpy(out, held->data() + *offset, n);
        *offset += n;
        return n;
    };
}

// Everything the input yields, read in runs of the given length.
std::string read_all(archive_input& in, std::size_t run) {
    std::string out, part(run, '\0');
    for (;;) {
        const std::streamsize got = in.sgetn(&part[0], std::streamsize(run));
        out.append(part, 0, std::size_t(got));
        if (got < std::streamsize(run))
            return out;
    }
}

TEST(archive_input, yields_the_stream_in_any_runs) {
    const std::string data = counting_bytes(300000); // several pieces of decompressed bytes
    const std::string packed = bzip2_of(data);
    for (std::size_t step : {std::size_t(1) << 20, std::size_t(7)})
        for (std::size_t run : {1, 3, 4096, 200000}) {
            archive_input in(source_of(packed, step), 1 << 20);
            EXPECT_EQ(read_all(in, run), data) << step << " " << run;
            in.finish();
        }
}

TEST(archive_input, peeks_and_takes_across_pieces) {
    const std::string data = counting_bytes(200000);
    const std::string packed = bzip2_of(data);
    archive_input in(source_of(packed, 1000), 1 << 20);
    std::string skipped(65535, '\0'); // one byte short of a piece
    ASSERT_EQ(in.sgetn(&skipped[0], 65535), 65535);
    const char* next = in.peek(10);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(std::string(next, 10), data.substr(65535, 10));
    EXPECT_FALSE(in.take_if("not these!", 10));
    EXPECT_TRUE(in.take_if(data.data() + 65535, 10));
    // Looking far ahead keeps the bytes for reading.
    EXPECT_TRUE(in.holds(100000));
    std::string ahead(100000, '\0');
    ASSERT_EQ(in.sgetn(&ahead[0], 100000), 100000);
    EXPECT_EQ(ahead, data.substr(65545, 100000));
    EXPECT_FALSE(in.holds(data.size())); // more than is left, which stays readable
    EXPECT_EQ(read_all(in, 4096), data.substr(165545));
}

TEST(archive_input, takes_runs_of_a_pattern_across_pieces) {
    const char zeros[12] = {};
    // Records of 12 bytes that do not line up with the pieces, then something else.
    const std::string data = "abc" + std::string(20000 * 12, '\0') + "\xff\xff\xff\xff" + "z";
    archive_input in(source_of(bzip2_of(data), 999), 1 << 20);
    EXPECT_TRUE(in.take_if("abc", 3));
    EXPECT_EQ(in.take_repeats(zeros, 12, 7), 7u); // at most max
    EXPECT_EQ(in.take_repeats(zeros, 12, 100000), 19993u);
    EXPECT_EQ(in.take_repeats(zeros, 12, 5), 0u);
    EXPECT_EQ(in.take_repeats("\xff\xff", 2, 5), 2u);
    EXPECT_EQ(in.take_repeats("\xff\xff", 2, 5), 0u); // one byte short of another
    EXPECT_EQ(read_all(in, 10), "z");
}

TEST(archive_input, a_block_in_memory_is_read_in_place) {
    const std::string data = "serialization";
    archive_input in(data.data(), data.size());
    EXPECT_EQ(in.peek(4), data.data());
    EXPECT_TRUE(in.holds(13));
    EXPECT_FALSE(in.holds(14));
    EXPECT_EQ(read_all(in, 5), data);
    in.finish();
}

TEST(archive_input, streams_follow_each_other_and_an_empty_source_holds_nothing) {
    const std::string a = counting_bytes(1000), b = "and then some";
    archive_input two(source_of(bzip2_of(a) + bzip2_of(b), 100), 1 << 20);
    EXPECT_EQ(read_all(two, 64), a + b);
    const std::string nothing;
    archive_input empty(source_of(nothing, 100), 1 << 20);
    EXPECT_EQ(empty.peek(1), nullptr);
    empty.finish();
}

TEST(archive_input, damaged_cut_and_oversized_streams_throw) {
    const std::string data = counting_bytes(100000);
    const std::string packed = bzip2_of(data);
    std::string bad_sum = packed; // the stream's checksum, checked after the last byte
    bad_sum[bad_sum.size() - 3] = char(bad_sum[bad_sum.size() - 3] ^ 0x10);
    struct case_ {
        const char* name;
        std::string bytes;
        std::uint64_t limit;
        const char* reason;
    };
    const case_ cases[] = {
        {"checksum", bad_sum, 1 << 20, "compressed data"},
        {"cut", packed.substr(0, packed.size() - 30), 1 << 20, "compressed data"},
        {"garbage after", packed + "more", 1 << 20, "compressed data"},
        {"not bzip2", "plain text, long enough to be looked at", 1 << 20, "compressed data"},
        {"over the limit", packed, 99999, "more data"},
    };
    for (const case_& c : cases) {
        archive_input in(source_of(c.bytes, 4096), c.limit);
        try {
            read_all(in, 1000);
            in.finish();
            ADD_FAILURE() << c.name << ": no error";
        } catch (const persist::damaged_file& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
                << c.name << ": " << e.what();
        }
        // After an error nothing more is decompressed: the end is quiet.
        EXPECT_NO_THROW(in.finish()) << c.name;
    }
}

TEST(archive_input, a_count_beyond_the_limit_reads_to_the_end_without_keeping_it) {
    const std::string data = counting_bytes(100000);
    archive_input in(source_of(bzip2_of(data), 4096), 200000);
    EXPECT_FALSE(in.holds(300000)); // the limit forbids it: read to the end, nothing kept
    EXPECT_EQ(in.peek(1), nullptr);
    archive_input over(source_of(bzip2_of(data + data + data), 4096), 200000);
    EXPECT_THROW(over.holds(300000), persist::damaged_file); // the data itself is too much
}

} // namespace
