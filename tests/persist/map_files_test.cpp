// Saving and loading map files: exact round trips, refused names, failed saves that
// keep the old file, and damaged or crafted files that leave the caller's map alone.
#include "bzip2_bytes.hpp"
#include "land_scan.hpp"
#include "persist/archive_bytes.hpp"
#include "persist/map_files.hpp"
#include "persist/paths.hpp"
#include "persist/serialize_world.hpp"
#include "persist_test_world.hpp"
#include "test_support.hpp"
#include "world/city.hpp"
#include "world/unit.hpp"

#include <boost/archive/binary_oarchive.hpp>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/resource.h>

using persist_test::expect_same_map;
using persist_test::painted_map;

namespace {

// The archive inside a map file's bzip2 stream.
std::string raw_archive(const map& m) {
    std::ostringstream out;
    {
        // The inner scope matters: the archive may hold back output until it is destroyed, so the
        // string is taken only after the closing brace. The flags of 0 keep the library's header
        // in, which the crafted cases below rely on.
        boost::archive::binary_oarchive archive(out, 0);
        archive << m;
    }
    return out.str();
}

// The temporary stream is closed at the end of the statement, so the file is complete when this
// returns. It does not create folders; tests that have saved nothing yet call save_dir() first.
void write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Offset of the n-th grid (from 0, in stored order) whose sizes are x by y.
std::size_t grid_offset(const std::string& bytes, int x, int y, int n = 0) {
    // The pattern is the two sizes as they lie in the archive, x first, four bytes each. For 41 by
    // 43 on a little-endian machine that is 29 00 00 00 2b 00 00 00 in hex.
    char pattern[8];
    std::memcpy(pattern, &x, 4);
    std::memcpy(pattern + 4, &y, 4);
    std::size_t at = bytes.find(std::string(pattern, 8));
    // With n = 0 the loop does not run and the first match stands; n = 2 steps on twice, to the
    // third grid. Each search starts behind the eight bytes just found. The result is npos when
    // there are fewer such grids.
    while (n-- > 0 && at != std::string::npos)
        at = bytes.find(std::string(pattern, 8), at + 8);
    return at;
}

// Gives each test an empty place of its own for ./saves/, which is why whole directory listings
// can be compared exactly.
class map_files : public ::testing::Test {
protected:
    tess_test::scratch_dir dir{true};
};

} // namespace

TEST_F(map_files, a_saved_map_loads_back_exactly) {
    const map m = painted_map();
    ASSERT_TRUE(save_map("island", "any", m));
    EXPECT_EQ(list_files("./saves/", ""), std::vector<std::string>{"./saves/island.map"});

    // The target starts with another size and a start position for civilization 7, so that
    // anything the load failed to replace would be a difference.
    map loaded(50, 50, resource_configuration(), resource_map());
    loaded.set_civ_start_position(coord(1, 1), 7);
    ASSERT_TRUE(load_map("./saves/island.map", loaded));
    expect_same_map(m, loaded);
    EXPECT_GT(loaded.owned_land(1), 0);
    EXPECT_TRUE(tess_test::land_counts_match(loaded)); // the counts are not stored
    // The unit and city grids come back empty but must still have the size of the map: 41 x 43 =
    // 1763 cells each. Grids left at the old 50 x 50 would not match the land.
    EXPECT_EQ(loaded.size_x() * loaded.size_y(), int(loaded.unit_map.cells()));
    EXPECT_EQ(loaded.unit_map.cells(), loaded.city_map.cells());
    EXPECT_TRUE(loaded.unit_map.empty());
    EXPECT_TRUE(loaded.city_map.empty());
}

TEST_F(map_files, saving_again_replaces_the_file_and_leaves_no_temporary) {
    // The second map differs in size from the first, so the load below cannot pass on the old
    // file.
    ASSERT_TRUE(save_map("twice", "any", painted_map(41, 43)));
    const map second = painted_map(60, 40);
    ASSERT_TRUE(save_map("twice", "any", second));
    // The empty suffix does not narrow the listing to map files, so a temporary file left behind
    // would appear in it.
    EXPECT_EQ(list_files("./saves/", ""), std::vector<std::string>{"./saves/twice.map"});
    map loaded;
    ASSERT_TRUE(load_map("./saves/twice.map", loaded));
    expect_same_map(second, loaded);
}

