// The checks of the untrusted-file archive, and the instantiation of the library's
// binary input code for it.
#include "persist/checked_iarchive.hpp"

#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/archive/impl/basic_binary_iarchive.ipp>
#include <boost/archive/impl/basic_binary_iprimitive.ipp>

#include <cstdint>
#include <cstring>

namespace boost {
namespace archive {
// The included .ipp files hold the member definitions of these templates. Boost's own build
// instantiates them only for its own archives, so without these three lines the program would not
// link.
template class detail::archive_serializer_map<persist::checked_iarchive>;
template class basic_binary_iprimitive<persist::checked_iarchive, char, std::char_traits<char>>;
template class basic_binary_iarchive<persist::checked_iarchive>;
} // namespace archive
} // namespace boost

namespace persist {

namespace {
// The first library version whose binary form uses today's field widths.
const boost::archive::library_version_type oldest_supported_version(8);

// A state saver for the pointer nesting depth.
struct depth_guard {
    int& depth;
    explicit depth_guard(int& d, int limit) : depth(d) {
        // The test comes before the increment because a constructor that throws gets no destructor
        // call: the depth must still be untouched then. With a limit of 64, the 64th nested
        // pointer enters at depth 63 and the 65th throws.
        if (depth >= limit)
            throw damaged_file("objects nest too deeply");
        ++depth;
    }
    ~depth_guard() { --depth; }
};
} // namespace

checked_iarchive::checked_iarchive(archive_input& in) : base(in, 0), input_(in) {
    // Reads the header, which sets the library version compared next.
    init(0);
    if (get_library_version() < oldest_supported_version)
        throw damaged_file("archive written by an unsupported library version");
}

void checked_iarchive::require(std::uint64_t n) const {
    if (!input_.holds(n))
        throw damaged_file("file is damaged: it ends before the data it announces");
}

void checked_iarchive::load_exact(void* p, std::size_t n) {
    // Unlike require, this asks for nothing ahead, so a long block need not pass through the
    // input's buffer. On a short read, p has already been partly written when the exception
    // leaves.
    if (std::size_t(input_.sgetn(static_cast<char*>(p), std::streamsize(n))) != n)
        throw damaged_file("file is damaged: it ends before the data it announces");
}

// Looks at raw bytes, since reading a bool that holds, say, 2 is undefined behaviour.
void checked_iarchive::check_flags(const void* bytes, std::size_t n) {
    const unsigned char* b = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < n; ++i)
        if (b[i] > 1)
            throw damaged_file("file is damaged: a flag is neither 0 nor 1");
}

void checked_iarchive::load(bool& t) {
    unsigned char byte = 0;
    load_binary(&byte, 1);
    check_flags(&byte, 1);
    t = byte != 0;
}

void checked_iarchive::load(std::string& s) {
    std::size_t length = 0;
    primitive::load(length);
    // Must precede resize, or a damaged length could demand a huge allocation before the missing
    // bytes are noticed.
    require(length);
    s.resize(length);
    if (length != 0)
        load_binary(&s[0], length);
}

void checked_iarchive::load_override(boost::serialization::collection_size_type& t) {
    base::load_override(t);
    // Every stored element takes at least one byte; some callers know more.
    const std::uint64_t per_item = min_item_bytes_;
    // The hint serves one count only, and is reset before anything below can throw.
    min_item_bytes_ = 1;
    const std::uint64_t count = std::size_t(t);
    // With 4 bytes per item, a count of 2^62 would multiply to 0 and pass require. The division
    // needs a hint of at least 1.
    if (count > UINT64_MAX / per_item) // the product would wrap round
        throw damaged_file("file is damaged: it ends before the data it announces");
    require(count * per_item);
}

void checked_iarchive::load_override(boost::archive::class_id_type& t) {
    base::load_override(t);
    // With three known classes, -1, 0, 1 and 2 pass and 3 throws.
    const int id = t;
    // Either the null marker or a class this archive has met: the library indexes its
    // class table with this id unchecked.
    if (id != -1 && (id < 0 || std::size_t(id) >= known_classes_.size()))
        throw damaged_file("file is damaged: unknown class id");
}

void checked_iarchive::load_override(boost::archive::tracking_type& t) {
    unsigned char byte = 0;
    load_binary(&byte, 1);
    check_flags(&byte, 1);
    t = boost::archive::tracking_type(byte != 0);
}

namespace {
void check_version(unsigned int version) {
    if (version != 0)
        throw damaged_file("file is made by a newer version of this program");
}
} // namespace

void checked_iarchive::load_override(boost::archive::version_type& t) {
    base::load_override(t);
    check_version(t);
}

void checked_iarchive::load_override(boost::serialization::item_version_type& t) {
    base::load_override(t);
    check_version(t);
}

void checked_iarchive::register_basic_serializer(
    const boost::archive::detail::basic_iserializer& bis) {
    // Inserted before the base call so that ids read during it are checked against a registry that
    // includes this class. Being a set, it does not grow when a class comes again, so its size
    // stays the number of distinct classes.
    known_classes_.insert(&bis);
    base::register_basic_serializer(bis);
}

void checked_iarchive::load_object(void* t, const boost::archive::detail::basic_iserializer& bis) {
    known_classes_.insert(&bis);
    base::load_object(t, bis);
}

const boost::archive::detail::basic_pointer_iserializer*
checked_iarchive::load_pointer(void*& t,
                               const boost::archive::detail::basic_pointer_iserializer* bpis,
                               const boost::archive::detail::basic_pointer_iserializer* (*finder)(
                                   const boost::serialization::extended_type_info&)) {
    // Lives until the base call ends, which re-enters this method for pointers inside the object;
    // an exception also restores the depth.
    depth_guard guard(depth_, max_pointer_depth);
    return base::load_pointer(t, bpis, finder);
}

} // namespace persist
