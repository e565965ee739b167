// Tests of the command-line walk and the option table lookup.
#include "util/cmdline.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "io/exceptions.h"
#include "io/translate.h"

namespace {

// Records what the walk hands on: "start", "finish", "arg:X", "opt:NAME" / "opt:NAME=VALUE"
// (the value as the handler's getArgument sees it), "error:MESSAGE".
class RecordingParser : public StandardCommandLineParser {
   public:
    // With throwOnError false, error() returns to the walk after logging, which lets a test see
    // how the parser goes on after an error.
    explicit RecordingParser(bool singleLetter = false, bool throwOnError = true)
        : StandardCommandLineParser(singleLetter), m_throwOnError(throwOnError)
    {
    }

    void start() override { m_log.push_back("start"); }
    void finish() override { m_log.push_back("finish"); }
    void handleNonOption(const char* argument) override { m_log.push_back(std::string("arg:") + argument); }
    void error(const simple_string& message) override
    {
        // Logged before the base class throws, so the message stays in m_log even when the
        // exception ends the walk.
        m_log.push_back("error:" + std::string(message.c_str()));
        if (m_throwOnError) {
            StandardCommandLineParser::error(message);
        }
    }

    // Static because the table rows name it without an object. The cast holds only as long as rows
    // using it are added to a RecordingParser.
    static void record(StandardCommandLineParser& parser, const Option& option)
    {
        RecordingParser& self = static_cast<RecordingParser&>(parser);
        std::string entry = std::string("opt:") + option.m_name;
        if (option.m_takesArgument) {
            // Within one handler, repeated calls must give the same pointer. If the second call
            // moved on to the next argument, the entry would end in "(changed)".
            const char* first = parser.getArgument();
            const char* second = parser.getArgument();
            entry += std::string("=") + first;
            if (first != second) {
                entry += "(changed)";
            }
        }
        self.m_log.push_back(entry);
    }