TEST_F(map_files, names_that_leave_the_save_directory_are_refused) {
    // The last name is written in two pieces because d is a hexadecimal digit and would be read as
    // part of the escape before it.
    for (const char* name : {"", ".", "..", "a/b", "../up", "/abs", "\xC5", "L\xF3" "d\xBC"}) {
        tess_test::captured_stream err(2);
        std::string reason;
        EXPECT_FALSE(save_map(name, "any", painted_map(), &reason)) << name;
        const std::string text = err.release();
        // The message quotes the name as it was given, not a path under ./saves/: a refused name
        // never becomes a path.
        EXPECT_EQ(text.rfind(std::string("Could not save map ") + name + ": ", 0), 0u) << text;
        EXPECT_FALSE(reason.empty()) << name;
        // The name check alone and the save must give the same words, so a caller can ask
        // beforehand and show the user the same reason.
        EXPECT_EQ(map_name_refusal(name), reason);
        EXPECT_FALSE(is_valid_map_name(name));
    }
    EXPECT_EQ("the name is empty", map_name_refusal(""));
    EXPECT_EQ("\"..\" names a folder, not a file", map_name_refusal(".."));
    // The slash is what gets reported here, although the name also begins with two dots.
    EXPECT_EQ("a name cannot hold a slash (/)", map_name_refusal("../up"));
    EXPECT_EQ("", map_name_refusal("island 2"));
    EXPECT_EQ("the name is not valid UTF-8 text", map_name_refusal("\xC5\x81\xC3")); // cut
    EXPECT_EQ("", map_name_refusal("\xC5\x81\xC3\xB3" "d\xC5\xBA"));                    // Łódź
    EXPECT_EQ("", map_name_refusal("\xE6\x97\xA5\xE6\x9C\xAC"));                     // 日本
    EXPECT_TRUE(is_valid_map_name("island 2"));
    // Refused names must leave nothing behind, neither in the save directory nor, by the next
    // line, in the current one.
    EXPECT_TRUE(list_files("./saves/", "").empty());
    EXPECT_TRUE(list_files(".", ".map").empty());
}

TEST_F(map_files, a_save_that_cannot_complete_keeps_the_old_file) {
    ASSERT_TRUE(save_map("keep", "any", painted_map(41, 41)));
    const std::string before = tess_test::read_file("./saves/keep.map");

    // A real write failure, even as root: files may not grow past a few kilobytes.
    map big(400, 400, persist_test::terrain_table(), persist_test::resource_table());
    // The noise is there to defeat compression. Five equally likely terrains need about 2.32 bits
    // a cell, so 160000 cells take some 46000 bytes however they are packed, well over the 16384
    // allowed below. The fixed seed makes each run write the same map.
    std::mt19937 noise(7);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x)
            big.set_terrain(x, y, int(noise() % 5));
    rlimit old_limit;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    // By default this signal ends the process when a file reaches the limit. Ignored, it lets the
    // write fail with an error the save can report.
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_limit;
    // Only the soft limit is lowered; the hard one stays, so the old value can be put back without
    // special rights.
    small.rlim_cur = 16384;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    tess_test::captured_stream err(2);
    std::string reason;
    const bool saved = save_map("keep", "any", big, &reason);
    const std::string text = err.release();
    // The limit and the signal handler are restored before the first check, so that nothing after
    // the save, later tests included, runs under them.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_FALSE(saved);
    // The system's reason, not a bare "write error".
    EXPECT_EQ(reason, "File too large");
    EXPECT_EQ(text, "Could not save map ./saves/keep.map: " + reason + ".\n");
    // Compared inside EXPECT_TRUE so that a failure prints the short text and not the binary
    // contents of two files.
    EXPECT_TRUE(tess_test::read_file("./saves/keep.map") == before) << "the old file changed";
    // The unfinished new file must be gone as well, not just kept away from the old name.
    EXPECT_EQ(list_files("./saves/", ""), std::vector<std::string>{"./saves/keep.map"});
}

TEST_F(map_files, a_save_directory_that_is_a_file_fails_cleanly) {
    // An ordinary file takes the name of the save directory, so the directory can be neither used
    // nor created.
    dir.write("saves", "not a directory");
    tess_test::captured_stream err(2);
    std::string reason;
    EXPECT_FALSE(save_map("any", "any", painted_map(), &reason));
    const std::string text = err.release();
    EXPECT_NE(text.find("Could not save map ./saves/any.map: "), std::string::npos) << text;
    EXPECT_EQ(tess_test::read_file("saves"), "not a directory");
}

