// Statistics of many simulation runs of one setup: per unit, and per outcome class of ownership.
#include "game/simresult.h"

#include <string>
#include <utility>

#include "game/simstate.h"
#include "io/translate.h"
#include "ormund/assert.h"
#include "ormund/format.h"
#include "util/console.h"

namespace {

// Folds simulation runs one at a time into running statistics. addBattleResult first brings the
// run and the summary to one weight scale, then compares each unit before and after the run to
// update its counters, ranges and weighted sums. Last it files the run under the outcome class
// with the same ownership counts. The first run fixes the unit list and the starting scale, and
// later runs index into that list by ship number. Classes are kept ordered by weight as runs
// arrive, so readers can take them by index without sorting.
const char MODULE[] = "simresult";

// Formatter of a 64-bit signed weight for the console messages (the formatter's own integer
// types are 32-bit quantities).
simple_string formatWeight(FormatValue value, char conversion, int width, int precision, int flags,
                           const Format& format)
{
    const int64_t v = static_cast<int64_t>(value);
    if (conversion == 'd' && v < 0) {
        // The magnitude is formatted with a forced plus sign, which is then overwritten by a
        // minus: -42 is passed on as 42, comes back as "+42" and leaves as "-42".
        std::string text(
            formatUnsigned(0 - value, conversion, width, precision, flags | fmt_Plus, format).c_str());
        if (!text.empty() && text[0] == '+') {
            text[0] = '-';
        }
        return simple_string(text.c_str(), static_cast<uint32_t>(text.size()));
    }
    return formatUnsigned(value, conversion, width, precision, flags, format);
}

// Returns the format so that calls can nest; the innermost call fills the first placeholder.
Format& addWeight(Format& format, int64_t weight)
{
    return format.add(static_cast<FormatValue>(weight), formatWeight);
}

// x * mul / div with the multiplication first (truncating like the integer division), without
// letting the product overflow: x = q * div + r, and r * mul always fits.
GSimWeightSum scale(GSimWeightSum x, int64_t mul, int64_t div)
{
    // With x = 10, mul = 7 and div = 3, q is 3 and r is 1, giving 21 + 2 = 23, the same as 70 / 3.
    // The remainder is smaller than div, so its product with a 64-bit mul stays below 2^126.
    const GSimWeightSum q = x / div;
    const GSimWeightSum r = x % div;
    return q * mul + r * mul / div;
}

}  // namespace

