// Releasing a ruleset's civilizations.
#include "persist/ruleset_tables.hpp"

#include "engine/civilization.hpp"

// Deletes the owned civilizations and clears the list, so the destructor's later call deletes
// nothing twice.
void ruleset_tables::delete_civilizations() {
    for (civilization* c : civs)
        delete c;
    civs.clear();
}