TEST_F(map_files, damaged_files_are_reported_and_leave_the_map_unchanged) {
    ASSERT_TRUE(save_map("good", "any", painted_map()));
    const std::string good = tess_test::read_file("./saves/good.map");
    std::string flipped = good;
    // Eight bytes a third of the way in are changed, which leaves the start of the file looking
    // like a proper bzip2 stream.
    for (std::size_t k = good.size() / 3; k < good.size() / 3 + 8; ++k)
        flipped[k] = char(flipped[k] ^ 0x5a);
    struct case_ {
        const char* name;
        std::string bytes;
        const char* reason; // part of the message, or null
    };
    const case_ cases[] = {
        {"empty", "", ": empty file.\n"},
        {"truncated", good.substr(0, good.size() / 2), nullptr},
        {"not bzip2", "this is a text file, not a saved map\n", nullptr},
        {"flipped", flipped, nullptr},
    };
    // Has the same size as each target below, so an untouched target must equal it.
    const map original = painted_map(45, 40);
    for (const case_& c : cases) {
        const std::string path = std::string("./saves/") + c.name + ".map";
        write_bytes(path, c.bytes);
        map m = painted_map(45, 40);
        tess_test::captured_stream err(2);
        EXPECT_FALSE(load_map(path.c_str(), m)) << c.name;
        const std::string text = err.release();
        const std::string head = "Could not load map " + path + ": ";
        EXPECT_EQ(text.rfind(head, 0), 0u) << text;
        EXPECT_EQ(text.substr(text.size() - 2), ".\n") << text;
        // There has to be at least one character between the path and the closing full stop and
        // line end, so a failure without a reason is caught even where the case names none.
        EXPECT_GT(text.size(), head.size() + 2) << c.name;
        if (c.reason) {
            EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        }
        expect_same_map(original, m);
    }
    map m;
    tess_test::captured_stream err(2);
    map_load_report report;
    EXPECT_FALSE(load_map("./saves/missing.map", m, &report));
    EXPECT_EQ(err.release(),
              "Could not load map ./saves/missing.map: No such file or directory.\n");
    EXPECT_EQ("No such file or directory", report.error);
    // Both counts are unsigned, so a sum of zero shows in one check that neither was set.
    EXPECT_EQ(0u, report.units_left_out + report.cities_left_out);
}

TEST_F(map_files, the_whole_bzip2_stream_is_checked_not_only_the_archive_in_it) {
    const map big = painted_map(300, 200); // decompressed in many pieces
    const std::string archive = raw_archive(big);
    const std::string whole = persist_test::bzip2_of(archive);
    std::string bad_sum = whole; // the stream's checksum comes after the last archive byte
    // One changed bit in the checksum leaves the archive itself complete. A loader that stopped at
    // the archive's last byte would accept this file.
    bad_sum[bad_sum.size() - 3] = char(bad_sum[bad_sum.size() - 3] ^ 0x10);
    const std::size_t half = archive.size() / 2;
    struct case_ {
        const char* name;
        std::string bytes;
        const char* reason; // null: the map loads
    };
    save_dir(); // creates ./saves/
    // The last case adds 65 << 20 = 68157440 zero bytes, which bzip2 packs into very little. The
    // limit therefore has to be kept on what comes out of the stream; the size of the file gives
    // no warning.
    const case_ cases[] = {
        {"whole", whole, nullptr},
        {"in two streams",
         persist_test::bzip2_of(archive.substr(0, half)) +
             persist_test::bzip2_of(archive.substr(half)),
         nullptr},
        {"bytes after the archive", persist_test::bzip2_of(archive + "left over"), nullptr},
        {"checksum after the archive", bad_sum, "compressed data"},
        {"bytes after the stream", whole + "left over", nullptr},
        // Bytes after a stream do not excuse one that fails.
        {"checksum after the archive, then bytes", bad_sum + "left over", "compressed data"},
        {"the archive's second stream missing, then bytes",
         persist_test::bzip2_of(archive.substr(0, half)) + "left over", "compressed data"},
        {"the archive's second stream damaged",
         persist_test::bzip2_of(archive.substr(0, half)) +
             persist_test::bzip2_of(archive.substr(half)).substr(0, 200),
         "compressed data"},
        // The archive reader runs short first; the stream's own error is the one reported.
        {"cut", whole.substr(0, whole.size() - 40), "compressed data"},
        {"cut, then bytes", whole.substr(0, whole.size() - 40) + "left over", "compressed data"},
        {"more than a map holds", persist_test::bzip2_of(archive + std::string(65 << 20, '\0')),
         "more data"},
    };
    for (const case_& c : cases) {
        const std::string path = std::string("./saves/") + c.name + ".map";
        write_bytes(path, c.bytes);
        map m = painted_map(45, 40);
        tess_test::captured_stream err(2);
        // A null reason in the table means that the load must succeed, so the same field gives
        // both the verdict and the expected text.
        EXPECT_EQ(load_map(path.c_str(), m), c.reason == nullptr) << c.name;
        const std::string text = err.release();
        if (c.reason) {
            EXPECT_NE(text.find(c.reason), std::string::npos) << c.name << ": " << text;
            expect_same_map(painted_map(45, 40), m);
        } else {
            expect_same_map(big, m);
        }
        // The same bytes handed over in memory, as the fuzzers do.
        map from_memory;
        std::string reason;
        // The true says that the bytes are bzip2 data. File and memory must agree on the verdict
        // for each case.
        EXPECT_EQ(load_map_bytes(c.bytes.data(), c.bytes.size(), true, from_memory, &reason),
                  c.reason == nullptr)
            << c.name;
        if (c.reason) {
            EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": " << reason;
        }
    }
}

