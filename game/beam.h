// A beam weapon of the ship list, as read from "beamspec.dat".
#pragma once

#include <cstddef>

#include "game/component.h"
#include "io/record.h"

// Answers the virtual queries from a private copy of one file record, handed out only as const.
class GBeam : public GWeapon {
   public:
    // One record of "beamspec.dat".
    struct Record {
        char name[20];
        GCost cost;
        int16_t mass;
        int16_t techLevel;
        int16_t killPower;
        int16_t damagePower;
    };
    // Packed size in the file: 20 for the name, 4 * 2 for the cost, 4 * 2 for the other fields.
    // Change it together with layout.
    static constexpr size_t RECORD_SIZE = 36;
    static const RecordField layout[];

    GBeam(int32_t number, const Record& record);
    ~GBeam() override;

    int getMass() const override;
    int getTechLevel() const override;
    GCost getCost() const override;
    simple_string getName() const override;
    int getKillPower() const override;
    int getDamagePower() const override;

    const Record& getRecord() const { return m_record; }

   private:
    Record m_record;
};
