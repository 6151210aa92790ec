// Freeing and handing over the heap objects a loading archive created.
#include "persist/created_objects.hpp"

#include "engine/civilization.hpp"
#include "engine/game_container.hpp"
#include "world/city.hpp"
#include "world/map.hpp"
#include "world/unit.hpp"

namespace persist {

namespace {
// Inserts p, deleting it when even the bookkeeping cannot grow.
template <class T, class Set> void hold(Set& set, T* p) {
    try {
        set.insert(p);
    } catch (...) {
        delete p;
        throw;
    }
}
template <class T> void delete_all(std::set<const T*>& set) {
    for (const T* p : set)
        delete const_cast<T*>(p);
    set.clear();
}
// Into room reserved before, so that no step can fail.
template <class T> void hand_over(std::set<const T*>& set, std::vector<std::unique_ptr<T>>& to) {
    for (const T* p : set)
        to.emplace_back(const_cast<T*>(p));
    set.clear();
}
} // namespace

created_objects::~created_objects() {
    destroy_all();
}

void created_objects::add(unit* u) {
    hold(units_, u);
}
void created_objects::add(city* c) {
    hold(cities_, c);
}
void created_objects::add(civilization* c) {
    hold(civs_, c);
}
void created_objects::add(map* m) {
    hold(maps_, m);
}
void created_objects::add(government* g) {
    hold(governments_, g);
}
void created_objects::add(unit_configuration* u) {
    hold(unit_types_, u);
}
void created_objects::add(city_improvement_map* t) {
    hold(improvement_tables_, t);
}

void created_objects::destroy_pieces() {
    for (const unit* u : units_) {
        unit* p = const_cast<unit*>(u);
        p->carried_units.clear();
        delete p;
    }
    units_.clear();
    delete_all(cities_);
    delete_all(governments_);
    delete_all(unit_types_);
    delete_all(improvement_tables_);
}

void created_objects::destroy_all() {
    // A civilization deletes what its lists hold; those are freed here by class instead.
    for (const civilization* c : civs_) {
        civilization* p = const_cast<civilization*>(c);
        p->units.clear();
        p->cities.clear();
        delete p;
    }
    civs_.clear();
    destroy_pieces();
    delete_all(maps_);
}

void created_objects::release(outside_rule_records& rules) {
    // Room first, so that nothing is half handed over when memory runs out.
    rules.unit_types.reserve(rules.unit_types.size() + unit_types_.size());
    rules.governments.reserve(rules.governments.size() + governments_.size());
    rules.improvement_tables.reserve(rules.improvement_tables.size() + improvement_tables_.size());
    hand_over(unit_types_, rules.unit_types);
    hand_over(governments_, rules.governments);
    hand_over(improvement_tables_, rules.improvement_tables);
    units_.clear();
    cities_.clear();
    civs_.clear();
    maps_.clear();
}

} // namespace persist
