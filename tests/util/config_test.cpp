// Tests of the assignment-line parser and the user settings file.
#include "util/config.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "io/exceptions.h"
#include "tests/support/tempdir.h"
#include "util/console.h"

namespace {

// Checks how assignment lines are taken apart, how settings are held and converted in memory, and
// how a settings file is rewritten while the user's other lines stay in place. The parser tests
// feed text to a recording subclass and compare the calls it receives. Most ConfigFile tests put a
// file into a scratch directory, load it, change keys, save, and compare the file's exact text.
// Warnings and errors are picked up from the global console through a signal. The last test works
// on the global userConfig and redirects the environment variables that decide its file name
// first.
std::string str(const simple_string& s)
{
    return std::string(s.c_str(), s.length());
}

// Binary mode leaves line ends as they are, so comparisons are byte for byte. A file that cannot
// be opened reads as an empty string.
std::string readFile(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The marker keeps a missing key apart from a key whose value is empty.
std::string value(const ConfigFile& cf, const char* key)
{
    simple_string v;
    return cf.get(key, v) ? str(v) : std::string("<absent>");
}

// The console lines written while the object lives, oldest first.
class ConsoleCapture {
   public:
    ConsoleCapture() : m_conn(console().sig_message.add(this, &ConsoleCapture::onMessage)) {}
    void onMessage(const Console& c, int)
    {
        // Index 0 is the newest message, so reading it on every signal collects the lines oldest
        // first. The level goes in front of the text: the tests expect 2 for ignored syntax errors
        // and 3 for failed saves.
        const Console::Message& m = c.getMessage(0);
        lines.push_back(std::to_string(m.level) + ":" + str(m.text));
    }
    std::vector<std::string> lines;

   private:
    // Declared after lines, so it is created later and destroyed earlier: the vector exists for as
    // long as the connection does.
    SignalConnection m_conn;
};

// Records what the parser hands out.
class RecordingParser : public ConfigParser {
   public:
    // Each entry holds the kind of call, the line number, the parts and the raw line, so one
    // comparison covers the order of the calls as well as their arguments.
    void assignment(int lineNr, const simple_string& name, const simple_string& value,
                    const simple_string& line) override
    {
        calls.push_back("A" + std::to_string(lineNr) + "[" + str(name) + "][" + str(value) + "][" +
                        str(line) + "]");
    }
    void ignoredLine(int lineNr, const simple_string& line) override
    {
        calls.push_back("I" + std::to_string(lineNr) + "[" + str(line) + "]");
    }
    std::vector<std::string> calls;
};

// inSection tells whether the lines before the first % line belong to the wanted section. The
// offset is added to the line numbers, so with 20 the first line is reported as 21.
std::vector<std::string> parse(const std::string& text, const char* section, bool inSection, int offset = 0)
{
    RecordingParser p;
    std::istringstream in(text);
    p.parse(in, section, inSection, offset);
    return p.calls;
}

// Points the settings folder at a scratch directory for one test.
class SettingsFolder {
   public:
    // The old values are read in the initializer list, before the body overwrites the variables.
    SettingsFolder() : m_oldXdg(getEnv("XDG_CONFIG_HOME")), m_oldHome(getEnv("HOME"))
    {
        setenv("XDG_CONFIG_HOME", m_dir.file("config").c_str(), 1);
        setenv("HOME", m_dir.file("home").c_str(), 1);
    }
    // The members are destroyed after this body, so the environment is back to normal before the
    // scratch directory object goes.
    ~SettingsFolder()
    {
        restore("XDG_CONFIG_HOME", m_oldXdg);
        restore("HOME", m_oldHome);
    }
    const testsupport::TempDir& dir() const { return m_dir; }

   private:
    // The bool keeps an unset variable apart from one set to empty text, so that restore can unset
    // the first and set the second. The text is copied because a later setenv may invalidate the
    // pointer from getenv.
    static std::pair<bool, std::string> getEnv(const char* name)
    {
        const char* v = std::getenv(name);
        return {v != nullptr, v ? v : ""};
    }
    static void restore(const char* name, const std::pair<bool, std::string>& old)
    {
        if (old.first) {
            setenv(name, old.second.c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    testsupport::TempDir m_dir;
    std::pair<bool, std::string> m_oldXdg, m_oldHome;
};

}  // namespace

/*
 *  Line grammar
 */

TEST(ConfigParser, LineGrammar)
{
    // Only the first = splits, and the value loses the blanks at its ends but keeps the inner
    // ones, giving "a = b  c". The comment is cut from the value but stays in the raw line. "%
    // OTHER" leaves the unnamed section, so x = 1 is ignored until the bare % returns to it.
    EXPECT_EQ(parse("  Sound.Enabled = no  # off\n"
                    "\n"
                    "# comment\n"
                    "name=a = b  c \n"
                    "%  OTHER \n"
                    "x = 1\n"
                    "%\n"
                    "y =\n",
                    "", true),
              (std::vector<std::string>{
                  "A1[Sound.Enabled][no][  Sound.Enabled = no  # off]",
                  "I2[]",
                  "I3[# comment]",
                  "A4[name][a = b  c][name=a = b  c ]",
                  "I5[%  OTHER ]",
                  "I6[x = 1]",
                  "I7[%]",
                  "A8[y][][y =]",
              }));
}

TEST(ConfigParser, SectionsIgnoreCaseAndCanStartOutside)
{
    // The section is left at hullfunc and entered again at DRAVO. The blank after % is optional
    // and the case of the name does not matter.
    const std::string text = "a = 1\n%Dravo\nb = 2\n% hullfunc\nc = 3\n% DRAVO\nd = 4\n";
    EXPECT_EQ(parse(text, "dravo", false),
              (std::vector<std::string>{"I1[a = 1]", "I2[%Dravo]", "A3[b][2][b = 2]", "I4[% hullfunc]",
                                        "I5[c = 3]", "I6[% DRAVO]", "A7[d][4][d = 4]"}));
    // Started inside the section, the same text has its first line accepted before any % line is
    // seen.
    EXPECT_EQ(parse(text, "dravo", true).front(), "A1[a][1][a = 1]");
}

TEST(ConfigParser, CarriageReturnsAndLastLine)
{
    // Files written on other systems: the CR goes, also from the line handed out.
    EXPECT_EQ(parse("a = 1\r\n# c\r\nb = 2", "", true, 20),
              (std::vector<std::string>{"A21[a][1][a = 1]", "I22[# c]", "A23[b][2][b = 2]"}));
}

TEST(ConfigParser, DefaultErrorThrowsWithLineNumber)
{
    // An empty name is as much an error as a missing equals sign. The bad line is the second one
    // and the offset is 4, hence the 6 in the message.
    for (const char* bad : {"junk\n", "= 5\n", "  =\n"}) {
        RecordingParser p;
        std::istringstream in(std::string("ok = 1\n") + bad);
        try {
            p.parse(in, "", true, 4);
            ADD_FAILURE() << "no error for " << bad;
        } catch (FileFormatException& e) {
            EXPECT_STREQ(e.what(), "6: Syntax error") << bad;
        }
    }
}

TEST(ConfigParser, StripConfigComment)
{
    // The text is cut at the first #, and then blanks and tabs are removed from both ends.
    EXPECT_EQ(str(stripConfigComment("  a = b # c # d")), "a = b");
    EXPECT_EQ(str(stripConfigComment("\t x \t")), "x");
    EXPECT_EQ(str(stripConfigComment("#")), "");
}

/*
 *  Settings in memory
 */

TEST(ConfigFile, KeysIgnoreCaseAndSetMarksOnlyChanges)
{
    testsupport::TempDir dir;
    const std::string file = dir.file("zvn2.ini");
    ConfigFile cf;
    EXPECT_EQ(value(cf, "missing"), "<absent>");
    // Numbers and booleans are stored as text, true as "yes", and can be read back as strings
    // under any spelling of the key.
    cf.set("Sound.Frequency", 22050);
    cf.set("sound.stereo", true);
    cf.set("x", "text value");
    EXPECT_EQ(value(cf, "SOUND.FREQUENCY"), "22050");
    EXPECT_EQ(value(cf, "Sound.Stereo"), "yes");
    EXPECT_EQ(value(cf, "X"), "text value");
    ASSERT_TRUE(cf.save(file.c_str()));
    // Keys are written in upper case whatever case they were set with.
    EXPECT_EQ(readFile(file), "SOUND.FREQUENCY = 22050\nSOUND.STEREO = yes\nX = text value\n");

    // Setting a value the key already holds changes nothing; the file is left as it stands.
    dir.writeText("zvn2.ini", "sound.stereo = yes\n");
    // The file was replaced after the save, without cf loading it. If this call marked the key as
    // changed, the next save would add an upper-case line after the lower-case one.
    cf.set("SOUND.STEREO", true);
    ASSERT_TRUE(cf.save(file.c_str()));
    EXPECT_EQ(readFile(file), "sound.stereo = yes\n");
}

TEST(ConfigFile, TypedReadsStoreTheDefaultBack)
{
    struct Case {
        const char* text;
        bool result;
        bool value;
    };
    // Shortened words such as "tru" count in either case, but "yess" is longer than its word and
    // fails. Empty text is refused although it could be taken as the start of any word. Of the
    // numbers, 1 and 0 are accepted and 2 and -1 are not.
    const Case cases[] = {
        {"y", true, true},     {"YE", true, true},   {"yes", true, true},    {"t", true, true},
        {"TRUE", true, true},  {"tru", true, true},  {"n", true, false},     {"No", true, false},
        {"f", true, false},    {"fal", true, false}, {"FALSE", true, false}, {"0", true, false},
        {"1", true, true},     {" 1", true, true},   {"maybe", false, true}, {"2", false, true},
        {"yess", false, true}, {"", false, true},    {"-1", false, true},
    };
    for (const Case& c : cases) {
        ConfigFile cf;
        cf.set("K", c.text);
        bool v = true;  // the caller's default
        EXPECT_EQ(cf.getBool("k", v), c.result) << "'" << c.text << "'";
        EXPECT_EQ(v, c.value) << "'" << c.text << "'";
        // A failed read replaces the stored text with the default, so "maybe" becomes "yes". A
        // successful one leaves the text as it was: "YE" is not rewritten.
        EXPECT_EQ(value(cf, "K"), c.result ? std::string(c.text) : std::string("yes"))
            << "'" << c.text << "'";
    }

    ConfigFile cf;
    bool b = false;
    // For a key that is not there the read returns false and leaves the caller's variable alone,
    // yet the key exists afterwards with that default.
    EXPECT_FALSE(cf.getBool("sound.enabled", b));
    EXPECT_FALSE(b);
    EXPECT_EQ(value(cf, "SOUND.ENABLED"), "no");

    int n = 1;
    EXPECT_FALSE(cf.getInt("vcr.instantresult", n));
    EXPECT_EQ(n, 1);
    EXPECT_EQ(value(cf, "VCR.INSTANTRESULT"), "1");

    cf.set("sound.frequency", "fast");
    n = 44100;
    EXPECT_FALSE(cf.getInt("sound.frequency", n));
    EXPECT_EQ(n, 44100);
    EXPECT_EQ(value(cf, "SOUND.FREQUENCY"), "44100");

    // Blanks around the number and a minus sign are accepted.
    cf.set("sound.frequency", "  -11025 ");
    EXPECT_TRUE(cf.getInt("sound.frequency", n));
    EXPECT_EQ(n, -11025);
    // Too large for a 32-bit int. The read fails instead of cutting the number down, so n keeps
    // -11025 from the read before.
    cf.set("sound.frequency", "99999999999");
    EXPECT_FALSE(cf.getInt("sound.frequency", n));
    EXPECT_EQ(n, -11025);
}

TEST(ConfigFile, DefaultsStoredByTypedReadsReachTheFile)
{
    testsupport::TempDir dir;
    dir.writeText("zvn2.ini", "# my settings\nSOUND.ENABLED = maybe\n\n# end\n");
    const std::string file = dir.file("zvn2.ini");
    ConfigFile cf;
    ASSERT_TRUE(cf.load(file.c_str()));
    int n = 1;
    bool b = true;
    // No set() is called in this test: the two failed reads alone make the changes that save() has
    // to write.
    EXPECT_FALSE(cf.getInt("vcr.instantresult", n));
    EXPECT_FALSE(cf.getBool("sound.enabled", b));
    ASSERT_TRUE(cf.save(file.c_str()));
    // The key with the unusable value is corrected on its own line. The missing key goes after the
    // last assignment, not to the end of the file.
    EXPECT_EQ(readFile(file), "# my settings\nSOUND.ENABLED = yes\nVCR.INSTANTRESULT = 1\n\n# end\n");
}

/*
 *  Rewriting the file
 */

TEST(ConfigFile, RoundTripKeepsUnknownLinesCommentsAndSections)
{
    testsupport::TempDir dir;
    const std::string original =
        "# velmor settings\n"
        "SOUND.STEREO = yes\n"
        "sound.enabled = yes   # lower case\n"
        "  UNKNOWN.KEY=  some  text\n"
        "\n"
        "# trailing comment\n"
        "% other\n"
        "SOUND.STEREO = yes\n";
    dir.writeText("zvn2.ini", original);
    const std::string file = dir.file("zvn2.ini");

    ConfigFile cf;
    ASSERT_TRUE(cf.load(file.c_str()));
    // The blanks before the key and after the equals sign are not part of either, but the double
    // blank inside the value is kept.
    EXPECT_EQ(value(cf, "UNKNOWN.KEY"), "some  text");
    EXPECT_EQ(value(cf, "SOUND.ENABLED"), "yes");

    // Unchanged settings: the file comes back byte for byte, also on a second save.
    ASSERT_TRUE(cf.save(file.c_str()));
    EXPECT_EQ(readFile(file), original);
    ASSERT_TRUE(cf.save(file.c_str()));
    EXPECT_EQ(readFile(file), original);

    // An upper-case line is updated in place; a lower-case one stays and the key is added after
    // the last assignment, before the blank line, the comments and the other section.
    cf.set("sound.stereo", false);
    cf.set("Sound.Enabled", false);
    cf.set("a.new.key", 7);
    ASSERT_TRUE(cf.save(file.c_str()));
    // A.NEW.KEY was set after Sound.Enabled but is written before it: the added keys come out in
    // alphabetical order, not in the order of the calls.
    const std::string expected =
        "# velmor settings\n"
        "SOUND.STEREO = no\n"
        "sound.enabled = yes   # lower case\n"
        "  UNKNOWN.KEY=  some  text\n"
        "A.NEW.KEY = 7\n"
        "SOUND.ENABLED = no\n"
        "\n"
        "# trailing comment\n"
        "% other\n"
        "SOUND.STEREO = yes\n";
    EXPECT_EQ(readFile(file), expected);

    // The later line wins at the next load, and nothing is marked changed any more.
    ConfigFile again;
    ASSERT_TRUE(again.load(file.c_str()));
    EXPECT_EQ(value(again, "SOUND.ENABLED"), "no");
    // The last line still says yes, but it stands below "% other" and so has no effect on the
    // unnamed section.
    EXPECT_EQ(value(again, "SOUND.STEREO"), "no");
    ASSERT_TRUE(cf.save(file.c_str()));
    EXPECT_EQ(readFile(file), expected);
}

TEST(ConfigFile, EveryUpperCaseLineOfAChangedKeyIsUpdated)
{
    testsupport::TempDir dir;
    dir.writeText("zvn2.ini", "SOUND.STEREO = yes\nOTHER = 1\nSOUND.STEREO = yes\nsound.stereo = yes\n");
    const std::string file = dir.file("zvn2.ini");
    ConfigFile cf;
    ASSERT_TRUE(cf.load(file.c_str()));
    cf.set("SOUND.STEREO", false);
    ASSERT_TRUE(cf.save(file.c_str()));
    // The lower-case last line would still undo the change, so the key is added after it.
    EXPECT_EQ(readFile(file),
              "SOUND.STEREO = no\nOTHER = 1\nSOUND.STEREO = no\nsound.stereo = yes\nSOUND.STEREO = no\n");

    ConfigFile again;
    ASSERT_TRUE(again.load(file.c_str()));
    EXPECT_EQ(value(again, "SOUND.STEREO"), "no");
}

TEST(ConfigFile, SyntaxErrorsAreWarningsAndLeaveTheFile)
{
    testsupport::TempDir dir;
    dir.writeText("zvn2.ini", "A = 1\n= 5\nno equals sign\nB = 2\n");
    const std::string file = dir.file("zvn2.ini");
    ConfigFile cf;
    {
        // The capture covers only the load. Each bad line gives one warning with file name and
        // line number, and the load still succeeds with the good lines around them.
        ConsoleCapture cap;
        ASSERT_TRUE(cf.load(file.c_str()));
        EXPECT_EQ(cap.lines,
                  (std::vector<std::string>{"2:" + file + ":2: Syntax error -- line has been ignored",
                                            "2:" + file + ":3: Syntax error -- line has been ignored"}));
    }
    EXPECT_EQ(value(cf, "A"), "1");
    EXPECT_EQ(value(cf, "B"), "2");
    ASSERT_TRUE(cf.save(file.c_str()));
    // The save writes the file anew although no setting changed, and the two ignored lines are no
    // longer in it.
    EXPECT_EQ(readFile(file), "A = 1\nB = 2\n");
}

TEST(ConfigFile, OtherSectionsAreIgnoredAndCopied)
{
    testsupport::TempDir dir;
    const std::string text = "% other\nSOUND.STEREO = yes\nX = 1\n";
    dir.writeText("zvn2.ini", text);
    const std::string file = dir.file("zvn2.ini");
    ConfigFile cf;
    ASSERT_TRUE(cf.load(file.c_str()));
    EXPECT_EQ(value(cf, "SOUND.STEREO"), "<absent>");
    cf.set("SOUND.STEREO", false);
    ASSERT_TRUE(cf.save(file.c_str()));
    // The unnamed section has no assignment to add the key after. It has to go above the first %
    // line, since anywhere below it would belong to the other section.
    EXPECT_EQ(readFile(file), "SOUND.STEREO = no\n" + text);
}

TEST(ConfigFile, SavingANamedSectionFromOutside)
{
    testsupport::TempDir dir;
    dir.writeText("x.cfg", "a = 1\n");
    const std::string file = dir.file("x.cfg");
    ConfigFile cf;
    cf.set("key", 5);
    // With false, the lines before the first % line are outside "mine", so the section line has to
    // be written before the key.
    ASSERT_TRUE(cf.save(file.c_str(), "mine", false));
    // The line of the unnamed section stays outside the new section.
    EXPECT_EQ(readFile(file), "a = 1\n% mine\nKEY = 5\n");
    ConfigFile again;
    ASSERT_TRUE(again.load(file.c_str(), "MINE", false));
    EXPECT_EQ(value(again, "key"), "5");
    EXPECT_EQ(value(again, "a"), "<absent>");
    // Nothing new: no further section line.
    ASSERT_TRUE(cf.save(file.c_str(), "mine", false));
    ASSERT_TRUE(cf.save(file.c_str(), "other", false));
    EXPECT_EQ(readFile(file), "a = 1\n% mine\nKEY = 5\n");
    // A changed key of the section is updated where it stands.
    cf.set("key", 6);
    ASSERT_TRUE(cf.save(file.c_str(), "mine", false));
    EXPECT_EQ(readFile(file), "a = 1\n% mine\nKEY = 6\n");
}

TEST(ConfigFile, MissingFile)
{
    testsupport::TempDir dir;
    ConfigFile cf;
    // A missing file makes load return false without an exception, and the object stays usable:
    // the save below creates the file.
    EXPECT_FALSE(cf.load(dir.file("none.ini").c_str()));
    cf.set("k", 1);
    ASSERT_TRUE(cf.save(dir.file("none.ini").c_str()));
    EXPECT_EQ(readFile(dir.file("none.ini")), "K = 1\n");
}

/*
 *  Failures while writing
 */

TEST(ConfigFile, FailedWriteIsReportedAndKeepsTheOldFile)
{
    testsupport::TempDir dir;
    const std::string old = "# old settings\nSOUND.STEREO = yes\n";
    dir.writeText("zvn2.ini", old);
    const std::string file = dir.file("zvn2.ini");
    ConfigFile cf;
    ASSERT_TRUE(cf.load(file.c_str()));
    cf.set("SOUND.STEREO", false);
    // The long value takes the new contents past the limit of 64 bytes set below, so the write
    // cannot complete.
    cf.set("LONG.VALUE", std::string(200, 'x').c_str());

    // A file size limit stands in for a full disk: the write stops part-way.
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    // Only the soft limit is lowered, because a process without privileges may raise it again up
    // to the hard limit but could not raise the hard limit itself.
    small.rlim_cur = 64;
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write call returns an error that save() can report.
    void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool ok;
    std::vector<std::string> lines;
    {
        ConsoleCapture cap;
        ok = cf.save(file.c_str());
        lines = cap.lines;
    }
    // The limit and the signal handler are restored before the first check on the result. A
    // failing ASSERT returns from the test at once and would otherwise leave the limit on for the
    // tests that follow. This is also why the messages were copied out of the capture.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    ASSERT_EQ(lines.size(), 1u);
    // Searching from position 0 only tests for a prefix. The reason after the colon is not
    // compared.
    EXPECT_EQ(lines[0].rfind("3:Unable to write `" + file + "': ", 0), 0u) << lines[0];
    // The old text must be complete after the failure, so the new contents must not be written
    // straight over the only copy.
    EXPECT_EQ(readFile(file), old);
    // No temporary file is left behind.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()),
        1);

    // The changes are still pending and reach the file at the next save.
    ASSERT_TRUE(cf.save(file.c_str()));
    EXPECT_EQ(readFile(file),
              "# old settings\nSOUND.STEREO = no\nLONG.VALUE = " + std::string(200, 'x') + "\n");
}

TEST(ConfigFile, UnwritableFolderIsReported)
{
    testsupport::TempDir dir;
    // A plain file stands where the path needs a folder, so nothing can be created below it, not
    // even by root.
    dir.writeText("plainfile", "");
    const std::string file = dir.file("plainfile") + "/zvn2.ini";
    ConfigFile cf;
    cf.set("k", 1);
    ConsoleCapture cap;
    EXPECT_FALSE(cf.save(file.c_str()));
    EXPECT_EQ(cap.lines, (std::vector<std::string>{"3:Unable to create `" + file + "'."}));
}

TEST(ConfigFile, ReadOnlyFileIsLeftAlone)
{
    if (geteuid() == 0) {
        GTEST_SKIP() << "file permissions do not bind root";
    }
    testsupport::TempDir dir;
    dir.writeText("zvn2.ini", "K = 0\n");
    const std::string file = dir.file("zvn2.ini");
    // Only the file is write-protected, not its folder, where a new file could still be made and
    // moved over the old one. The save must respect the file's own permission and refuse.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    ConfigFile cf;
    cf.set("k", 1);
    ConsoleCapture cap;
    EXPECT_FALSE(cf.save(file.c_str()));
    EXPECT_EQ(cap.lines, (std::vector<std::string>{"3:Unable to create `" + file + "'."}));
    EXPECT_EQ(readFile(file), "K = 0\n");
}

/*
 *  The user settings file
 */

TEST(UserConfig, LivesInTheSettingsFolderWhichSaveCreates)
{
    SettingsFolder folder;
    const std::string expected = folder.dir().file("config") + "/velmor/zvn2.ini";
    EXPECT_EQ(str(getUserConfigFileName()), expected);
    // The scratch folder is still empty, so there is nothing to load. The folder named in the path
    // does not exist either and has to be made by the save below.
    EXPECT_FALSE(loadUserConfig());

    userConfig.set("test.userconfig", 42);
    ASSERT_TRUE(saveUserConfig());
    // userConfig is shared by the whole program and may hold other settings, so only this one line
    // is looked for instead of comparing the whole file.
    EXPECT_NE(readFile(expected).find("TEST.USERCONFIG = 42\n"), std::string::npos);
    EXPECT_TRUE(loadUserConfig());

    // Without XDG_CONFIG_HOME the folder is under HOME.
    unsetenv("XDG_CONFIG_HOME");
    // The variable needs no cleanup here: the destructor of folder puts back the value from before
    // the test.
    EXPECT_EQ(str(getUserConfigFileName()), folder.dir().file("home") + "/.config/velmor/zvn2.ini");
    // A relative XDG_CONFIG_HOME does not count.
    setenv("XDG_CONFIG_HOME", "relative/dir", 1);
    EXPECT_EQ(str(getUserConfigFileName()), folder.dir().file("home") + "/.config/velmor/zvn2.ini");
}
