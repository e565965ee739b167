// The classic combat interface: players, snapshots, visualizers and the shared battle values.
#pragma once

#include <cstdint>

#include "game/vcrrecord.h"
#include "ormund/ptr.h"
#include "ormund/sstring.h"

class GClassicVcrDatabase;
class VcrPlayer;

// Result of a classic battle. The four unit flags combine.
enum VcrResultCode {
    // The record failed VcrPlayer::checkBattle.
    vcrres_Invalid = -1,
    // Not finished / not yet computed.
    vcrres_None = 0,
    vcrres_LeftDestroyed = 1,
    vcrres_RightDestroyed = 2,
    // Crew gone.
    vcrres_LeftCaptured = 4,
    vcrres_RightCaptured = 8,
    // The classic host algorithm's time limit; nobody lost.
    vcrres_Timeout = 16,
    // The Dravo algorithm ended with nobody destroyed or captured.
    vcrres_Stalemate = 32
};

// Per-side battle statistics.
struct VcrStatistic {
    // Lowest number of fighters aboard seen after a launch.
    int32_t min_fighters;
    // Torpedoes that hit the enemy.
    int32_t torpedo_hits;
    // 1 when a battle starts; the simulator counts with it.
    int32_t fights;
};

// The values shared by both classic algorithms (written by whichever runs, read by the display
// and the simulator): battle time, result code and statistics (left, right).
extern int32_t vcr_time;
extern int32_t vcr_result;
extern VcrStatistic vcr_statistics[2];

// Ticks played since VcrPlayer::initBattle.
int32_t getTime();

// A snapshot of a battle; each algorithm derives the one that holds its complete state.
class VcrStatus {
   public:
    explicit VcrStatus(int32_t time) : m_time(time) {}
    virtual ~VcrStatus();
    // The battle time at which the snapshot was taken.
    int32_t getTime() const { return m_time; }

   protected:
    int32_t m_time;
};

// Receives the events of the battle of the watched player. Side 0 is left, 1 right.
class VcrVisualizer {
   public:
    VcrVisualizer() : m_player(nullptr) {}
    virtual ~VcrVisualizer();

    // A fighter leaves its carrier.
    virtual void fighterLaunched(int side, int slot) = 0;
    // A returning fighter is back aboard, or finishBattle takes in a fighter still out.
    virtual void fighterLanded(int side, int slot) = 0;
    // A fighter of that side is shot down.
    virtual void fighterDestroyed(int side, int slot) = 0;
    // A beam or fighter of that side fires. weapon >= 0 is a fighter slot, < 0 the complement of
    // the beam index; target -1 is the enemy unit, >= 0 an enemy fighter slot; hit +1 hit, -1 miss.
    virtual void weaponFired(int side, int weapon, int target, int hit, int damage, int kill) = 0;
    // hit >= 0 a hit, negative a miss.
    virtual void torpedoFired(int side, int hit, int launcher) = 0;
    // A beam's charge changed (also right after it fired).
    virtual void beamStatusChanged(int side, int beam) = 0;
    // A launcher's charge or the torpedo count changed.
    virtual void launcherStatusChanged(int side, int launcher) = 0;
    // finishBattle found the unit destroyed.
    virtual void unitDestroyed(int side) = 0;
    // Not invoked by either algorithm.
    virtual void battleFinished() = 0;
    // Last step of initBattle of a playable battle.
    virtual void battleInitialized() = 0;

    // The watched player, null when none.
    VcrPlayer* getPlayer() const { return m_player; }

   protected:
    // Not owned; set by VcrPlayer::setVisualizer, cleared when that player goes away.
    VcrPlayer* m_player;

   private:
    friend class VcrPlayer;
};

// Ignores every event: for background computation and the simulator.
class VcrNullVisualizer : public VcrVisualizer {
   public:
    ~VcrNullVisualizer() override;
    void fighterLaunched(int side, int slot) override;
    void fighterLanded(int side, int slot) override;
    void fighterDestroyed(int side, int slot) override;
    void weaponFired(int side, int weapon, int target, int hit, int damage, int kill) override;
    void torpedoFired(int side, int hit, int launcher) override;
    void beamStatusChanged(int side, int beam) override;
    void launcherStatusChanged(int side, int launcher) override;
    void unitDestroyed(int side) override;
    void battleFinished() override;
    void battleInitialized() override;
};

