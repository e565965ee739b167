// Statistics of many simulation runs of one setup: per unit, and per outcome class of ownership.
#pragma once

#include <cstdint>
#include <vector>

#include "game/simbattleresult.h"
#include "game/vcrdb.h"
#include "ormund/ptr.h"
#include "ormund/sstring.h"

class GSimPlanet;
class GSimShip;
class GSimState;

// A sum of run weights, or of weights times values. A single run's weight and the common scale
// are 64-bit (GSimBattleResult); adding up many runs, and multiplying by the statistics' values,
// needs more, so sums are kept in 128 bits.
using GSimWeightSum = __int128;

// The decimal text of a weight sum (for the results and the test tools).
simple_string formatWeightSum(GSimWeightSum value);

class GSimResultSummary {
   public:
    // The statistics items of a unit, in this order.
    enum {
        item_TorpedoesFired,  // ships with launchers: ammunition before - after; 0 for others
        item_FightersLost,    // ships with bays: ammunition before - after; planet: starbase fighters
        item_Damage,          // after the run
        item_Shield,          // after the run
        item_Crew,            // ships: crew after the run; planet: defense before - after
        item_TorpedoHits,     // ships with launchers, and the planet
        item_MinFighters,     // lowest fighters aboard: ships with bays, and the planet
        NUM_ITEMS
    };

    static constexpr int NUM_OWNERS = 13;  // players 0..12; 0 stays 0

    // Range and weighted sum of one item over all runs.
    struct Item {
        int32_t min = 0;
        int32_t max = 0;
        GSimWeightSum total = 0;  // sum of run weight times value, on the summary's scale
    };

    // The results of one unit.
    class UnitResult {
       public:
        // Runs after which the unit still had its owner.
        int32_t getNumSurvived() const { return m_survived; }
        // Runs after which another player owned it.
        int32_t getNumCaptured() const { return m_captured; }
        // Runs in which it took part in a fight.
        int32_t getNumFought() const { return m_fought; }
        // One of the item_ values; anything else is an internal error.
        const Item& getItem(int item) const;

       private:
        friend class GSimResultSummary;

        void countRun(int32_t ownerBefore, int32_t ownerAfter, int32_t fights);
        void add(int item, int32_t value, int64_t weight, bool first);

        int32_t m_survived = 0;
        int32_t m_fought = 0;
        int32_t m_captured = 0;
        Item m_items[NUM_ITEMS];
    };

    // One outcome class: how many units each player owns after the run.
    class ClassResult {
       public:
        ClassResult();

        // Units owned by player pl (0..12; anything else is an internal error).
        int32_t getNumUnits(int pl) const;
        // Sum of the weights of the runs of this class.
        GSimWeightSum getWeight() const { return m_weight; }
        // The battles of the latest run of this class.
        const Ptr<GVcrDatabase>& getSample() const { return m_sample; }

        // Same number of units for every player 1..12.
        bool isSameClass(const ClassResult& other) const;

       private:
        friend class GSimResultSummary;

        int32_t m_owned[NUM_OWNERS];
        GSimWeightSum m_weight;
        Ptr<GVcrDatabase> m_sample;
    };

    // Empty: no runs, no units, no classes, no planet.
    GSimResultSummary();
    ~GSimResultSummary();

    // Adds one run. old_state is the setup, new_state the run's copy after runSimulation; both
    // must have the same units. Runs on another scale than the summary's are brought to the
    // larger one (with a console warning).
    void addBattleResult(const GSimState& old_state, const GSimState& new_state, GSimBattleResult result);

    // The common scale: the total weight every added run is brought to; 0 when empty.
    int64_t getTotalWeight() const { return m_total_weight; }
    // The sum of the weights of all added runs, on the current scale.
    GSimWeightSum getCumulativeWeight() const { return m_cumulative_weight; }
    int32_t getNumRuns() const { return m_num_runs; }
    // Index of the planet's unit result; -1 when there is none.
    int32_t getPlanetIndex() const { return m_planet_index; }

    // The ships in setup order, then the planet.
    int getNumUnits() const { return static_cast<int>(m_units.size()); }
    const UnitResult& getUnit(int index) const;

    // Heaviest first.
    int getNumClasses() const { return static_cast<int>(m_classes.size()); }
    const ClassResult& getClass(int index) const;

   private:
    void updateShip(UnitResult& unit, const GSimShip& before, const GSimShip& after, int64_t weight,
                    bool first);
    void updatePlanet(UnitResult& unit, const GSimPlanet& before, const GSimPlanet& after, int64_t weight,
                      bool first);
    void changeScale(int64_t total);

    int64_t m_total_weight;
    GSimWeightSum m_cumulative_weight;
    int32_t m_num_runs;
    int32_t m_planet_index;
    std::vector<UnitResult> m_units;
    std::vector<ClassResult> m_classes;
};
