// The race names of a game ("race.nm") and the formatting of player names into texts.
#include "game/racename.h"

#include <cstdint>

#include "io/charset.h"
#include "io/directory.h"
#include "io/exceptions.h"
#include "io/record.h"
#include "io/translate.h"
#include "ormund/assert.h"
#include "util/gamedir.h"

namespace {

// Loads a fixed-size block of race names into three arrays indexed by player number, and expands
// percent codes in texts from those arrays. The block is read completely before any name changes,
// so a short stream leaves the object as it was. The shared race_names is empty until
// loadRaceNames fills it, and the getters check the player number before indexing.
const char* const MODULE = "game/racename";
const char* const RACE_NAME_FILE = "race.nm";

// Layout of "race.nm": three blocks of 11 space-padded fields without terminator.
constexpr int FULL_NAME_OFFSET = 0;
constexpr int FULL_NAME_SIZE = 30;
// Each block starts where the previous one ends: 11 * 30 = 330, and 330 + 11 * 20 = 550.
constexpr int SHORT_NAME_OFFSET = 330;
constexpr int SHORT_NAME_SIZE = 20;
constexpr int ADJECTIVE_OFFSET = 550;
constexpr int ADJECTIVE_SIZE = 12;
constexpr int NUM_FILE_PLAYERS = 11;

// Ties the layout to the buffer size, 550 + 11 * 12 = 682, so a changed field width cannot make
// load read past its buffer.
static_assert(ADJECTIVE_OFFSET + NUM_FILE_PLAYERS * ADJECTIVE_SIZE == GRaceNameList::FILE_SIZE);

void checkPlayer(int player)
{
    ORMUND_ASSERT(player >= 0 && player <= 12, MODULE);
}

}  // namespace

GRaceNameList race_names;

GRaceNameList::GRaceNameList() {}

GRaceNameList::GRaceNameList(Stream& in)
{
    load(in);
}

void GRaceNameList::load(Stream& in)
{
    char data[FILE_SIZE];
    uint32_t have = 0;
    // A read may deliver fewer bytes than requested, so reading continues until the block is full
    // or a read returns nothing.
    while (have < static_cast<uint32_t>(FILE_SIZE)) {
        auto got = in.read(data + have, FILE_SIZE - have);
        if (got == 0) {
            break;
        }
        have += static_cast<uint32_t>(got);
    }
    if (have < static_cast<uint32_t>(FILE_SIZE)) {
        throw FileTooShortException(in.getName());
    }
    recodeBuffer(getGameToDisplayTable(), data, sizeof data);

    // Field i belongs to player i + 1, since slot 0 is nobody. Player 3's short name is at 330 + 2
    // * 20 = 370.
    for (int i = 0; i < NUM_FILE_PLAYERS; ++i) {
        m_fullNames[i + 1] = fromGameString(data + FULL_NAME_OFFSET + i * FULL_NAME_SIZE, FULL_NAME_SIZE);
        m_shortNames[i + 1] = fromGameString(data + SHORT_NAME_OFFSET + i * SHORT_NAME_SIZE, SHORT_NAME_SIZE);
        m_adjectives[i + 1] = fromGameString(data + ADJECTIVE_OFFSET + i * ADJECTIVE_SIZE, ADJECTIVE_SIZE);
    }
    m_fullNames[0] = translate("Nobody");
    m_shortNames[0] = translate("Nobody");
    m_adjectives[0] = translate("unowned");
    m_fullNames[12] = translate("The Alien Marauder Alliance");
    m_shortNames[12] = translate("Alien Marauders");
    m_adjectives[12] = translate("Alien");
}

const simple_string& GRaceNameList::getShortName(int player) const
{
    checkPlayer(player);
    return m_shortNames[player];
}

const simple_string& GRaceNameList::getFullName(int player) const
{
    checkPlayer(player);
    return m_fullNames[player];
}

const simple_string& GRaceNameList::getAdjective(int player) const
{
    checkPlayer(player);
    return m_adjectives[player];
}

void loadRaceNames()
{
    Ptr<Stream> in = openFileInDirectoryChecked(game_file_directory, RACE_NAME_FILE, open_Read);
    race_names.load(*in);
}

// Copies plain text up to the next '%', then decodes the code behind it. "%1 meets %-B" gives the
// short name of player 1, " meets " and the adjective of player 11. Inserted names go straight to
// the result, so a '%' inside a name is not expanded.
simple_string formatPlayerNames(const GRaceNameList& names, const simple_string& text)
{
    simple_string result;
    const uint32_t n = text.length();
    uint32_t i = 0;
    while (i < n) {
        uint32_t pct = text.find('%', i);
        if (pct == npos) {
            result.append(text, i);
            break;
        }
        result.append(text, i, pct - i);
        i = pct + 1;
        if (i >= n) {
            // A '%' at the very end stays.
            result += '%';
            break;
        }
        bool adjective = false;
        if (text[i] == '-') {
            adjective = true;
            ++i;
            if (i >= n) {
                // A text ending in "%-" loses both characters, unlike one ending in a lone '%'.
                break;
            }
        }
        const char code = text[i++];
        // Stays 0 for "%%" and for unknown codes, so no name is appended; "%0" therefore gives
        // nothing rather than the name of nobody.
        int player = 0;
        if (code == '%') {
            result += '%';
        } else if (code >= '1' && code <= '9') {
            player = code - '0';
        } else if (code == 'A' || code == 'a') {
            player = 10;
        } else if (code == 'B' || code == 'b') {
            player = 11;
        }
        if (player != 0) {
            result += adjective ? names.getAdjective(player) : names.getShortName(player);
        }
    }
    return result;
}
