// Freeing and handing over the heap objects a loading archive created.
#include "persist/created_objects.hpp"

#include "engine/civilization.hpp"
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
template <class T> void hold_vec(std::vector<T*>& v, T* p) {
    try {
        v.push_back(p);
    } catch (...) {
        delete p;
        throw;
    }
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
    hold_vec(governments_, g);
}
void created_objects::add(unit_configuration* u) {
    hold_vec(unit_types_, u);
}
void created_objects::add(city_improvement_map* t) {
    hold_vec(improvement_tables_, t);
}

void created_objects::destroy_pieces() {
    for (const unit* u : units_) {
        unit* p = const_cast<unit*>(u);
        p->carried_units.clear();
        delete p;
    }
    units_.clear();
    for (const city* c : cities_)
        delete const_cast<city*>(c);
    cities_.clear();
    for (government* g : governments_)
        delete g;
    governments_.clear();
    for (unit_configuration* u : unit_types_)
        delete u;
    unit_types_.clear();
    for (city_improvement_map* t : improvement_tables_)
        delete t;
    improvement_tables_.clear();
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
    for (const map* m : maps_)
        delete const_cast<map*>(m);
    maps_.clear();
}

void created_objects::release() {
    units_.clear();
    cities_.clear();
    civs_.clear();
    maps_.clear();
    governments_.clear();
    unit_types_.clear();
    improvement_tables_.clear();
}

} // namespace persist
