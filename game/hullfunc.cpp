// Hull function definitions and their assignments to hulls and players.
#include "game/hullfunc.h"

#include <climits>

#include "game/gameconfig.h"
#include "game/shiplist.h"
#include "io/directory.h"
#include "io/stdstream.h"
#include "io/stream.h"
#include "io/translate.h"
#include "ormund/format.h"
#include "util/config.h"
#include "util/console.h"
#include "util/fileparser.h"
#include "util/gamedir.h"

namespace {

// Function numbers are stored as int16 in the hull assignments.
const int MAX_FUNCTION_NUMBER = 32767;
// Players 1..11 in the bits of an assignment mask.
const int ALL_PLAYERS = 0x0FFE;

// The function-local static is built on first use, so the list is ready for whichever caller comes
// first. Elements are held by unique_ptr, so a definition keeps its address while the vector
// grows; GHullfuncReader relies on that for m_current. Clearing the list ends the life of every
// pointer handed out by findHullFunction.
std::vector<std::unique_ptr<GHullFunction>>& definitions()
{
    static std::vector<std::unique_ptr<GHullFunction>> list;
    return list;
}

// Hull and function pairs collected from the "Standard" keys. They have no effect on hulls until
// applyStandardAssignments walks them, which is why "Initialize = Default" can apply them a second
// time.
std::vector<GStandardAssignment>& standardAssignments()
{
    static std::vector<GStandardAssignment> list;
    return list;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The text before the first ';', trimmed.
simple_string cutComment(const simple_string& text)
{
    simple_string::size_type n = text.find(';');
    return trim(n == simple_string::npos ? text : simple_string(text, 0, n));
}

// The run of digits at i, advancing i past it; false when there is none. A value beyond the int
// range comes back as INT_MAX + 1.
bool readDigits(const simple_string& text, simple_string::size_type& i, long long& value)
{
    const simple_string::size_type start = i;
    long long n = 0;
    while (i < text.length() && isDigit(text[i])) {
        // Accumulation stops once n has passed INT_MAX, so n cannot overflow however long the run
        // is. For "99999999999" n stops at 9999999999 after ten digits, the last digit is only
        // skipped, and the result is 2147483648.
        if (n <= INT_MAX) {
            n = 10 * n + (text[i] - '0');
        }
        ++i;
    }
    value = n > INT_MAX ? INT_MAX + 1LL : n;
    return i != start;
}

// The number a text starts with (an optional sign, then digits; other text may follow). Values
// beyond the int range saturate, so they stay out of every valid range.
bool parseLeadingNumber(const simple_string& text, int& value)
{
    simple_string::size_type i = 0;
    const bool negative = (i < text.length() && text[i] == '-');
    if (i < text.length() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    long long n;
    if (!readDigits(text, i, n)) {
        return false;
    }
    if (n > INT_MAX) {
        n = INT_MAX;
    }
    // The magnitude is capped at INT_MAX before the sign is applied, so the negation cannot
    // overflow: "-99999999999" gives -2147483647. "12 abc" gives 12, and a sign without digits
    // after it has already returned false.
    value = negative ? -static_cast<int>(n) : static_cast<int>(n);
    return true;
}

// Reader of the definition files; its state carries over from "hullfunc.usr" into "hullfunc.qx".
class GHullfuncReader : public FileParser {
   public:
    GHullfuncReader() : FileParser(';'), m_current(nullptr), m_skipping(false) {}

    void handleLine(int lineNr, const simple_string& rawLine) override
    {
        const simple_string line = trim(rawLine);
        // Whichever separator comes first decides the kind of line: "7,x,Alpha" is a definition,
        // while "Description = a, b" is a key line despite its comma. Definitions are handled even
        // while skipping, because an accepted one is what ends the skipping.
        const simple_string::size_type pos = line.find_first_of("=,");
        if (pos == simple_string::npos) {
            error(lineNr, translate("Syntax error"));
        } else if (line[pos] == ',') {
            handleDefinition(lineNr, trimRight(simple_string(line, 0, pos)), simple_string(line, pos + 1));
        } else if (!m_skipping) {
            if (!m_current) {
                error(lineNr, translate("Expected function definition"));
            } else {
                handleKey(lineNr, trim(simple_string(line, 0, pos)), trim(simple_string(line, pos + 1)));
            }
        }
    }

   private:
    void error(int lineNr, const simple_string& message)
    {
        console().write(Console::Error, formatText(translate("%s:%d: %s -- line has been ignored"),
                                                   getFileName(), lineNr, message));
    }

    // Takes a line such as "7,x,Alpha": the number is "7", the field between the two commas is
    // dropped, and the name is everything after the second comma, further commas included. An
    // accepted definition becomes the target of the key lines that follow; a rejected number or a
    // duplicate sets m_skipping so that its keys are passed over without further messages.
    void handleDefinition(int lineNr, const simple_string& numberText, const simple_string& rest)
    {
        const simple_string::size_type comma = rest.find(',');
        if (comma == simple_string::npos) {
            error(lineNr, translate("Syntax error"));
            return;
        }
        const simple_string name = trim(simple_string(rest, comma + 1));
        int number;
        if (!parseInt(numberText, number) || number < 0 || number > MAX_FUNCTION_NUMBER) {
            // The key lines that follow belong to this rejected definition, not the previous one.
            m_skipping = true;
            error(lineNr, formatText(translate("Invalid device number for `%s'"), name));
            return;
        }
        // Only a full match counts as a duplicate. With abbreviation allowed, a new name that
        // happens to begin an existing longer one would be refused. Since "hullfunc.usr" is read
        // first, its definitions win over those in "hullfunc.qx" with the same name or number.
        if (findHullFunctionByName(name, false)) {
            m_skipping = true;
            error(lineNr,
                  formatText(translate("Duplicate definition for hull function with name `%s'"), name));
            return;
        }
        if (findHullFunction(number)) {
            m_skipping = true;
            error(lineNr, formatText(translate("Duplicate definition for hull function #%d"), number));
            return;
        }
        definitions().push_back(std::make_unique<GHullFunction>(name, number));
        m_current = definitions().back().get();
        m_skipping = false;
    }

    // Runs only with a current definition, since handleLine checks m_current and m_skipping first.
    // Keys other than the three known ones are ignored without a message.
    void handleKey(int lineNr, const simple_string& key, const simple_string& value)
    {
        if (stringMatch("Implies", key)) {
            const simple_string text = cutComment(value);
            int implied;
            // A number is taken as it stands, so it may refer to a function defined later or not
            // at all. A name is looked up at once and therefore has to belong to a definition
            // already read.
            if (!parseInt(text, implied)) {
                const GHullFunction* other = findHullFunctionByName(text, false);
                if (!other) {
                    error(lineNr, formatText(translate("Unknown hull function `%s'"), text));
                    return;
                }
                implied = other->getNumber();
            }
            // A function that names itself keeps its previous implied number. There is room for
            // one implied function, so a later "Implies" line replaces an earlier one.
            if (implied != m_current->getNumber()) {
                m_current->setImpliedFunction(implied);
            }
        } else if (stringMatch("Description", key)) {
            // The value is stored without cutComment, so a ';' in it stays part of the
            // description.
            m_current->setDescription(value);
        } else if (stringMatch("Standard", key)) {
            simple_string rest = cutComment(value);
            while (true) {
                simple_string piece, tail;
                const bool more = strSplit(rest, ",", piece, tail);
                // When no comma is left, the remaining text is the last piece; it still has to be
                // processed before the loop ends.
                if (!more) {
                    piece = rest;
                }
                piece = trim(piece);
                int hull;
                // The limit is MAX_HULLS, not the number of hulls loaded. applyStandardAssignments
                // later passes over hulls that are absent from the list.
                if (!parseInt(piece, hull) || hull < 1 || hull > MAX_HULLS) {
                    error(lineNr, formatText(translate("Invalid hull number `%s'"), piece));
                    return;
                }
                standardAssignments().push_back(GStandardAssignment{hull, m_current->getNumber()});
                if (!more) {
                    break;
                }
                rest = tail;
            }
        }
    }

    // Points into definitions() and is null until the first definition is accepted. It stays valid
    // because the list is cleared before the reader is created and only grows while it reads.
    GHullFunction* m_current;
    bool m_skipping;
};

// Reader of the assignment lines.
class HullfuncParser : public ConfigParser {
   public:
    // The parser is a small state machine: "Hull" and "Function" lines select a target, and each
    // player list applies to the latest selection. The value -1 means nothing is selected, because
    // 0 is a valid function number.
    HullfuncParser() : m_hull(-1), m_function(-1), m_kind(true) {}

    void assignment(int lineNr, const simple_string& name, const simple_string& value,
                    const simple_string& /*line*/) override
    {
        if (stringMatch("Initialize", name)) {
            if (stringMatch("Clear", value)) {
                clearHullAssignments();
            } else if (stringMatch("Default", value)) {
                // Clearing first removes what earlier lines assigned, leaving just the standard
                // set. loadHulls has already applied that set, so a file without an "Initialize"
                // line adds to it.
                clearHullAssignments();
                applyStandardAssignments();
            } else {
                error(lineNr, translate("Invalid argument to `Initialize'"));
            }
        } else if (stringMatch("Hull", name)) {
            selectHull(lineNr, value);
        } else if (stringMatch("Function", name)) {
            selectFunction(lineNr, value);
        } else if (stringMatch("Playersallowed", name)) {
            assignPlayers(lineNr, value, false);
        } else if (stringMatch("Racesallowed", name)) {
            assignPlayers(lineNr, value, true);
        } else if (stringMatch("Assignto", name)) {
            m_kind = false;
        } else if (stringMatch("Level", name)) {
            // accepted, no meaning here
        } else {
            error(lineNr, translate("Invalid keyword"));
        }
    }

    void error(int lineNr, const simple_string& message) override
    {
        console().write(Console::Warning, formatText(translate("Line %d: %s"), lineNr, message));
    }

   private:
    // A leading number within the list wins, so "15 abc" selects hull 15. Anything else, including
    // a number out of range, is compared ignoring case with the beginnings of the hull names, and
    // the lowest matching hull number is taken.
    void selectHull(int lineNr, const simple_string& value)
    {
        const int numHulls = getNumHulls();
        int number;
        if (parseLeadingNumber(value, number) && number >= 1 && number <= numHulls) {
            m_hull = number;
            return;
        }
        const simple_string wanted = toUpper(value);
        for (int h = 1; h <= numHulls; ++h) {
            if (toUpper(getHull(h).getName()).compare(0, wanted.length(), wanted) == 0) {
                m_hull = h;
                return;
            }
        }
        // Dropping the old selection makes assignPlayers refuse the following lists instead of
        // changing the previous hull.
        m_hull = -1;
        error(lineNr, translate("Invalid hull name"));
    }

    void selectFunction(int lineNr, const simple_string& value)
    {
        int number;
        // The number does not have to belong to a known definition; the range check only ensures
        // that an assignment entry can hold it. Names are tried afterwards, with abbreviations
        // allowed.
        if (parseLeadingNumber(value, number) && number >= 0 && number <= MAX_FUNCTION_NUMBER) {
            m_function = number;
            return;
        }
        if (const GHullFunction* f = findHullFunctionByName(value, true)) {
            m_function = f->getNumber();
            return;
        }
        // Later player lists must not silently change the previously selected function.
        m_function = -1;
        error(lineNr, translate("Invalid hull function"));
    }

    // The players that a number of the list stands for, or -1 after reporting an error.
    int playersOf(int lineNr, int number, bool races)
    {
        if (!races) {
            if (number < 1 || number > NUM_PLAYERS) {
                error(lineNr, translate("Invalid player number"));
                return -1;
            }
            return 1 << number;
        }
        // Several players may share a race, so one number can set several bits: if players 2 and 7
        // have race 5, the number 5 gives 0x84. A race nobody plays gives 0, which is not an
        // error; -1 remains free to signal failure because masks use bits 1 to 11 only.
        int mask = 0;
        for (int p = 1; p <= NUM_PLAYERS; ++p) {
            if (config.PlayerRace[p - 1] == number) {
                mask |= 1 << p;
            }
        }
        return mask;
    }

    // The digits starting at i; false (after reporting) when there are none or too many.
    bool readNumber(int lineNr, const simple_string& text, simple_string::size_type& i, int& value)
    {
        long long n;
        // readDigits reports an oversized number as INT_MAX + 1, which this test catches before
        // the cast to int.
        if (!readDigits(text, i, n) || n > INT_MAX) {
            error(lineNr, translate("Invalid number"));
            return false;
        }
        value = static_cast<int>(n);
        return true;
    }

    // Evaluates the list from left to right, starting from no players. A number adds its players,
    // '-' before a number removes them, a lone '+' means everybody and a lone '-' nobody. "+ -3"
    // first gives 0x0FFE and then, without bit 3, 0x0FF6. Order matters: "-3 +" ends with all
    // players.
    void assignPlayers(int lineNr, const simple_string& text, bool races)
    {
        if (m_function < 0) {
            error(lineNr, translate("No function selected for assignment"));
            return;
        }
        if (m_hull < 0) {
            error(lineNr, translate("No hull selected for assignment"));
            return;
        }

        int set = 0;
        simple_string::size_type i = 0;
        while (i < text.length()) {
            const char c = text[i];
            // Looked up before i moves, because a sign belongs to a number only if the digit
            // follows directly. In "- 3" the '-' empties the set and the 3 is then added.
            const bool digitFollows = (i + 1 < text.length() && isDigit(text[i + 1]));
            if (c == '-' || c == '+') {
                ++i;
                if (!digitFollows) {
                    set = (c == '-') ? 0 : ALL_PLAYERS;
                    continue;
                }
            } else if (!isDigit(c)) {
                // Other characters, such as spaces and commas, merely separate the items.
                ++i;
                continue;
            }
            int number;
            if (!readNumber(lineNr, text, i, number)) {
                return;
            }
            const int players = playersOf(lineNr, number, races);
            if (players < 0) {
                return;
            }
            if (c == '-') {
                set &= ~players;
            } else {
                set |= players;
            }
        }
        // Reached only when the whole list was valid; an error returns earlier and leaves the
        // hull's entry untouched.
        getHull(m_hull).setHullAssignment(m_function, set, m_kind);
    }

    int m_hull;
    int m_function;
    // Passed to setHullAssignment along with the mask; hasEntry reads the kind of a stored entry
    // from bit 0 of its mask.
    bool m_kind;
};

// Tells a missing entry from one whose player set is empty, which the player bits alone do not
// show.
bool hasEntry(const GHull& hull, int function, bool kind)
{
    for (const GHull::Assignment& a : hull.getHullAssignments()) {
        if (a.function == function && ((a.mask & 1) != 0) == kind) {
            return true;
        }
    }
    return false;
}

// With inSection false, lines count only once the "hullfunc" section has begun, as "shiplist.txt"
// needs; true accepts lines from the start, for "hullfunc.txt".
void readAssignments(const Ptr<Stream>& stream, bool inSection)
{
    StandardStream in(stream);
    HullfuncParser parser;
    parser.parse(in, "hullfunc", inSection, 0);
}

}  // namespace

GHullFunction::GHullFunction(const simple_string& name, int32_t number)
    : m_name(name), m_description(), m_number(number), m_implied(-1)
{
}

const std::vector<std::unique_ptr<GHullFunction>>& getHullFunctions()
{
    return definitions();
}

const std::vector<GStandardAssignment>& getStandardAssignments()
{
    return standardAssignments();
}

void loadHullFunctionDefinitions()
{
    definitions().clear();
    standardAssignments().clear();
    // One reader serves both files, so key lines at the start of the second still belong to the
    // last definition of the first, or are still skipped.
    GHullfuncReader reader;
    reader.parseFile("hullfunc.usr");
    reader.parseFile("hullfunc.qx");
}

// At most one definition can match, because handleDefinition refuses a number already in use.
GHullFunction* findHullFunction(int number)
{
    for (const std::unique_ptr<GHullFunction>& f : definitions()) {
        if (f->getNumber() == number) {
            return f.get();
        }
    }
    return nullptr;
}

GHullFunction* findHullFunctionByName(const simple_string& name, bool allowAbbreviation)
{
    const simple_string wanted = toLower(name);
    // Full matches are searched through the whole list before any abbreviation is tried, so
    // "Alpha" finds "Alpha" even if "Alphabet" was defined earlier.
    for (const std::unique_ptr<GHullFunction>& f : definitions()) {
        if (toLower(f->getName()) == wanted) {
            return f.get();
        }
    }
    if (allowAbbreviation) {
        for (const std::unique_ptr<GHullFunction>& f : definitions()) {
            const simple_string candidate = toLower(f->getName());
            if (candidate.length() > wanted.length() && candidate.compare(0, wanted.length(), wanted) == 0) {
                return f.get();
            }
        }
    }
    return nullptr;
}

void applyStandardAssignments()
{
    const int numHulls = getNumHulls();
    for (const GStandardAssignment& a : standardAssignments()) {
        // getHull asserts on a number outside the list, so standard entries for hulls that were
        // not loaded must be filtered out here.
        if (a.hull >= 1 && a.hull <= numHulls) {
            getHull(a.hull).setHullAssignment(a.function, ALL_PLAYERS, true);
        }
    }
}

void clearHullAssignments()
{
    for (const std::unique_ptr<GHull>& hull : hull_spec) {
        hull->clearAssignments();
    }
}

// The choice depends only on whether "shiplist.txt" opens: if it does, "hullfunc.txt" is not
// consulted, even when the section is absent. With neither file, the assignments stay as they are.
void loadHullFunctionAssignments()
{
    if (Ptr<Stream> s = openFileInDirectoryOrNull(game_file_directory, "shiplist.txt", open_Read | open_Text);
        s.ptr()) {
        readAssignments(s, false);
    } else if (Ptr<Stream> t =
                   openFileInDirectoryOrNull(game_file_directory, "hullfunc.txt", open_Read | open_Text);
               t.ptr()) {
        readAssignments(t, true);
    }
}

// Spreads each entry's players to the function it implies and repeats until a pass changes
// nothing. If 1 implies 2 and 2 implies 3, a hull with function 1 for player 4 ends up with all
// three for that player. Player sets only gain members, so functions that imply each other settle
// as soon as their sets agree.
void resolveImpliedFunctions(GHull& hull)
{
    bool changed = true;
    while (changed) {
        changed = false;
        // The list may grow inside the loop, so entries are taken by index and copied.
        for (size_t i = 0; i < hull.getHullAssignments().size(); ++i) {
            const GHull::Assignment entry = hull.getHullAssignments()[i];
            // Assignment lines accept numbers without a definition; such entries imply nothing.
            const GHullFunction* def = findHullFunction(entry.function);
            if (!def) {
                continue;
            }
            const int32_t implied = def->getImpliedFunction();
            // An implied number that no assignment entry can hold is no function.
            if (implied < 0 || implied > MAX_FUNCTION_NUMBER) {
                continue;
            }
            const bool kind = (entry.mask & 1) != 0;
            // Bit 0 is the kind and is removed from the players; a mask of 0x0005 means kind 1 and
            // player 2. The cast prevents a negative int16 from spreading its sign into the upper
            // bits.
            const int players = static_cast<uint16_t>(entry.mask) & 0xFFFE;
            const int old = hull.getHullAssignment(implied, kind);
            const bool present = hasEntry(hull, implied, kind);
            // Writes only when the entry is absent or gains a player. Old 0x06 with players 0x0A
            // gives 0x0E and is written; writing unconditionally would set changed in every pass
            // and the loop would not end.
            if (!present || (old | players) != old) {
                hull.setHullAssignment(implied, old | players, kind);
                changed = true;
            }
        }
    }
}