TEST_F(map_files, crafted_archives_are_refused) {
    const map painted = painted_map();
    const std::string good = raw_archive(painted);
    map m;
    // The unchanged archive loads, so each refusal below comes from the one thing its case
    // changes.
    ASSERT_TRUE(load_map_bytes(good.data(), good.size(), false, m));

    struct case_ {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    std::vector<case_> cases;
    std::string huge = good;
    const int side = 100000;
    // Overwrites only the x size of the first grid; y and the cells behind them stay as they were.
    std::memcpy(&huge[grid_offset(good, 41, 43)], &side, 4);
    cases.push_back({"grid side beyond the largest map", huge, "grid size"});
    std::string bad_flag = good;
    // The byte before the last belongs to a stored flag, which may be 0 or 1. The case depends on
    // how the archive ends, so a field added at its end would move this offset.
    bad_flag[bad_flag.size() - 2] = 2;
    cases.push_back({"flag of 2", bad_flag, "flag"});
    map odd = painted;
    // The river layer becomes 3 by 3 while the others stay 41 by 43, and each grid is sound by
    // itself.
    odd.river = buf2d<bool>(3, 3, false);
    cases.push_back({"layers of two sizes", raw_archive(odd), "differ in size"});
    map bad_terrain = painted;
    bad_terrain.set_terrain(2, 2, 16);
    cases.push_back({"terrain index 16", raw_archive(bad_terrain), "terrain"});
    map outside = painted;
    // The map is 41 wide, so its columns run from 0 to 40 and 41 is the first one outside.
    outside.start_positions[3] = coord(41, 0);
    cases.push_back({"start position off the map", raw_archive(outside), "outside the map"});
    map nobody = painted;
    nobody.start_positions[-1] = coord(1, 1);
    cases.push_back({"start position of a negative civilization id", raw_archive(nobody),
                     "negative civilization id"});
    // The terrain grid is the first object of its class: its tracking flag and class
    // version come just before its sizes.
    const std::size_t terrain_sizes = grid_offset(good, 41, 43);
    // Checks the assumed layout, one byte of tracking flag and four of class version, before the
    // two edits below. If the layout changes, this stops the test instead of letting the edits hit
    // other bytes.
    ASSERT_EQ(good.substr(terrain_sizes - 5, 5), std::string(5, '\0'));
    std::string newer = good;
    // The lowest byte of the class version, which turns version 0 into 1.
    newer[terrain_sizes - 4] = 1;
    cases.push_back({"class version above ours", newer, "made by a newer version"});
    std::string tracking = good;
    tracking[terrain_sizes - 5] = 2;
    cases.push_back({"tracking flag of 2", tracking, "damaged: a flag"});
    map rich_terrain = painted;
    // The largest int: adding any positive yield to it would overflow.
    rich_terrain.resconf.food[1] = 2147483647;
    cases.push_back({"terrain food beyond any sum", raw_archive(rich_terrain), "terrain yields"});
    map rich_resource = painted;
    // The most negative int is written as a difference because 2147483648 does not fit an int as a
    // literal.
    rich_resource.rmap[1].comm = -2147483647 - 1;
    cases.push_back({"resource commerce beyond any sum", raw_archive(rich_resource), "resource"});
    // The first city cell (the third grid) holds a null pointer: its class id -1.
    const std::size_t first_city_cell = grid_offset(good, 41, 43, 2) + 8;
    ASSERT_EQ(good.substr(first_city_cell, 2), "\xff\xff");
    // Read as signed 16-bit numbers with the low byte first, these ids are 32767, -32768 and 2.
    // The length 2 is passed to replace because two of them contain a zero byte, where a plain C
    // string would end.
    for (const char* id : {"\xff\x7f", "\x00\x80", "\x02\x00"}) {
        std::string bad_class = good;
        bad_class.replace(first_city_cell, 2, id, 2);
        cases.push_back({"class id out of range", bad_class, "class"});
    }
    // The library's header: the length of its signature in 8 bytes, then the signature.
    const std::string header("\x16\0\0\0\0\0\0\0serialization::archive", 30);
    ASSERT_EQ(good.substr(0, header.size()), header);
    std::string foreign = good;
    foreign[header.size() - 1] = 'X';
    cases.push_back({"foreign archive", foreign, "not a file"});
    std::string other_length = good;
    // Claims 23 characters where the signature has 22.
    other_length[0] = '\x17';
    cases.push_back({"signature of another length", other_length, "not a file"});
    // One byte short of the full 30, so not even the signature is complete.
    cases.push_back({"header cut short", header.substr(0, 29), "not a file"});

    for (const case_& c : cases) {
        map target = painted_map(45, 40);
        std::string reason;
        EXPECT_FALSE(load_map_bytes(c.bytes.data(), c.bytes.size(), false, target, &reason))
            << c.name;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": " << reason;
        expect_same_map(painted_map(45, 40), target);
    }

    // Every cut of the archive is refused without a crash or a leak.
    for (std::size_t n = 0; n < good.size(); n += good.size() / 200 + 1) {
        map target;
        // ASSERT ends the test at the first cut that loads, and the number printed is the length
        // that did it.
        ASSERT_FALSE(load_map_bytes(good.data(), n, false, target)) << n;
    }
}

TEST_F(map_files, units_and_cities_in_a_map_file_are_dropped) {
    map m = painted_map();
    // On the heap with the units, which both point at it, and freed by the test at the end.
    unit_configuration* type = new unit_configuration();
    type->unit_name = "Scout";
    unit* scout = new unit(1, 0, 4, 5, 0, type, 3);
    unit* rider = new unit(2, 0, 4, 5, 0, type, 3);
    scout->carried_units.push_back(rider);
    rider->carrying_unit = scout;
    // Only the scout is put on the map. The rider is reached through its carrier, so a count taken
    // from the tiles alone would miss it.
    m.add_unit(scout);
    city* town = new city("Town", 7, 8, 0, 1);
    m.add_city(town, 7, 8);
    ASSERT_TRUE(save_map("pieces", "any", m));

    map loaded;
    map_load_report report;
    // Text left from an earlier call; a load that succeeds must clear it.
    report.error = "stale";
    ASSERT_TRUE(load_map("./saves/pieces.map", loaded, &report));
    EXPECT_EQ(2u, report.units_left_out); // the carried rider counts too
    EXPECT_EQ(1u, report.cities_left_out);
    EXPECT_EQ("", report.error);
    expect_same_map(m, loaded);
    EXPECT_EQ(loaded.size_x() * loaded.size_y(), int(loaded.unit_map.cells()));
    EXPECT_EQ(loaded.unit_map.cells(), loaded.city_map.cells());
    EXPECT_TRUE(loaded.unit_map.empty());
    EXPECT_TRUE(loaded.city_map.empty());
    // The test owns these objects and frees them itself, while the loaded map holds none of them.
    // The unit type goes last because both units point at it.
    delete town;
    delete rider;
    delete scout;
    delete type;
}

TEST_F(map_files, a_save_that_keeps_the_previous_file_leaves_it_as_bak_unlisted) {
    // The first save has no previous file, so there is nothing to back up and the save must still
    // succeed.
    ASSERT_TRUE(save_map("kept", "any", painted_map(41, 41), nullptr, previous_kept_as_bak));
    EXPECT_EQ(list_files("./saves/", ""), std::vector<std::string>{"./saves/kept.map"});
    const std::string first = tess_test::read_file("./saves/kept.map");
    ASSERT_TRUE(save_map("kept", "any", painted_map(50, 42), nullptr, previous_kept_as_bak));
    EXPECT_EQ(first, tess_test::read_file("./saves/kept.map.bak"));
    const std::string second = tess_test::read_file("./saves/kept.map");
    ASSERT_TRUE(save_map("kept", "any", painted_map(60, 44), nullptr, previous_kept_as_bak));
    // The backup now holds the second map and the first is gone: one earlier version is kept, not
    // a series.
    EXPECT_EQ(second, tess_test::read_file("./saves/kept.map.bak"));
    EXPECT_EQ(list_files("./saves/", ".map"), std::vector<std::string>{"./saves/kept.map"});
    map loaded;
    ASSERT_TRUE(load_map("./saves/kept.map.bak", loaded));
    // The backup is a complete map file and loads by its path although it is not listed. Its size
    // of 50 by 42 is that of the second save.
    expect_same_map(painted_map(50, 42), loaded);

    // A backup that cannot be made stops the save: the old file stays as it was.
    dir.write("saves/stuck.map", "old");
    // Writing a file inside makes stuck.map.bak a folder that is not empty, which an ordinary file
    // cannot take the place of.
    dir.write("saves/stuck.map.bak/inside", "in the way");
    tess_test::captured_stream err(2);
    std::string reason;
    EXPECT_FALSE(save_map("stuck", "any", painted_map(), &reason, previous_kept_as_bak));
    err.release();
    // The reason has to name the backup, since that is what stands in the way and not the map
    // file.
    EXPECT_NE(reason.find("stuck.map.bak"), std::string::npos) << reason;
    EXPECT_EQ("old", tess_test::read_file("saves/stuck.map"));
}

TEST_F(map_files, bytes_after_the_map_load_with_a_warning_and_count) {
    // Creates ./saves/, because write_bytes expects the folder to be there.
    save_dir();
    const map m = painted_map();
    const std::string archive = raw_archive(m);
    const std::string whole = persist_test::bzip2_of(archive);
    // A sound stream that yields five bytes. Behind the map such bytes count as decompressed: with
    // xy appended the total is 5 + 2 = 7. A stream that fails counts by its length in the file, so
    // the first 20 bytes of this one count as 20.
    const std::string junk = persist_test::bzip2_of("junk!");
    std::string bad_junk = junk; // its checksum fails after its five bytes came out
    bad_junk[bad_junk.size() - 3] = char(bad_junk[bad_junk.size() - 3] ^ 0x10);
    const struct {
        const char* name;
        std::string bytes;
        std::uint64_t extra;
        const char* warning;
    } cases[] = {
        {"none", whole, 0, ""},
        {"1 in the stream", persist_test::bzip2_of(archive + '\x07'), 1,
         "Map ./saves/tail.map: 1 byte after the map was ignored.\n"},
        {"70000 in the stream", persist_test::bzip2_of(archive + std::string(70000, '\x07')), 70000,
         "Map ./saves/tail.map: 70000 bytes after the map were ignored.\n"},
        // Bytes that are no bzip2 stream count as they lie in the file.
        {"appended", whole + "left over", 9,
         "Map ./saves/tail.map: 9 bytes after the map were ignored.\n"},
        {"1 appended", whole + "!", 1, "Map ./saves/tail.map: 1 byte after the map was ignored.\n"},
        {"a stream, then appended", whole + junk + "xy", 7, nullptr},
        {"a damaged stream", whole + bad_junk, bad_junk.size(), nullptr},
        {"a cut stream", whole + junk.substr(0, 20), 20, nullptr},
        {"a bzip2 header only", whole + "BZh9", 4, nullptr},
    };
    // Each case overwrites the same file, which is why the expected warnings can all name
    // ./saves/tail.map.
    for (const auto& c : cases) {
        write_bytes("./saves/tail.map", c.bytes);
        map loaded;
        map_load_report report;
        tess_test::captured_stream err(2);
        EXPECT_TRUE(load_map("./saves/tail.map", loaded, &report)) << c.name;
        const std::string text = err.release();
        // An empty warning means that stderr must stay silent; a null one leaves the text
        // unchecked and relies on the count.
        if (c.warning) {
            EXPECT_EQ(text, c.warning) << c.name;
        }
        EXPECT_EQ(report.bytes_after_map, c.extra) << c.name;
        expect_same_map(m, loaded);
        map from_memory;
        // Called without a reason argument; the bytes behind the map must not turn the load from
        // memory into a refusal either.
        EXPECT_TRUE(load_map_bytes(c.bytes.data(), c.bytes.size(), true, from_memory)) << c.name;
    }
}
