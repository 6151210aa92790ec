// Editing UTF-8 text one character at a time, as a text box types and erases.
#pragma once

#include <SDL.h>
#include <string>

// Whether a character the keyboard gives (SDL's 16-bit translation) is typed into a text:
// not a control character, not half of a surrogate pair.
bool typable_character(Uint16 ch);
// Appends ch to text as UTF-8 (one to three bytes).
void append_character(std::string& text, Uint16 ch);
// Removes the last character: a whole UTF-8 sequence, or one byte of a text that does not
// end in one. Nothing on an empty text.
void remove_last_character(std::string& text);
