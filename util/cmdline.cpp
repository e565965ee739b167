// The command-line walk and the table-driven option parser.
#include "util/cmdline.h"

#include <cstring>
#include <ostream>

#include "io/exceptions.h"
#include "io/translate.h"
#include "ormund/format.h"

// Walks the argument vector once, sorting arguments into options and plain ones, and lets a table
// of rows decide what each option does. The cursor points at the next unread argument, and the
// pending pointer holds the value found for the current option. Both are shared between the walk
// and getArgument, so an option that takes a value also moves the walk past it. The table-driven
// class checks name and value before it calls a row's handler.
CommandLineParser::CommandLineParser(bool singleLetterOptions)
    : m_cursor(nullptr), m_pending(nullptr), m_singleLetterOptions(singleLetterOptions)
{
}

CommandLineParser::~CommandLineParser() {}

void CommandLineParser::start() {}

void CommandLineParser::finish() {}

void CommandLineParser::parse(const char* const* argv)
{
    m_pending = nullptr;
    m_cursor = argv;
    // Skips the program name. With a null or empty vector the loop does not run, but start and
    // finish are still called.
    if (m_cursor != nullptr && *m_cursor != nullptr) {
        ++m_cursor;
    }
    start();
    while (m_cursor != nullptr && *m_cursor != nullptr) {
        const char* arg = *m_cursor++;
        // Drops the previous option's value, so that it cannot be taken for this one's.
        m_pending = nullptr;
        // A lone "-" counts as a plain argument, and so does an empty string.
        if (arg[0] != '-' || arg[1] == 0) {
            handleNonOption(arg);
        } else if (std::strcmp(arg, "--") == 0) {
            // Everything after "--" is plain, even if it begins with a dash.
            while (*m_cursor != nullptr) {
                handleNonOption(*m_cursor++);
            }
            break;
        } else if (m_singleLetterOptions && arg[1] != '-') {
            // "-abc" becomes the options a, b and c. A value is taken from the argument after the
            // word, not from the rest of its letters.
            for (const char* p = arg + 1; *p != 0; ++p) {
                handleOption(simple_string(1, *p), false);
            }
        } else {
            const char* name = arg + (arg[1] == '-' ? 2 : 1);
            // Splits at the first '=': "--file=a=b" gives the name "file" and the value "a=b".
            // "--file=" gives an empty value, which still counts as present because the pointer is
            // not null.
            if (const char* eq = std::strchr(name, '=')) {
                m_pending = eq + 1;
                handleOption(simple_string(name, static_cast<uint32_t>(eq - name)), true);
            } else {
                handleOption(simple_string(name), false);
            }
        }
    }
    finish();
}

const char* CommandLineParser::getArgument()
{
    // Reads on only when no value is pending, so repeated calls for one option return the same
    // string. The next argument is taken even if it begins with a dash. Null means the arguments
    // have run out.
    if (m_pending == nullptr && m_cursor != nullptr && *m_cursor != nullptr) {
        m_pending = *m_cursor++;
    }
    return m_pending;
}

StandardCommandLineParser::StandardCommandLineParser(bool singleLetterOptions)
    : CommandLineParser(singleLetterOptions)
{
}

StandardCommandLineParser::~StandardCommandLineParser() {}

void StandardCommandLineParser::handleOption(const simple_string& name, bool hasValue)
{
    // An exact name gets no preference: it is ambiguous when it also begins a longer name.
    std::vector<size_t> candidates;
    // Collects every row whose name begins with the given text: with "verbose" and "version",
    // "ver" finds both and "verb" only the first. The length test keeps memcmp from reading past
    // the end of a shorter row name.
    for (size_t i = 0; i < m_options.size(); ++i) {
        const char* optionName = m_options[i].m_name;
        if (std::strlen(optionName) >= name.length() &&
            std::memcmp(optionName, name.c_str(), name.length()) == 0) {
            candidates.push_back(i);
        }
    }

    if (candidates.empty()) {
        error(formatText(translate("Unknown option `%s'"), name));
        return;
    }
    if (candidates.size() > 1) {
        simple_string message = formatText(translate("Option `%s' is ambiguous, could be `%s'"), name,
                                           m_options[candidates[0]].m_name);
        for (size_t i = 1; i < candidates.size(); ++i) {
            message += formatText(translate(", `%s'"), m_options[candidates[i]].m_name);
        }
        error(message);
        return;
    }

    // A copy, so that a handler adding rows cannot pull the row from under itself.
    Option row = m_options[candidates[0]];
    if (hasValue && row.m_takesArgument == 0) {
        error(formatText(translate("Option `%s' does not take an argument"), name));
        return;
    }
    // This call may already consume the next argument; the value stays pending, so the handler
    // gets the same one when it calls getArgument.
    if (row.m_takesArgument != 0 && getArgument() == nullptr) {
        error(formatText(translate("Option `%s' requires an argument"), name));
        return;
    }
    if (row.m_handler != nullptr) {
        row.m_handler(*this, row);
    }
}

void StandardCommandLineParser::error(const simple_string& message)
{
    // Nothing in parse catches this, so the remaining arguments are not handled and finish is not
    // called.
    throw CommandLineException(message);
}

void StandardCommandLineParser::addOptions(const Option* rows, size_t n)
{
    // The rows are copied, but the data they point to is not, so it must stay alive as long as the
    // options are in use.
    m_options.insert(m_options.end(), rows, rows + n);
}

void StandardCommandLineParser::printHelp(std::ostream& out) const
{
    for (const Option& row : m_options) {
        // A row without help text still works as an option but is not listed.
        if (row.m_help != nullptr) {
            out << translate(row.m_help) << '\n';
        }
    }
}

// A ready-made handler for switches: the row's m_data must point to a bool that is still alive
// when the option is met.
void StandardCommandLineParser::setFlag(StandardCommandLineParser& parser, const Option& option)
{
    *static_cast<bool*>(option.m_data) = true;
}

// The counterpart for options that turn something off, with the same demand on m_data.
void StandardCommandLineParser::clearFlag(StandardCommandLineParser& parser, const Option& option)
{
    *static_cast<bool*>(option.m_data) = false;
}
