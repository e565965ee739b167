// One unit of a simulator setup: the fields every ship and the planet share.
#pragma once

#include <cstdint>

#include "ormund/object.h"
#include "ormund/sstring.h"

class GSimShip;
class GSimPlanet;

// Every setter stores its value and marks the unit changed; GSimState::notifyListeners reports
// and clears the mark.
class GSimObject : public Object {
   public:
    // Flag bits.
    static constexpr int32_t fl_Mark = 0x01;      // kept for the setup screen, no meaning in runs
    static constexpr int32_t fl_Version4 = 0x10;  // survives only in version-4 setup files
    static constexpr int32_t fl_Cloaked = 0x20;
    static constexpr int32_t fl_Disabled = 0x40;  // takes no part in runs

    static constexpr int NAME_LENGTH = 20;
    static constexpr int FCODE_LENGTH = 3;

    // Id 1, name "?", friendly code "???", damage 0, shield 100, owner 12, level 0, flags 0,
    // stored values 0, not changed, run counters 0.
    GSimObject();
    ~GSimObject() override;

    // The unit as a ship or a planet; null when it is the other kind.
    virtual GSimShip* asShip();
    virtual const GSimShip* asShip() const;
    virtual GSimPlanet* asPlanet();
    virtual const GSimPlanet* asPlanet() const;

    int32_t getId() const { return m_id; }
    void setId(int32_t id);

    // Without trailing spaces. The setter keeps the first NAME_LENGTH characters.
    simple_string getName() const;
    void setName(const simple_string& name);

    // Without trailing spaces. The setter keeps the first FCODE_LENGTH characters.
    simple_string getFriendlyCode() const;
    void setFriendlyCode(const simple_string& code);

    // Percent.
    int32_t getDamage() const { return m_damage; }
    void setDamage(int32_t damage);
    // Percent.
    int32_t getShield() const { return m_shield; }
    void setShield(int32_t shield);

    // Player 1..12; 0 when the unit was destroyed in a run.
    int32_t getOwner() const { return m_owner; }
    void setOwner(int32_t owner);

    int32_t getExperienceLevel() const { return m_experienceLevel; }
    void setExperienceLevel(int32_t level);

    int32_t getFlags() const { return m_flags; }
    void setFlags(int32_t flags);
    bool isCloaked() const { return (m_flags & fl_Cloaked) != 0; }
    bool isDisabled() const { return (m_flags & fl_Disabled) != 0; }

    // Two values that only the setup files read and write; kept unchanged for them.
    int32_t getStoredValue1() const { return m_storedValue1; }
    void setStoredValue1(int32_t value);
    int32_t getStoredValue2() const { return m_storedValue2; }
    void setStoredValue2(int32_t value);

    bool isChanged() const { return m_changed; }
    void setChanged(bool changed) { m_changed = changed; }

    // Per-run counters (GSimState::resetRunCounters, filled by the classic fights): lowest number
    // of fighters aboard, torpedo hits scored, fights taken part in.
    int32_t getMinFighters() const { return m_minFighters; }
    void setMinFighters(int32_t n);
    int32_t getTorpedoHits() const { return m_torpedoHits; }
    void setTorpedoHits(int32_t n);
    int32_t getNumFights() const { return m_numFights; }
    void setNumFights(int32_t n);

    // 150 when the owner's race is 2, else 99.
    int32_t getMaxDamage() const;
    // min(100, getMaxDamage() - damage + 1).
    int32_t getMaxShield() const;

   protected:
    void markChanged() { m_changed = true; }

   private:
    int32_t m_id;
    char m_name[NAME_LENGTH];           // space-padded
    char m_friendlyCode[FCODE_LENGTH];  // space-padded
    int32_t m_damage;
    int32_t m_shield;
    int32_t m_owner;
    int32_t m_experienceLevel;
    int32_t m_flags;
    int32_t m_storedValue1;
    int32_t m_storedValue2;
    bool m_changed;
    int32_t m_minFighters;
    int32_t m_torpedoHits;
    int32_t m_numFights;
};
