// What the editor's dialogs share: their colours and the handlers that only
// close a dialog.
#pragma once

#include "world/color.hpp"

#include <string>

class widget_window;

const color dialog_background(160, 0, 0);
const color dialog_button(80, 0, 0);
const color dialog_text(255, 255, 255);

// The editor's colours and Escape closing the dialog; set before widgets are added.
void style_dialog(widget_window& d);
// Closes the dialog and changes nothing.
int close_dialog();
// Closes the save prompt without saving.
int cancel_prompt(const std::string& text);
// Messages in the strip, the notice and the panels begin with a capital.
std::string sentence_case(std::string text);
