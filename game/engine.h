// An engine of the ship list, as read from "engspec.dat".
#pragma once

#include <cstddef>

#include "game/component.h"
#include "io/record.h"

class GEngine : public GComponent {
   public:
    // One record of "engspec.dat".
    struct Record {
        char name[20];
        GCost cost;
        int16_t techLevel;
        int32_t fuelFactors[9];  // warp 1 to 9
    };
    static constexpr size_t RECORD_SIZE = 66;
    static const RecordField layout[];

    GEngine(int32_t number, const Record& record);
    ~GEngine() override;

    // Engines have no mass of their own.
    int getMass() const override;
    int getTechLevel() const override;
    GCost getCost() const override;
    simple_string getName() const override;

    const Record& getRecord() const { return m_record; }

   private:
    Record m_record;
};