simple_string formatWeightSum(GSimWeightSum value)
{
    // The magnitude as unsigned, so that the most negative value has one too.
    unsigned __int128 magnitude =
        value < 0 ? 0 - static_cast<unsigned __int128>(value) : static_cast<unsigned __int128>(value);
    // The largest magnitude, 2^127, has 39 digits; with a sign that makes 40 characters. Digits
    // are written from the end backwards without a terminator, so the length is passed explicitly.
    char digits[48];
    char* p = digits + sizeof digits;
    // The test comes after the first digit, so that zero gives "0" and not an empty text.
    do {
        *--p = static_cast<char>('0' + static_cast<int>(magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) {
        *--p = '-';
    }
    return simple_string(p, static_cast<uint32_t>(digits + sizeof digits - p));
}

const GSimResultSummary::Item& GSimResultSummary::UnitResult::getItem(int item) const
{
    ORMUND_ASSERT(item >= 0 && item < NUM_ITEMS, MODULE);
    return m_items[item];
}

// The first run must seed the range, because items start at 0: values 30 and 50 give a range of 30
// to 50, but without seeding the minimum would stay 0.
void GSimResultSummary::UnitResult::add(int item, int32_t value, int64_t weight, bool first)
{
    Item& it = m_items[item];
    if (first) {
        it.min = it.max = value;
    } else {
        if (value < it.min) {
            it.min = value;
        }
        if (value > it.max) {
            it.max = value;
        }
    }
    // The cast comes before the multiplication, so the product is formed in 128 bits.
    it.total += static_cast<GSimWeightSum>(weight) * value;
}

// A unit that is destroyed still counts as having fought, and several fights in one run count
// once.
void GSimResultSummary::UnitResult::countRun(int32_t ownerBefore, int32_t ownerAfter, int32_t fights)
{
    // Owner 0 means destroyed: neither survived nor captured.
    if (ownerAfter != 0) {
        if (ownerAfter == ownerBefore) {
            ++m_survived;
        } else {
            ++m_captured;
        }
    }
    if (fights != 0) {
        ++m_fought;
    }
}

// The owner counts must start at zero, since addBattleResult only increments them.
GSimResultSummary::ClassResult::ClassResult() : m_owned(), m_weight(0), m_sample() {}

int32_t GSimResultSummary::ClassResult::getNumUnits(int pl) const
{
    ORMUND_ASSERT(pl >= 0 && pl <= 12, MODULE);
    return m_owned[pl];
}

// Only the counts matter, not which unit belongs to whom: two runs in which two ships end with
// exchanged owners fall into one class. Weight and sample take no part.
bool GSimResultSummary::ClassResult::isSameClass(const ClassResult& other) const
{
    for (int pl = 1; pl <= 12; ++pl) {
        if (m_owned[pl] != other.m_owned[pl]) {
            return false;
        }
    }
    return true;
}

// The scale is 0 only until the first run sets it, which happens before changeScale could divide
// by it.
GSimResultSummary::GSimResultSummary()
    : m_total_weight(0), m_cumulative_weight(0), m_num_runs(0), m_planet_index(-1), m_units(), m_classes()
{
}

GSimResultSummary::~GSimResultSummary() = default;

const GSimResultSummary::UnitResult& GSimResultSummary::getUnit(int index) const
{
    ORMUND_ASSERT(index >= 0 && index < getNumUnits(), MODULE);
    return m_units[static_cast<size_t>(index)];
}

const GSimResultSummary::ClassResult& GSimResultSummary::getClass(int index) const
{
    ORMUND_ASSERT(index >= 0 && index < getNumClasses(), MODULE);
    return m_classes[static_cast<size_t>(index)];
}

// The result is taken by value because it may be rescaled here; the caller keeps its own weights.
void GSimResultSummary::addBattleResult(const GSimState& old_state, const GSimState& new_state,
                                        GSimBattleResult result)
{
    ORMUND_ASSERT(old_state.getNumShips() == new_state.getNumShips(), MODULE);
    ORMUND_ASSERT(old_state.hasPlanet() == new_state.hasPlanet(), MODULE);
    // Scales are divisors: a run always has a positive total.
    ORMUND_ASSERT(result.total_battle_weight > 0, MODULE);

    // The first run fixes the units and the scale. (Counted by runs rather than by unit results,
    // so that a setup without units does not take every run's scale as new.)
    const bool first = m_num_runs == 0;
    if (first) {
        m_units.assign(static_cast<size_t>(old_state.getNumShips()), UnitResult());
        if (old_state.hasPlanet()) {
            // The planet follows the ships, so its index equals the ship count: with 5 ships it is
            // unit 5.
            m_planet_index = old_state.getNumShips();
            m_units.push_back(UnitResult());
        }
        m_total_weight = result.total_battle_weight;
    }

    // A larger incoming scale lifts the sums gathered so far: going from 100 to 400 turns a class
    // weight of 30 into 120. Afterwards both scales are equal, so the opposite case below is
    // skipped.
    if (m_total_weight < result.total_battle_weight) {
        Format message(translate("Simulator: changing weight from %d to %d"));
        addWeight(addWeight(message, m_total_weight), result.total_battle_weight);
        console().write(Console::Warning, formatText(message));
        changeScale(result.total_battle_weight);
    }
    if (result.total_battle_weight < m_total_weight) {
        Format message(translate("Simulator: incoming fight weight %d, expecting %d"));
        addWeight(addWeight(message, result.total_battle_weight), m_total_weight);
        console().write(Console::Warning, formatText(message));
        result.rescale(m_total_weight);
    }
    ORMUND_ASSERT(result.total_battle_weight == m_total_weight, MODULE);

    // Read only once the scales agree, since all sums below add it to weights on the summary's
    // scale.
    const int64_t weight = result.this_battle_weight;
    for (int i = 0; i < old_state.getNumShips(); ++i) {
        updateShip(m_units[static_cast<size_t>(i)], old_state.getShip(i), new_state.getShip(i), weight,
                   first);
    }
    if (old_state.hasPlanet()) {
        ORMUND_ASSERT(m_planet_index >= 0, MODULE);
        updatePlanet(m_units[static_cast<size_t>(m_planet_index)], old_state.getPlanet(),
                     new_state.getPlanet(), weight, first);
    }

    ClassResult run;
    for (int i = 0; i < new_state.getNumShips(); ++i) {
        const int32_t owner = new_state.getShip(i).getOwner();
        // Keeps the index inside the count array and leaves destroyed units, whose owner is 0, out
        // of the class.
        if (owner >= 1 && owner <= 12) {
            ++run.m_owned[owner];
        }
    }
    if (new_state.hasPlanet()) {
        const int32_t owner = new_state.getPlanet().getOwner();
        if (owner >= 1 && owner <= 12) {
            ++run.m_owned[owner];
        }
    }
    run.m_weight = weight;
    run.m_sample = result.battles;

    size_t index = 0;
    while (index < m_classes.size() && !m_classes[index].isSameClass(run)) {
        ++index;
    }
    if (index < m_classes.size()) {
        ClassResult& found = m_classes[index];
        ORMUND_ASSERT(found.isSameClass(run), MODULE);
        found.m_weight += run.m_weight;
        found.m_sample = run.m_sample;
    } else {
        m_classes.push_back(run);
    }
    // Up past every lighter class; a class that only draws level stays behind.
    while (index > 0 && m_classes[index - 1].m_weight < m_classes[index].m_weight) {
        // One pass is enough, because the list was in order and only this class gained weight. If
        // 50, 30, 20 becomes 50, 30, 35, the last class passes 30 and stops behind 50.
        std::swap(m_classes[index - 1], m_classes[index]);
        --index;
    }

    m_cumulative_weight += weight;
    ++m_num_runs;
}

void GSimResultSummary::updateShip(UnitResult& unit, const GSimShip& before, const GSimShip& after,
                                   int64_t weight, bool first)
{
    unit.countRun(before.getOwner(), after.getOwner(), after.getNumFights());

    // Equipment is read from the setup, not from the outcome. The items skipped below for lack of
    // launchers or bays keep their initial zeros.
    const bool launchers = before.getNumLaunchers() != 0;
    const bool bays = before.getNumBays() != 0;
    const int32_t used = before.getAmmo() - after.getAmmo();
    unit.add(item_TorpedoesFired, launchers ? used : 0, weight, first);
    unit.add(item_FightersLost, bays ? used : 0, weight, first);
    unit.add(item_Damage, after.getDamage(), weight, first);
    unit.add(item_Shield, after.getShield(), weight, first);
    unit.add(item_Crew, after.getCrew(), weight, first);
    if (launchers) {
        unit.add(item_TorpedoHits, after.getTorpedoHits(), weight, first);
    }
    if (bays) {
        unit.add(item_MinFighters, after.getMinFighters(), weight, first);
    }
}

// Defense and fighters are entered as losses, so 10 posts before and 4 after give 6 in the crew
// item, where a ship enters the crew that remains.
void GSimResultSummary::updatePlanet(UnitResult& unit, const GSimPlanet& before, const GSimPlanet& after,
                                     int64_t weight, bool first)
{
    unit.countRun(before.getOwner(), after.getOwner(), after.getNumFights());

    // The planet has no torpedoes-fired figure: its first item stays 0.
    unit.add(item_FightersLost, before.getBaseFighters() - after.getBaseFighters(), weight, first);
    unit.add(item_Damage, after.getDamage(), weight, first);
    unit.add(item_Shield, after.getShield(), weight, first);
    unit.add(item_Crew, before.getDefense() - after.getDefense(), weight, first);
    unit.add(item_TorpedoHits, after.getTorpedoHits(), weight, first);
    unit.add(item_MinFighters, after.getMinFighters(), weight, first);
}

// Must run while m_total_weight still holds the old scale, which is the divisor; it is replaced
// last. Scaling does not reverse the order of two weights, so the classes need no new sorting.
void GSimResultSummary::changeScale(int64_t total)
{
    // Every weighted sum is brought to the new scale; min and max are values, not weights.
    for (UnitResult& unit : m_units) {
        for (Item& it : unit.m_items) {
            it.total = scale(it.total, total, m_total_weight);
        }
    }
    // Rebuilt from the classes so that it stays their exact sum despite truncation: from scale 3
    // to 4, two weights of 2 remain 2 each and give 4, while scaling their sum directly would give
    // 5.
    m_cumulative_weight = 0;
    for (ClassResult& c : m_classes) {
        c.m_weight = scale(c.m_weight, total, m_total_weight);
        m_cumulative_weight += c.m_weight;
    }
    m_total_weight = total;
}
