// Where the programs find their data (gfx/ and rulesets/) and keep maps.
// Started from a data folder, they use it and its saves/ as they always did;
// otherwise they use the data installed with them (../share/tessaria-mapedit
// from the program's folder) and keep maps in the user's save folder. A data
// folder named on the command line is used as given, with the user's save
// folder unless it is the working folder itself.
#pragma once

#include <string>

struct data_places {
    std::string data_dir = "."; // the folder holding gfx/ and rulesets/; else absolute
    std::string save_dir;       // empty: ./saves/ of the data folder; else absolute
    bool in_working_folder() const { return data_dir == "."; }
};

// Whether dir holds the folders gfx/ and rulesets/.
bool holds_data(const std::string& dir);
// The folder of the running program, "" when it cannot be told.
std::string program_dir();
// program + "/../share/tessaria-mapedit", the data an install puts beside the program.
std::string installed_data_dir(const std::string& program);

// named: the data folder given on the command line, or "". program: where the
// program lies (program_dir() in the programs). When neither the working
// folder nor the installed data hold data, the working folder is used as
// before, and the files that are missing say so when opened.
data_places find_data_places(const std::string& named, const std::string& program);

// Makes the data folder the working folder and points save_dir() at the save
// folder. 0, or 1 after "Could not enter the data folder %s: %s\n".
int enter_data_places(const data_places& places);

// The first time the user's save folder is made, the sample maps of the data
// folder (its maps/ folder) are copied into it, so that the load list offers
// them. Does nothing for a data folder's own saves/ or a folder that exists.
void make_save_dir_with_samples(const data_places& places);
