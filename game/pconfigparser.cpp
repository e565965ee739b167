// The reader of the text host configuration: assignment lines into the option table.
#include "game/pconfigparser.h"

#include <stdexcept>

#include "game/hostconfig.h"
#include "io/translate.h"
#include "ormund/format.h"
#include "util/console.h"

PConfigParser::PConfigParser(const simple_string& fileName) : m_fileName(fileName), m_assigned() {}

void PConfigParser::assignment(int lineNr, const simple_string& name, const simple_string& value,
                               const simple_string& line)
{
    const int option = findOption(name);
    if (option < 0) {
        error(lineNr, formatText(translate("unknown parameter `%s'"), name));
        return;
    }
    // A line that names the option counts as assigned even when its value is bad: the values
    // stored before the bad one are kept.
    m_assigned[option] = true;
    try {
        assignOption(option, value);
    } catch (std::domain_error& e) {
        error(lineNr, simple_string(e.what()));
    }
}

void PConfigParser::error(int lineNr, const simple_string& message)
{
    console().write(Console::Warning,
                    formatText(translate("%s:%d: %s -- line has been ignored"), m_fileName, lineNr, message));
}

bool PConfigParser::isAssigned(int option) const
{
    return option >= 0 && option < NUM_CONFIG_OPTIONS && m_assigned[option];
}
