// The widget base: stores name and area; the value of a plain widget is empty.
#include "gui/widget.hpp"

widget::widget(const std::string& name_, const rect& area_) : name(name_), area(area_) {}

widget::~widget() {}

const std::string& widget::get_name() const {
    return name;
}

std::string widget::get_value() const {
    return "";
}
