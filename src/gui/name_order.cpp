// The order of names and their initials through ICU's collator at its primary
// strength, which compares base letters only.
#include "gui/name_order.hpp"

#include <algorithm>
#include <memory>
#include <numeric>
#include <unicode/coll.h>
#include <unicode/unistr.h>

namespace {

// The root collator at primary strength, made once; null when ICU has no data.
const icu::Collator* primary_collator() {
    // A function-local static is initialised on the first call only, so a failure is remembered
    // too and both callers then take their fallback for the rest of the run.
    static const std::unique_ptr<icu::Collator> made = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> c(
            icu::Collator::createInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status) || !c)
            return std::unique_ptr<icu::Collator>();
        c->setStrength(icu::Collator::PRIMARY);
        return c;
    }();
    return made.get();
}

} // namespace

std::vector<std::size_t> collated_order(const std::vector<std::string>& names) {
    std::vector<std::size_t> order(names.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    const icu::Collator* c = primary_collator();
    std::vector<std::string> keys(names.size());
    if (c)
        for (std::size_t i = 0; i < names.size(); ++i) {
            const icu::UnicodeString text = icu::UnicodeString::fromUTF8(names[i]);
            // Called without a buffer, getSortKey only returns the length it needs, terminating
            // zero included; the second call then fills a string of that size.
            const int32_t n = c->getSortKey(text, nullptr, 0);
            keys[i].resize(std::size_t(std::max(0, n)));
            c->getSortKey(text, reinterpret_cast<uint8_t*>(&keys[i][0]), n);
        }
    // Comparing sort keys byte by byte gives the collator's order without running it for each
    // comparison. Names with equal keys, such as "apfel" and "Äpfel", fall back to their UTF-8
    // bytes, so "apfel" comes first. Without a collator all keys stay empty and the bytes alone
    // decide.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (keys[a] != keys[b])
            return keys[a] < keys[b];
        return names[a] < names[b];
    });
    return order;
}

bool starts_like(const std::string& name, unsigned int ch) {
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(name);
    if (text.isEmpty() || ch == 0 || ch > 0x10FFFF)
        return false;
    // char32At reads a whole code point, so an initial outside the basic plane is not cut into
    // half a surrogate pair.
    const icu::UnicodeString initial(text.char32At(0));
    const icu::UnicodeString typed(static_cast<UChar32>(ch));
    const icu::Collator* c = primary_collator();
    // Case folding still matches "a" with "A", but without the collator accented letters no longer
    // match their base letter.
    if (!c)
        return initial.caseCompare(typed, U_FOLD_CASE_DEFAULT) == 0;
    return c->compare(initial, typed) == icu::Collator::EQUAL;
}
