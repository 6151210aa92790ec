// A binary input archive for untrusted files: the format of binary_iarchive, with every
// count, string, flag and class id checked against the bytes left and the classes
// known before it is used, pointer nesting bounded, and every heap object it creates
// recorded so that nothing leaks when loading fails.
#pragma once

#include "persist/archive_input.hpp"
#include "persist/created_objects.hpp"

#include <boost/archive/basic_archive.hpp>
#include <boost/archive/binary_iarchive_impl.hpp>
#include <boost/archive/detail/register_archive.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/item_version_type.hpp>

#include <cstddef>
#include <cstdint>
#include <istream>
#include <set>
#include <stdexcept>
#include <string>

namespace persist {

// A file whose content cannot be what this program writes.
class damaged_file : public std::runtime_error {
public:
    explicit damaged_file(const std::string& what) : std::runtime_error(what) {}
};

class checked_iarchive
    : public boost::archive::binary_iarchive_impl<checked_iarchive, std::istream::char_type,
                                                  std::istream::traits_type> {
    using base = boost::archive::binary_iarchive_impl<checked_iarchive, std::istream::char_type,
                                                      std::istream::traits_type>;
    using primitive =
        boost::archive::basic_binary_iprimitive<checked_iarchive, char, std::char_traits<char>>;
    friend class boost::archive::detail::interface_iarchive<checked_iarchive>;
    friend class boost::archive::basic_binary_iarchive<checked_iarchive>;
    friend class boost::archive::basic_binary_iprimitive<checked_iarchive, char,
                                                         std::char_traits<char>>;
    friend class boost::archive::load_access;

public:
    // Reads and checks the archive header from in.
    explicit checked_iarchive(archive_input& in);

    // Throws damaged_file when fewer than n bytes are left.
    void require(std::uint64_t n) const;
    // Reads n bytes to p; throws damaged_file when fewer are left.
    void load_exact(void* p, std::size_t n);
    created_objects& created() { return created_; }
    // Consumes a null-pointer mark (class id -1) when it comes next.
    bool take_null_pointer() { return take_null_pointers(1) == 1; }
    // Consumes the null-pointer marks that come next, at most max; returns how many.
    std::size_t take_null_pointers(std::size_t max) {
        return input_.take_repeats("\xff\xff", 2, max);
    }
    // Consumes the count and item version of an empty collection when they come next.
    bool take_empty_collection() { return take_empty_collections(1) == 1; }
    // Consumes the empty collections that come next, at most max; returns how many.
    std::size_t take_empty_collections(std::size_t max) {
        static const char zeros[sizeof(boost::serialization::collection_size_type) +
                                sizeof(boost::serialization::item_version_type)] = {};
        return input_.take_repeats(zeros, sizeof zeros, max);
    }
    // The next collection count read must leave at least n bytes per element.
    void expect_min_item_bytes(unsigned n) { min_item_bytes_ = n; }
    // The game state's current civilization id, looked up only after the checks.
    void set_stored_current_civ(int id) { stored_current_civ_ = id; }
    int stored_current_civ() const { return stored_current_civ_; }

    // Primitives that could hold a value no object may hold.
    template <class T> void load(T& t) { primitive::load(t); }
    void load(bool& t);
    void load(std::string& s);
    template <class V> void load_array(boost::serialization::array_wrapper<V>& a, unsigned int v) {
        require(std::uint64_t(a.count()) * sizeof(V));
        primitive::load_array(a, v);
        if constexpr (std::is_same<V, bool>::value)
            check_flags(a.address(), a.count());
    }

    template <class T> void load_override(T& t) { base::load_override(t); }
    void load_override(boost::serialization::collection_size_type& t);
    void load_override(boost::archive::class_id_type& t);
    // Only 0 and 1: the library would take any byte for a flag.
    void load_override(boost::archive::tracking_type& t);
    // Every class and element this program stores is of version 0; a later version
    // would be read as if it were.
    void load_override(boost::archive::version_type& t);
    void load_override(boost::serialization::item_version_type& t);

    // Mirrors the archive's class registry, so that class ids can be checked.
    void register_basic_serializer(const boost::archive::detail::basic_iserializer& bis);
    void load_object(void* t, const boost::archive::detail::basic_iserializer& bis);
    const boost::archive::detail::basic_pointer_iserializer*
    load_pointer(void*& t, const boost::archive::detail::basic_pointer_iserializer* bpis,
                 const boost::archive::detail::basic_pointer_iserializer* (*finder)(
                     const boost::serialization::extended_type_info&));

    // Pointers may nest (a carrier loads its cargo) only this deep.
    static constexpr int max_pointer_depth = 64;

private:
    static void check_flags(const void* bytes, std::size_t n);

    archive_input& input_;
    created_objects created_;
    std::set<const boost::archive::detail::basic_iserializer*> known_classes_;
    int depth_ = 0;
    unsigned min_item_bytes_ = 1;
    int stored_current_civ_ = -1;
};

// Checks that a grid of cells stored in at least min_cell_bytes each fits in what is
// left; a no-op for archives that write.
template <class Archive> void require_cells(Archive& ar, std::uint64_t cells, unsigned min_bytes) {
    if constexpr (std::is_same<Archive, checked_iarchive>::value)
        ar.require(cells * min_bytes);
    (void)ar;
    (void)cells;
    (void)min_bytes;
}

// Reads a block of n bytes to p, straight from the input: a block cut short is a damaged
// file. The caller allocates first, so it bounds n itself.
template <class Archive> void load_block(Archive& ar, void* p, std::size_t n) {
    if constexpr (std::is_same<Archive, checked_iarchive>::value)
        ar.load_exact(p, n);
    else
        ar.load_binary(p, n);
}

// Records a created object when the archive keeps such records.
template <class Archive, class T> void note_created(Archive& ar, T* t) {
    if constexpr (std::is_same<Archive, checked_iarchive>::value)
        ar.created().add(t);
    (void)ar;
    (void)t;
}

} // namespace persist

BOOST_SERIALIZATION_REGISTER_ARCHIVE(persist::checked_iarchive)
BOOST_SERIALIZATION_USE_ARRAY_OPTIMIZATION(persist::checked_iarchive)
