// A hull of the ship list, as read from "hullspec.dat", with its hull function assignments.
#pragma once

#include <cstddef>
#include <vector>

#include "game/component.h"
#include "io/record.h"

class GHull : public GComponent {
   public:
    // One record of "hullspec.dat".
    struct Record {
        char name[30];
        int16_t pictureNumber;
        int16_t unused;
        int16_t tritanium;
        int16_t duranium;
        int16_t molybdenum;
        int16_t fuel;
        int16_t crew;
        int16_t engines;
        int16_t mass;
        int16_t techLevel;
        int16_t cargo;
        int16_t bays;
        int16_t launchers;
        int16_t beams;
        int16_t money;
    };
    static constexpr size_t RECORD_SIZE = 60;
    static const RecordField layout[];

    // One hull function assignment: the function number and a mask whose bit 0 is the kind
    // (1 assigned to the hull, 0 assigned to ships) and whose bits 1..11 are players 1..11.
    struct Assignment {
        int16_t function;
        int16_t mask;
    };

    GHull(int32_t number, const Record& record);
    ~GHull() override;

    int getMass() const override;
    int getTechLevel() const override;
    GCost getCost() const override;
    simple_string getName() const override;

    int getPictureNumber() const { return m_record.pictureNumber; }
    int getMaxFuel() const { return m_record.fuel; }
    int getMaxCrew() const { return m_record.crew; }
    int getNumEngines() const { return m_record.engines; }
    int getMaxCargo() const { return m_record.cargo; }
    int getNumBays() const { return m_record.bays; }
    int getMaxLaunchers() const { return m_record.launchers; }
    int getMaxBeams() const { return m_record.beams; }

    const Record& getRecord() const { return m_record; }

    // Sets the players of the (function, kind) entry, adding the entry when it is missing; bit 0
    // of the mask is replaced by the kind.
    void setHullAssignment(int function, int mask, bool kind);
    // The players of the (function, kind) entry (bit 0 cleared), 0 without one.
    int getHullAssignment(int function, bool kind) const;
    // Whether the player (1..11) has the function in that kind; false for any other player.
    bool hasHullFunction(int function, int player, bool kind) const;
    void clearAssignments();
    const std::vector<Assignment>& getHullAssignments() const { return m_assignments; }

   private:
    Record m_record;
    std::vector<Assignment> m_assignments;
};
