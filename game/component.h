// The common base of every ship list component, its cost, and the base of the weapons.
#pragma once

#include <cstdint>

#include "ormund/sstring.h"

// The cost of a component, in the order of the game files.
struct GCost {
    int16_t money = 0;
    int16_t tritanium = 0;
    int16_t duranium = 0;
    int16_t molybdenum = 0;
};

inline bool operator==(const GCost& a, const GCost& b)
{
    return a.money == b.money && a.tritanium == b.tritanium && a.duranium == b.duranium &&
           a.molybdenum == b.molybdenum;
}

// One component of the ship list. Numbers start at 1; each component knows its own.
class GComponent {
   public:
    explicit GComponent(int32_t number) : m_number(number) {}
    virtual ~GComponent();

    virtual int getMass() const = 0;
    virtual int getTechLevel() const = 0;
    virtual GCost getCost() const = 0;
    // The name without its trailing spaces.
    virtual simple_string getName() const = 0;

    int32_t getNumber() const { return m_number; }

   private:
    int32_t m_number;
};

// A weapon: a component with kill and damage power.
class GWeapon : public GComponent {
   public:
    explicit GWeapon(int32_t number) : GComponent(number) {}
    ~GWeapon() override;

    virtual int getKillPower() const = 0;
    virtual int getDamagePower() const = 0;
};
