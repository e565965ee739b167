// The classic battle record's codec layouts and its in-memory form.
#include "game/vcrrecord.h"

#include <cstring>

#include "game/gameconfig.h"

// Describes the file layout of a battle record as field tables and turns an unpacked record into
// the form the combat code uses. Table entries follow the file's byte order, each giving a type, a
// count and the offset of the member it fills, up to rf_End. After unpacking, normalizeVcrRecord
// copies the file fields and derives each side's fighters, torpedoes and launchers from two words
// whose meaning depends on side, battle type and configuration.
const RecordField vcr_object_layout[] = {
    {rf_GameText, 20, offsetof(TVcrObject, name), 0, nullptr},
    {rf_Int16, 1, offsetof(TVcrObject, damage), 0, nullptr},
    {rf_Int16, 1, offsetof(TVcrObject, crew), 0, nullptr},
    {rf_Int16, 1, offsetof(TVcrObject, id), 0, nullptr},
    // owner, race, picture, hull
    {rf_Bytes, 4, offsetof(TVcrObject, owner), 0, nullptr},
    {rf_Int16, 1, offsetof(TVcrObject, beamType), 0, nullptr},
    // beam count, experience
    {rf_Bytes, 2, offsetof(TVcrObject, beamCount), 0, nullptr},
    {rf_Int16, 1, offsetof(TVcrObject, bays), 0, nullptr},
    {rf_Int16, 1, offsetof(TVcrObject, torpType), 0, nullptr},
    {rf_Int16, 1, offsetof(TVcrObject, ammunition), 0, nullptr},
    {rf_Int16, 1, offsetof(TVcrObject, launcherWord), 0, nullptr},
    {rf_End, 0, 0, 0, nullptr},
};

// The array entry applies vcr_object_layout to both sides, 42 bytes apart; 8 bytes of leading
// words, 4 of masses, 84 of sides and 4 of shields make 100.
const RecordField vcr_record_layout[] = {
    {rf_Int16, 1, offsetof(TVcrFileRecord, seed), 0, nullptr},
    {rf_Int16, 1, offsetof(TVcrFileRecord, signature), 0, nullptr},
    {rf_UInt16, 1, offsetof(TVcrFileRecord, flags), 0, nullptr},
    {rf_Int16, 1, offsetof(TVcrFileRecord, battleType), 0, nullptr},
    {rf_Int16, 2, offsetof(TVcrFileRecord, mass), 0, nullptr},
    {rf_Array, 2, offsetof(TVcrFileRecord, object), sizeof(TVcrObject), vcr_object_layout},
    {rf_Int16, 2, offsetof(TVcrFileRecord, shield), 0, nullptr},
    {rf_End, 0, 0, 0, nullptr},
};

void normalizeVcrRecord(TVcrRecord& out, const TVcrFileRecord& in)
{
    static_cast<TVcrFileRecord&>(out) = in;
    for (int s = 0; s < 2; ++s) {
        TVcrObject& obj = out.object[s];
        if (obj.launcherWord == 0) {
            out.torpedoes[s] = 0;
            out.launchers[s] = 0;
        } else if (s == 1 && out.battleType != 0 && config.PlanetsHaveTubes != 0) {
            // A planet packs its launchers into the low byte and its torpedoes into the high
            // byte; the ammunition field keeps its fighters.
            const uint16_t word = uint16_t(obj.launcherWord);
            // A word of 0x0A03 gives 3 launchers and 10 torpedoes; the unsigned copy keeps a high
            // byte of 0x80 or more from becoming a negative count.
            out.launchers[s] = int16_t(word & 0xFF);
            out.torpedoes[s] = int16_t(word >> 8);
        } else {
            out.launchers[s] = obj.launcherWord;
            out.torpedoes[s] = obj.ammunition;
            // The ammunition was torpedoes, so it is cleared before the fighter count below reads
            // it; a side with both launchers and bays gets 0 fighters.
            obj.ammunition = 0;
        }
        // Ammunition left at this point means fighters, but it counts only for a side with bays.
        out.fighters[s] = obj.bays != 0 ? obj.ammunition : int16_t(0);
        if (obj.beamType == 0) {
            obj.beamCount = 0;
        }
        if (obj.torpType == 0) {
            out.torpedoes[s] = 0;
            out.launchers[s] = 0;
        }
    }
}