// The one process-wide visualizer reference: every event goes to the visualizer it holds, and
// nowhere while it is empty.
extern Ptr<VcrVisualizer> vcr_visualizer;

// Stands in while the reference is empty.
extern VcrNullVisualizer vcr_null_visualizer;

// The visualizer to report to: the held one, or vcr_null_visualizer while none is held.
inline VcrVisualizer& vcrVisualizer()
{
    VcrVisualizer* v = vcr_visualizer.ptr();
    return v != nullptr ? *v : vcr_null_visualizer;
}

// A classic combat algorithm. The battle state lives in storage private to the algorithm's
// module, so all players of one algorithm share one battle. Sides: 0 left, 1 right.
class VcrPlayer {
   public:
    // Empties the visualizer reference (the held visualizer is released, not told).
    VcrPlayer();
    // The held visualizer (if any) forgets its player; the reference is emptied.
    virtual ~VcrPlayer();
    VcrPlayer(const VcrPlayer&) = delete;
    VcrPlayer& operator=(const VcrPlayer&) = delete;

    // Clamps fields the algorithm cannot handle; true when something was changed (the battle is
    // then unplayable).
    virtual bool checkBattle(TVcrRecord& record) = 0;
    // Copies the record and sets up a new battle: time 0, result 0 or -1, statistics reset,
    // visualizer told.
    virtual void initBattle(const TVcrRecord& record) = 0;
    // Takes in fighters still out, computes the result code and writes the final record.
    virtual void finishBattle(TVcrRecord& record) = 0;
    // Accepts the recording's capability word; false when it is not implemented.
    virtual bool setCapabilities(uint16_t capabilities) = 0;
    // Plays one tick; false when the battle has ended (nothing was played).
    virtual bool playCycle() = 0;
    // Skips the uneventful opening where the algorithm can; by default nothing.
    virtual void playFastForward();
    // Percent.
    virtual int getBeamStatus(int side, int beam) = 0;
    // Percent.
    virtual int getLauncherStatus(int side, int launcher) = 0;
    virtual int getNumTorpedoes(int side) = 0;
    virtual int getNumFighters(int side) = 0;
    // Percent.
    virtual int getShield(int side) = 0;
    // Percent.
    virtual int getDamage(int side) = 0;
    virtual int getCrew(int side) = 0;
    // On the algorithm's display scale.
    virtual int getFighterX(int side, int slot) = 0;
    // 0 not in flight, 1 towards the enemy, 2 returning.
    virtual int getFighterStatus(int side, int slot) = 0;
    // On the algorithm's display scale.
    virtual int getObjectX(int side) = 0;
    // Metres.
    virtual int getDistance() = 0;
    // "Host", "Dravo 2", "Dravo 3" or "Dravo 4".
    virtual simple_string getAlgorithmName() = 0;
    // The whole battle state.
    virtual Ptr<VcrStatus> getStatusToken() = 0;
    // Returns to a snapshot made by the same kind of player.
    virtual void restoreStatus(const Ptr<VcrStatus>& status) = 0;

    // The held visualizer forgets its player; the reference takes the new one (may be null),
    // which is told this player.
    void setVisualizer(const Ptr<VcrVisualizer>& visualizer);
    // The shared result code (VcrResultCode).
    int32_t getResult() const { return vcr_result; }

   protected:
    // For the end of initBattle: time must be 0. min_fighters := getNumFighters, torpedo_hits
    // := 0, fights := 1 for each side.
    void resetStatistics();
};

// A player for the database's recording type: 0 host, 3 Dravo version-2 rules, 4 and 5 Dravo
// version-3 rules. Other types throw std::runtime_error "Invalid VCR type".
Ptr<VcrPlayer> createVcrPlayer(GClassicVcrDatabase& db);

// The sentence that describes a battle's result, worded from the viewpoint player's side.
simple_string getBattleResultText(int32_t result, const TVcrRecord& record);
