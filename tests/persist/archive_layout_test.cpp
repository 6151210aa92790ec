// The stored forms where their bytes matter: raw grid blocks, the fields a unit bonus
// and a message store by kind, and the 4-byte raw value before a game.
#include "persist/serialize_engine.hpp"
#include "persist/serialize_world.hpp"

#include <boost/archive/binary_oarchive.hpp>
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

namespace {

// Pins down the byte layout of saved values by writing each one to a string through a Boost binary
// archive of its own. The tests compare sizes, ints at fixed offsets or whole strings, so a field
// added, dropped or reordered in the stored form shows up here. The expected numbers rest on
// 4-byte ints with the low byte first.
template <class T> std::string stored(const T& value) {
    std::ostringstream out;
    {
        // Without the header the bytes begin with the value's own preamble, which the offsets in
        // the tests count on. The inner block ends the archive before the text is taken, so
        // nothing is left unwritten.
        boost::archive::binary_oarchive archive(out, boost::archive::no_header);
        archive << value;
    }
    return out.str();
}

// The tracking flag and class version written before a class's first object.
const std::size_t preamble = 5;

// Copies the bytes because offsets after the 5-byte preamble are not aligned for an int. The
// caller must make sure that four bytes follow offset.
int int_at(const std::string& bytes, std::size_t offset) {
    int v = 0;
    std::memcpy(&v, bytes.data() + offset, 4);
    return v;
}

} // namespace

TEST(archive_layout, grids_of_flags_and_ints_are_raw_blocks) {
    const std::string flags = stored(buf2d<bool>(80, 60, true));
    // Two ints for the size, then one byte per flag: 5 + 8 + 80 * 60 = 4813.
    ASSERT_EQ(flags.size(), preamble + 8 + 4800);
    EXPECT_EQ(int_at(flags, preamble), 80);
    EXPECT_EQ(int_at(flags, preamble + 4), 60);
    EXPECT_EQ(flags.substr(preamble + 8), std::string(4800, '\1'));

    buf2d<int> ints(80, 60, 0);
    // The last cell, so its four bytes end the block; four different byte values make their order
    // visible.
    ints.set(79, 59, 0x01020304);
    const std::string block = stored(ints);
    ASSERT_EQ(block.size(), preamble + 8 + 4800 * 4);
    EXPECT_EQ(block.substr(block.size() - 4), std::string("\x04\x03\x02\x01", 4));

    EXPECT_EQ(stored(coord(1, 2)).size(), preamble + 8);
    EXPECT_EQ(stored(color(1, 2, 3)).size(), preamble + 12);
}

TEST(archive_layout, special_forms_store_only_what_their_kind_uses) {
    // Kind, class and percentage take 12 bytes. Against a city the 6 is dropped, so 25 moves up to
    // directly behind the kind.
    const std::string against_class = stored(unit_bonus{bonus_against_class, 6, 50});
    ASSERT_EQ(against_class.size(), preamble + 12);
    EXPECT_EQ(int_at(against_class, preamble + 4), 6);
    const std::string against_city = stored(unit_bonus{bonus_against_city, 6, 25});
    ASSERT_EQ(against_city.size(), preamble + 8);
    EXPECT_EQ(int_at(against_city, preamble + 4), 25);

    struct case_ {
        msg m;
        std::size_t payloads;
    };
    // The count follows the kind, not the values: msg_new_city_improv stores its third value
    // although it is 0, giving 5 + 4 + 12 = 21 bytes.
    const case_ cases[] = {
        {{msg_new_unit, 1, 2, 3}, 3},       {{msg_civ_discovery, 1, 0, 0}, 1},
        {{msg_new_advance, 4, 0, 0}, 1},    {{msg_new_city_improv, 1, 2, 0}, 3},
        {{msg_unit_disbanded, 9, 0, 0}, 1}, {{msg_new_relationship, 2, 1, 0}, 2},
        {{msg_anarchy_over, 0, 0, 0}, 0},
    };
    for (const case_& c : cases) {
        const std::string bytes = stored(c.m);
        EXPECT_EQ(bytes.size(), preamble + 4 + 4 * c.payloads) << c.m.msg_type;
        EXPECT_EQ(int_at(bytes, preamble), int(c.m.msg_type));
    }

    government g(1, "Rule");
    g.max_tile_yield = 3;
    government h = g;
    h.max_tile_yield = 0;
    EXPECT_EQ(stored(g), stored(h)); // the cap is not stored
    unit_configuration u;
    u.unit_class = 5;
    unit_configuration v = u;
    v.unit_class = 0;
    EXPECT_EQ(stored(u), stored(v)); // nor a unit type's class
}

namespace {
// A grid stored the plain way, every cell through the library.
template <class T> struct library_grid {
    // Not owned; the grid must outlive the archive call.
    const buf2d<T>* grid;
    template <class Archive> void serialize(Archive& ar, const unsigned int) {
        ar << grid->size_x << grid->size_y;
        for (std::size_t i = 0; i < grid->cells(); ++i)
            ar << grid->data[i];
    }
};
} // namespace

TEST(archive_layout, pointer_and_list_grids_match_the_library_cell_by_cell) {
    unit_configuration type;
    unit a(1, 0, 1, 0, 0, &type, 3), b(2, 0, 2, 1, 0, &type, 3);
    buf2d<std::list<unit*>> lists(3, 2, std::list<unit*>());
    lists.data[1].push_back(&a);
    // Unit a is listed a second time, after b, so the comparison also covers how a repeated
    // pointer is stored, which depends on the order in which cells are written.
    lists.data[5] = {&b, &a};
    city c("Town", 2, 1, 0, 1);
    buf2d<city*> cities(3, 2, nullptr);
    cities.data[5] = &c;
    // The map keeps only the filled cells; it stores them all, as the dense form.
    unit_grid sparse_lists(3, 2);
    // The grid is 3 wide, so (1, 0) is index 1 and (2, 1) is index 1 * 3 + 2 = 5, the cells filled
    // above.
    sparse_lists.set(1, 0, lists.data[1]);
    sparse_lists.set(2, 1, lists.data[5]);
    city_grid sparse_cities(3, 2);
    sparse_cities.set(2, 1, &c);
    // Boost numbers classes and objects per archive, so both sides must write the lists first and
    // the cities second for the bytes to agree.
    std::ostringstream mine, reference;
    {
        boost::archive::binary_oarchive archive(mine, boost::archive::no_header);
        archive << sparse_lists << sparse_cities;
    }
    {
        boost::archive::binary_oarchive archive(reference, boost::archive::no_header);
        const library_grid<std::list<unit*>> plain_lists{&lists};
        const library_grid<city*> plain_cities{&cities};
        archive << plain_lists << plain_cities;
    }
    EXPECT_TRUE(mine.str() == reference.str());
}
