// A torpedo type of the ship list and its launcher, both built from one "torpspec.dat" record.
#pragma once

#include <cstddef>

#include "game/component.h"
#include "io/record.h"

// One record of "torpspec.dat".
struct GTorpedoRecord {
    char name[20];
    int16_t torpedoCost;
    GCost launcherCost;
    int16_t mass;
    int16_t techLevel;
    int16_t killPower;
    int16_t damagePower;
};

// The torpedo itself: costs its money price plus one of each mineral.
class GTorpedo : public GWeapon {
   public:
    using Record = GTorpedoRecord;

    GTorpedo(int32_t number, const Record& record);
    ~GTorpedo() override;

    int getMass() const override;
    int getTechLevel() const override;
    GCost getCost() const override;
    simple_string getName() const override;
    int getKillPower() const override;
    int getDamagePower() const override;

   private:
    Record m_record;
};

// The launcher, which holds its torpedo.
class GTorpLauncher : public GWeapon {
   public:
    using Record = GTorpedoRecord;
    static constexpr size_t RECORD_SIZE = 38;
    static const RecordField layout[];

    GTorpLauncher(int32_t number, const Record& record);
    ~GTorpLauncher() override;

    int getMass() const override;
    int getTechLevel() const override;
    GCost getCost() const override;
    simple_string getName() const override;
    int getKillPower() const override;
    int getDamagePower() const override;

    const GTorpedo& getTorpedo() const { return m_torpedo; }
    const Record& getRecord() const { return m_record; }

   private:
    Record m_record;
    GTorpedo m_torpedo;
};