    std::vector<std::string> m_log;
    bool m_throwOnError;
};

// The display rows keep the addresses of these flags. As globals they hold their value from one
// test to the next, so a test that reads them has to reset them first.
bool fullscreen = false;
bool hardware = false;

// The program's rows and the display rows, in table order.
const StandardCommandLineParser::Option programRows[] = {
    {"help", RecordingParser::record, nullptr, 0, " -help              Show help screen"},
    {"dir", RecordingParser::record, nullptr, 0, " -dir               Start with directory selection"},
    {"charset", RecordingParser::record, nullptr, 1, " -charset EXT[:INT] Set character set translation"},
};
// fullscreen and windowed share one flag, the first setting it and the second clearing it. These
// rows are added after programRows, and both the lists of candidates in messages and the help text
// follow that order.
const StandardCommandLineParser::Option displayRows[] = {
    {"fullscreen", StandardCommandLineParser::setFlag, &fullscreen, 0, " -fullscreen        Run fullscreen"},
    {"windowed", StandardCommandLineParser::clearFlag, &fullscreen, 0, " -windowed          Run in a window"},
    {"bpp", RecordingParser::record, nullptr, 1, " -bpp=N             Use N bits per pixel"},
    {"hw", StandardCommandLineParser::setFlag, &hardware, 0, " -hw                Use hardware display"},
    {"size", RecordingParser::record, nullptr, 1, " -size=WI[xHE]      Use specified screen size"},
};

// Builds an argument list shaped like argv, with a program name in front and a null pointer at the
// end. The list is taken by value, so the caller's copy is not changed. The parser's whole log is
// returned, including entries from earlier runs of the same parser.
std::vector<std::string> run(std::vector<const char*> args, RecordingParser& parser)
{
    args.insert(args.begin(), "velmor");
    args.push_back(nullptr);
    try {
        parser.parse(args.data());
    } catch (const CommandLineException&) {
        // This entry takes the place of "finish" in the expected logs and shows that the walk was
        // cut short.
        parser.m_log.push_back("thrown");
    }
    return parser.m_log;
}

// Makes a new parser for each call, so the logs of several calls in one test do not run together.
std::vector<std::string> run(std::vector<const char*> args)
{
    RecordingParser parser;
    parser.addOptions(programRows, 3);
    // The row count is passed by hand and must be changed together with the table.
    parser.addOptions(displayRows, 5);
    return run(args, parser);
}

using Log = std::vector<std::string>;

TEST(CommandLineParser, FindsOptionsByUniquePrefix)
{
    EXPECT_EQ(run({"-he"}), (Log{"start", "opt:help", "finish"}));
    EXPECT_EQ(run({"-help"}), (Log{"start", "opt:help", "finish"}));
    // A second dash makes no difference, and d is enough for dir because no other row starts with
    // it.
    EXPECT_EQ(run({"--d", "--dir"}), (Log{"start", "opt:dir", "opt:dir", "finish"}));
    EXPECT_EQ(run({"-c", "cp437"}), (Log{"start", "opt:charset=cp437", "finish"}));
    EXPECT_EQ(run({"-b=16", "-bpp", "8"}), (Log{"start", "opt:bpp=16", "opt:bpp=8", "finish"}));
    // Inline and separate values reach the handler alike; only the first '=' splits.
    EXPECT_EQ(run({"-size=800x600", "-size", "800x600", "-s=a=b"}),
              (Log{"start", "opt:size=800x600", "opt:size=800x600", "opt:size=a=b", "finish"}));
    // An empty inline value is still a value.
    EXPECT_EQ(run({"-charset="}), (Log{"start", "opt:charset=", "finish"}));
}

TEST(CommandLineParser, ReportsLookupErrorsWithTheTypedText)
{
    struct Case {
        std::vector<const char*> args;
        const char* message;
    };
    // The messages quote the name as typed, without dashes or value: -full=1 reports full although
    // the row is fullscreen. The name in -=x is empty and so a prefix of all eight rows, which are
    // listed in table order.
    const Case cases[] = {
        {{"-h"}, "Option `h' is ambiguous, could be `help', `hw'"},
        {{"--h"}, "Option `h' is ambiguous, could be `help', `hw'"},
        {{"-x"}, "Unknown option `x'"},
        {{"-HELP"}, "Unknown option `HELP'"},
        {{"-helpme"}, "Unknown option `helpme'"},
        {{"-fullscreen=1"}, "Option `fullscreen' does not take an argument"},
        {{"-full=1"}, "Option `full' does not take an argument"},
        {{"-charset"}, "Option `charset' requires an argument"},
        {{"-=x"},
         "Option `' is ambiguous, could be `help', `dir', `charset', `fullscreen', `windowed', "
         "`bpp', `hw', `size'"},
    };
    for (const Case& c : cases) {
        Log log = run(c.args);
        // Exactly "start", the error and "thrown": no handler ran and the walk did not finish.
        ASSERT_EQ(log.size(), 3u) << c.message;
        EXPECT_EQ(log[1], std::string("error:") + c.message);
        EXPECT_EQ(log[2], "thrown");
    }
}

TEST(CommandLineParser, ExactNameIsNotPreferredOverALongerOne)
{
    // Each row that begins with the typed text is a candidate, even beside an exact match. Typing
    // dir fits all three rows and fails, while dire leaves only directory.
    const StandardCommandLineParser::Option rows[] = {
        {"dir", RecordingParser::record, nullptr, 0, nullptr},
        {"directory", RecordingParser::record, nullptr, 0, nullptr},
        {"dirty", RecordingParser::record, nullptr, 0, nullptr},
    };
    RecordingParser parser;
    parser.addOptions(rows, 3);
    EXPECT_EQ(
        run({"-dir"}, parser),
        (Log{"start", "error:Option `dir' is ambiguous, could be `dir', `directory', `dirty'", "thrown"}));
    // A second parser is needed because the log of the first one already holds its failed run.
    RecordingParser parser2;
    parser2.addOptions(rows, 3);
    EXPECT_EQ(run({"-dire"}, parser2), (Log{"start", "opt:directory", "finish"}));
}

TEST(CommandLineParser, DefaultErrorThrowsCommandLineException)
{
    RecordingParser parser;
    parser.addOptions(programRows, 3);
    // parse() is called directly here, since run() would swallow the exception whose type and text
    // are checked.
    const char* argv[] = {"velmor", "-x", "file", nullptr};
    try {
        parser.parse(argv);
        FAIL() << "no exception";
    } catch (const UserException& e) {
        // Catching it as UserException also pins down that callers handling that broader type see
        // command-line errors.
        EXPECT_STREQ(e.what(), "Unknown option `x'");
    }
    // The walk ended at the error.
    EXPECT_EQ(parser.m_log, (Log{"start", "error:Unknown option `x'"}));
}

TEST(CommandLineParser, AnErrorThatReturnsSkipsTheHandlerAndTheWalkGoesOn)
{
    // The second false keeps error() from throwing. Both bad options are then skipped without
    // reaching a handler, and the later -dir and a are still handled.
    RecordingParser parser(false, false);
    parser.addOptions(programRows, 3);
    EXPECT_EQ(run({"-x", "-dir=1", "-dir", "a"}, parser),
              (Log{"start", "error:Unknown option `x'", "error:Option `dir' does not take an argument",
                   "opt:dir", "arg:a", "finish"}));
}

TEST(CommandLineParser, ValueTakenFromTheNextArgumentIsUsedUp)
{
    // cp437 must not turn up again as a plain argument, while vcr1.dat after it must.
    EXPECT_EQ(run({"-charset", "cp437", "vcr1.dat"}),
              (Log{"start", "opt:charset=cp437", "arg:vcr1.dat", "finish"}));
    // Whatever follows is the value, even when it looks like an option.
    EXPECT_EQ(run({"-charset", "-dir"}), (Log{"start", "opt:charset=-dir", "finish"}));
}

TEST(CommandLineParser, PlainArgumentsAndTheEndOfOptions)
{
    EXPECT_EQ(run({"vcr1.dat", "-", "3"}), (Log{"start", "arg:vcr1.dat", "arg:-", "arg:3", "finish"}));
    // The first -- ends the options and is not handed on. After it, -dir and the second -- are
    // plain arguments.
    EXPECT_EQ(run({"-dir", "--", "-dir", "--", "x"}),
              (Log{"start", "opt:dir", "arg:-dir", "arg:--", "arg:x", "finish"}));
    EXPECT_EQ(run({}), (Log{"start", "finish"}));
}

TEST(CommandLineParser, SingleLetterModeSplitsLetters)
{
    const StandardCommandLineParser::Option rows[] = {
        {"a", RecordingParser::record, nullptr, 0, nullptr},
        {"b", RecordingParser::record, nullptr, 0, nullptr},
        {"=", RecordingParser::record, nullptr, 0, nullptr},
        {"c", RecordingParser::record, nullptr, 0, nullptr},
        {"long", RecordingParser::record, nullptr, 1, nullptr},
    };
    // In this mode each character after a single dash is an option of its own, so = separates
    // nothing and -ab=c runs four handlers: a, b, = and c. Two dashes still introduce a whole name
    // with an inline value.
    RecordingParser parser(true);
    parser.addOptions(rows, 5);
    EXPECT_EQ(run({"-ab=c", "--long=v", "-"}, parser),
              (Log{"start", "opt:a", "opt:b", "opt:=", "opt:c", "opt:long=v", "arg:-", "finish"}));
}

TEST(CommandLineParser, GetArgumentOutsideAnOption)
{
    RecordingParser parser;
    // Before a walk there is no current option, and asking for its value gives null.
    EXPECT_EQ(parser.getArgument(), nullptr);
    // The list lacks even a program name, so the walk must not step over the null pointer at its
    // start.
    const char* argv[] = {nullptr};
    parser.parse(argv);
    EXPECT_EQ(parser.m_log, (Log{"start", "finish"}));
}

TEST(CommandLineParser, SwitchHandlersSetAndClearTheirFlag)
{
    fullscreen = false;
    hardware = false;
    run({"-fullscreen", "-hw"});
    EXPECT_TRUE(fullscreen);
    EXPECT_TRUE(hardware);
    // Options act in the order given, so the later switch wins: fullscreen goes to true and back
    // to false. The next run has them the other way round.
    run({"-fu", "-windowed"});
    EXPECT_FALSE(fullscreen);
    run({"-w", "-f"});
    EXPECT_TRUE(fullscreen);
}

TEST(CommandLineParser, HelpListsDocumentedRowsInTableOrder)
{
    RecordingParser parser;
    parser.addOptions(programRows, 3);
    // A row with null as its help text gives no line in the help, not even an empty one, though it
    // sits between the two documented tables.
    const StandardCommandLineParser::Option hidden[] = {
        {"secret", RecordingParser::record, nullptr, 0, nullptr}};
    parser.addOptions(hidden, 1);
    parser.addOptions(displayRows, 5);
    std::ostringstream out;
    parser.printHelp(out);
    EXPECT_EQ(out.str(),
              " -help              Show help screen\n"
              " -dir               Start with directory selection\n"
              " -charset EXT[:INT] Set character set translation\n"
              " -fullscreen        Run fullscreen\n"
              " -windowed          Run in a window\n"
              " -bpp=N             Use N bits per pixel\n"
              " -hw                Use hardware display\n"
              " -size=WI[xHE]      Use specified screen size\n");
}

// Looks up whole messages by their content, since the keys are std::string, and hands back unknown
// text unchanged. Messages missing from the table therefore stay in English.
class TableTranslator : public Translator {
   public:
    const char* translate(const char* text) override
    {
        auto it = m_table.find(text);
        return it == m_table.end() ? text : it->second;
    }
    std::map<std::string, const char*> m_table;
};

TEST(CommandLineParser, MessagesAndHelpAreTranslatedBeforeFormatting)
{
    TableTranslator german;
    // The keys still contain %s, so a lookup after formatting would find nothing. The ambiguity
    // message is put together from two formats, one with the first candidate and one for each
    // further candidate, which is how "oder" gets between help and hw.
    german.m_table["Unknown option `%s'"] = "Unbekannte Option `%s'";
    german.m_table["Option `%s' is ambiguous, could be `%s'"] = "Option `%s' ist mehrdeutig: `%s'";
    german.m_table[", `%s'"] = " oder `%s'";
    german.m_table[" -dir               Start with directory selection"] = " -dir   Verzeichnis w\xE4hlen";
    Translator* previous = setTranslator(&german);

    EXPECT_EQ(run({"-x"})[1], "error:Unbekannte Option `x'");
    EXPECT_EQ(run({"-h"})[1], "error:Option `h' ist mehrdeutig: `help' oder `hw'");
    RecordingParser parser;
    // Only help and dir are added, one without and one with a translation, so the output shows
    // both cases.
    parser.addOptions(programRows, 2);
    std::ostringstream out;
    parser.printHelp(out);
    EXPECT_EQ(out.str(), " -help              Show help screen\n -dir   Verzeichnis w\xE4hlen\n");

    // german is a local object, so the former translator has to be back in place before the test
    // returns. A failed EXPECT does not leave the test early and so does not skip this line.
    setTranslator(previous);
}

}  // namespace
