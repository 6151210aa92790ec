// The objects a loading archive created on the heap, by class, so that a load that
// fails can free them and a load that succeeds can check every pointer against them.
#pragma once

#include "rules/city_improvement.hpp"
#include "rules/government.hpp"
#include "rules/unit_configuration.hpp"

#include <cstddef>
#include <set>

class map;
class unit;
class city;
class civilization;
struct outside_rule_records;

namespace persist {

class created_objects {
public:
    created_objects() = default;
    created_objects(const created_objects&) = delete;
    created_objects& operator=(const created_objects&) = delete;
    // Frees whatever is still held.
    ~created_objects();

    void add(unit* u);
    void add(city* c);
    void add(civilization* c);
    void add(map* m);
    void add(government* g);
    void add(unit_configuration* u);
    void add(city_improvement_map* t);

    bool holds(const unit* u) const { return units_.count(u) != 0; }
    bool holds(const city* c) const { return cities_.count(c) != 0; }
    bool holds(const civilization* c) const { return civs_.count(c) != 0; }
    bool holds(const map* m) const { return maps_.count(m) != 0; }
    bool holds(const government* g) const { return governments_.count(g) != 0; }
    bool holds(const unit_configuration* u) const { return unit_types_.count(u) != 0; }
    bool holds(const city_improvement_map* t) const { return improvement_tables_.count(t) != 0; }
    const std::set<const unit_configuration*>& unit_types() const { return unit_types_; }
    const std::set<const city_improvement_map*>& improvement_tables() const {
        return improvement_tables_;
    }

    std::size_t unit_count() const { return units_.size(); }
    std::size_t city_count() const { return cities_.size(); }
    std::size_t civ_count() const { return civs_.size(); }
    std::size_t map_count() const { return maps_.size(); }
    // Rule records and tables that came through a pointer instead of from the game's tables.
    std::size_t loose_rule_count() const {
        return governments_.size() + unit_types_.size() + improvement_tables_.size();
    }

    // Deletes everything created, without following any pointer the objects hold
    // (their links may be damaged); afterwards nothing is held.
    void destroy_all();
    // Deletes only the units, cities and loose rule records (a map file keeps its map).
    void destroy_pieces();
    // The rule records go to a game; the other objects now belong to whoever holds
    // their pointers.
    void release(outside_rule_records& rules);

private:
    std::set<const unit*> units_;
    std::set<const city*> cities_;
    std::set<const civilization*> civs_;
    std::set<const map*> maps_;
    std::set<const government*> governments_;
    std::set<const unit_configuration*> unit_types_;
    std::set<const city_improvement_map*> improvement_tables_;
};

} // namespace persist
