// Characters appended with utfcpp; the last one found from the end by its lead byte.
#include "gui/utf8_edit.hpp"

#include <iterator>
#include <utf8cpp/utf8.h>

namespace {

// Bytes of the sequence a lead byte starts; 0 for a continuation byte or no lead byte.
int sequence_length(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 0;
}

} // namespace

bool typable_character(Uint16 ch) {
    const bool control = ch < 32 || (ch >= 0x7F && ch < 0xA0);
    const bool surrogate = ch >= 0xD800 && ch <= 0xDFFF;
    return !control && !surrogate;
}

void append_character(std::string& text, Uint16 ch) {
    utf8::append(std::uint32_t(ch), std::back_inserter(text));
}

void remove_last_character(std::string& text) {
    if (text.empty())
        return;
    std::size_t start = text.size() - 1;
    while (start > 0 && text.size() - start < 4 &&
           (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    const std::size_t length = text.size() - start;
    if (sequence_length(static_cast<unsigned char>(text[start])) == int(length))
        text.erase(start);
    else
        text.pop_back();
}
