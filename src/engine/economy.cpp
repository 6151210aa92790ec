// A civilization's money: each city's gold and science from its trade, the incomes of all
// cities, the upkeep of military units and the tax and science rates.
#include "engine/civilization.hpp"
#include "engine/saturating.hpp"
#include "world/city.hpp"
#include "world/unit.hpp"

namespace {

// Used when gov is null, so that update_military_expenses reads allowances and upkeep from a
// default-constructed record, not through a null pointer.
const government no_government;

} // namespace

// Each improvement adds its percentage of the base amount, not of the running total, so bonuses
// don't compound. With trade 20 and tax rate 5 the base is 10 gold; two improvements of 50 percent
// make it 15, then 20.
void civilization::city_gold_and_science(const city& c, int& gold_out, int& science_out) const {
    int food, shields, trade;
    city_yields(c, food, shields, trade);
    const float tax = tax_rate / 10.0f;
    const float sci = science_rate / 10.0f;
    const float t = float(trade);
    gold_out = saturated(double(tax * t));
    science_out = saturated(double(sci * t));
    // Both outputs already hold their base amounts here, so callers get usable values without a
    // table.
    if (!improvement_table)
        return;
    for (unsigned int id : c.built_improvements) {
        auto it = improvement_table->find(id);
        if (it == improvement_table->end())
            continue;
        const city_improvement& ci = it->second;
        if (ci.tax_bonus != 0 && tax_rate != 0)
            gold_out = saturated(double(t * tax * (ci.tax_bonus / 100.0f) + gold_out));
        if (ci.science_bonus != 0 && science_rate != 0)
            science_out = saturated(double(t * sci * (ci.science_bonus / 100.0f) + science_out));
    }
}

// Both sums restart from zero, so repeated calls don't add up. The treasury itself stays untouched
// until increment_resources books the result.
void civilization::update_incomes() {
    gold_income = 0;
    science_income = 0;
    for (const auto& entry : cities) {
        int g, s;
        city_gold_and_science(*entry.second, g, s);
        add_saturated(gold_income, g);
        add_saturated(science_income, s);
    }
}

void civilization::update_military_expenses() {
    const government& g = gov ? *gov : no_government;
    military_expenses = 0;
    // With 2 free units, 1 more per city and 3 cities, 5 military units cost nothing and a sixth
    // pays upkeep.
    long long free = g.free_units + (long long)cities.size() * g.free_units_per_city;
    for (const auto& entry : units) {
        if (!entry.second || !entry.second->is_military_unit())
            continue;
        if (free > 0)
            --free;
        else
            add_saturated(military_expenses, g.unit_upkeep);
    }
}

bool civilization::set_rates(unsigned int tax, unsigned int sci) {
    // Rates are tenths: 6 and 4 pass, 6 and 5 don't. Each is checked alone first because the
    // unsigned sum of huge values could wrap to a small one.
    if (tax > 10 || sci > 10 || tax + sci > 10)
        return false;
    tax_rate = int(tax);
    science_rate = int(sci);
    update_incomes();
    update_military_expenses();
    return true;
}
