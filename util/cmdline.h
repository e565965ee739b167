// The command-line walk and the table-driven option parser that several modules add rows to.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <vector>

#include "ormund/sstring.h"

// Walks an argument vector and hands each argument on as an option or a plain argument.
class CommandLineParser {
   public:
    // With single-letter options, -abc is the three options a, b and c; without, it is the
    // option abc, the same as --abc.
    explicit CommandLineParser(bool singleLetterOptions = false);
    virtual ~CommandLineParser();

    // Called before the first argument.
    virtual void start();
    // Called after the last argument.
    virtual void finish();
    virtual void handleNonOption(const char* argument) = 0;
    // An option's name without its dashes; hasValue when a value was given inline ("-name=value").
    virtual void handleOption(const simple_string& name, bool hasValue) = 0;

    // Walks the null-terminated vector; its first element, the program's name, is skipped.
    void parse(const char* const* argv);

    // The current option's value: the inline value if there is one, else the next argument
    // (which is then used up). Asking again gives the same text; null when there is none.
    const char* getArgument();

   private:
    const char* const* m_cursor;
    const char* m_pending;
    bool m_singleLetterOptions;
};

// A parser whose options are rows of a table, found by unique, case-sensitive prefix.
class StandardCommandLineParser : public CommandLineParser {
   public:
    struct Option;
    using Handler = void (*)(StandardCommandLineParser& parser, const Option& option);

    // One option row.
    struct Option {
        const char* m_name;   // full name, without dashes
        Handler m_handler;    // called when the option is recognised
        void* m_data;         // what the handler works on, e.g. its flag
        int m_takesArgument;  // 1 when the option needs a value
        const char* m_help;   // one line of help; null for an undocumented option
    };

    explicit StandardCommandLineParser(bool singleLetterOptions = false);
    ~StandardCommandLineParser() override;

    // Finds the row and calls its handler; unknown and ambiguous names, a value for an option
    // that takes none and a missing value go to error.
    void handleOption(const simple_string& name, bool hasValue) override;

    // Reports a command-line error; the default throws CommandLineException with the message.
    virtual void error(const simple_string& message);

    // Appends n rows.
    void addOptions(const Option* rows, size_t n);

    // Writes the translated help line of every documented row, in table order, each with a line end.
    void printHelp(std::ostream& out) const;

    // Common handlers for switch options: set or clear the bool that m_data points to.
    static void setFlag(StandardCommandLineParser& parser, const Option& option);
    static void clearFlag(StandardCommandLineParser& parser, const Option& option);

   private:
    std::vector<Option> m_options;
};
