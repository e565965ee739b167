// Tests of language files, the translator and the choice of the user's language.
#include "util/nls.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "arch/posix/filestream.h"
#include "arch/posix/platform.h"
#include "io/charset.h"
#include "io/exceptions.h"
#include "ormund/format.h"
#include "tests/support/bytewriter.h"
#include "tests/support/tempdir.h"
#include "util/console.h"

using testsupport::ByteWriter;

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Header field offsets of a language file.
enum : size_t {
    off_Count = 8,
    off_SourceTable = 12,
    off_TranslationTable = 16,
    off_SourceArea = 20,
    off_SourceAreaSize = 24,
    off_TranslationArea = 28,
    off_TranslationAreaSize = 32,
    headerSize = 36,
};

// A well-formed language file: header, source table, translations table, source texts,
// translations, in that order. Each text ends with its zero byte.
ByteWriter buildLanguageFile(const Pairs& pairs)
{
    const uint32_t n = static_cast<uint32_t>(pairs.size());
    std::string sources, translations;
    ByteWriter sourceTable, translationTable;
    for (const auto& p : pairs) {
        sourceTable.u32(static_cast<uint32_t>(sources.size())).u32(static_cast<uint32_t>(p.first.size()));
        sources += p.first;
        sources += '\0';
        translationTable.u32(static_cast<uint32_t>(translations.size()))
            .u32(static_cast<uint32_t>(p.second.size()));
        translations += p.second;
        translations += '\0';
    }
    const uint32_t sourceArea = headerSize + 16 * n;
    const uint32_t translationArea = sourceArea + static_cast<uint32_t>(sources.size());
    ByteWriter w;
    w.bytes(std::string_view("QXlang0\x1A", 8))
        .u32(n)
        .u32(headerSize)
        .u32(headerSize + 8 * n)
        .u32(sourceArea)
        .u32(static_cast<uint32_t>(sources.size()))
        .u32(translationArea)
        .u32(static_cast<uint32_t>(translations.size()))
        .append(sourceTable)
        .append(translationTable)
        .bytes(sources)
        .bytes(translations);
    return w;
}

// Loads the bytes as a language file through a real file stream.
void load(StringTranslator& tr, const ByteWriter& w, const testsupport::TempDir& dir,
          const char* name = "xx.lang")
{
    w.writeFile(dir.file(name));
    Ptr<Stream> s = openFileStream(dir.file(name).c_str(), open_Read);
    loadLanguageFile(tr, *s);
}

std::string loadError(const ByteWriter& w, StringTranslator* tr = nullptr)
{
    testsupport::TempDir dir;
    StringTranslator local;
    try {
        load(tr ? *tr : local, w, dir, "bad.lang");
    } catch (FileFormatException& e) {
        std::string msg = e.what();
        std::string name = dir.file("bad.lang");
        size_t at = msg.find(name);
        return at == std::string::npos ? msg : msg.replace(at, name.size(), "NAME");
    }
    return "<loaded>";
}

std::string str(const simple_string& s)
{
    return std::string(s.c_str(), s.length());
}

// The console lines written while the object lives, as "level:text", oldest first.
class ConsoleLines {
   public:
    ConsoleLines() : m_conn(console().sig_message.add(this, &ConsoleLines::onMessage)) {}
    void onMessage(const Console& c, int)
    {
        const Console::Message& m = c.getMessage(0);
        lines.push_back(std::to_string(m.level) + ":" + str(m.text));
    }
    std::vector<std::string> lines;

   private:
    SignalConnection m_conn;
};

const char notALanguageFile[] = "File `NAME' is not a language file";
const char invalidFormat[] = "File `NAME' has an invalid format";

// Restores the character sets and the current translator after a test.
class NlsState {
   public:
    NlsState() : m_translator(getCurrentTranslator()) {}
    ~NlsState()
    {
        setCharsets(nullptr, nullptr);
        setTranslator(m_translator);
    }

   private:
    Translator* m_translator;
};

// Moves the program folder (and so the resource folder) and the locale for one test.
class LanguageEnvironment {
   public:
    LanguageEnvironment()
    {
        for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* old = std::getenv(v);
            m_saved.push_back({v, old ? std::optional<std::string>(old) : std::nullopt});
            unsetenv(v);
        }
        std::filesystem::create_directory(m_dir.path() / "resource");
        setProgramDirectory(m_dir.path().c_str());
    }
    ~LanguageEnvironment()
    {
        setProgramDirectory("");
        for (const auto& s : m_saved) {
            if (s.second) {
                setenv(s.first, s.second->c_str(), 1);
            } else {
                unsetenv(s.first);
            }
        }
    }
    void put(const char* name, const ByteWriter& w) const
    {
        w.writeFile(m_dir.file(std::string("resource/") + name));
    }

   private:
    testsupport::TempDir m_dir;
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
    NlsState m_state;
};

}  // namespace

/*
 *  Translator and pools
 */

TEST(StringTranslator, LooksUpPairs)
{
    testsupport::TempDir dir;
    StringTranslator tr;
    load(tr,
         buildLanguageFile({{"Syntax error", "Syntaxfehler"},
                            {"Same", "Same"},
                            {"Twice", "first"},
                            {"Twice", "second"},
                            {"Empty", ""}}),
         dir);
    EXPECT_STREQ(tr.translate("Syntax error"), "Syntaxfehler");
    EXPECT_STREQ(tr.translate("Twice"), "second");
    EXPECT_STREQ(tr.translate("Empty"), "");
    // No entry, or a pair that translates to itself: the caller's own text comes back.
    const char* unknown = "Unknown text";
    EXPECT_EQ(tr.translate(unknown), unknown);
    const char same[] = "Same";
    EXPECT_EQ(tr.translate(same), same);
    EXPECT_EQ(tr.getCharset(), nullptr);
}

TEST(StringTranslator, InstalledTranslatorServesTranslateAndPlurals)
{
    NlsState state;
    testsupport::TempDir dir;
    StringTranslator tr;
    load(tr,
         buildLanguageFile(
             {{"%d fight%!1{s%}", "%d Kampf%!1{e%}"},
              {"%d ship%!1{s have%| has%} been written.", "%d Schiff%!1{e wurden%| wurde%} geschrieben."}}),
         dir);
    setTranslator(&tr);
    EXPECT_STREQ(formatText(translate("%d fight%!1{s%}"), 1).c_str(), "1 Kampf");
    EXPECT_STREQ(formatText(translate("%d fight%!1{s%}"), 3).c_str(), "3 Kampfe");
    EXPECT_STREQ(formatText(translate("%d ship%!1{s have%| has%} been written."), 1).c_str(),
                 "1 Schiff wurde geschrieben.");
    EXPECT_STREQ(formatText(translate("%d ship%!1{s have%| has%} been written."), 0).c_str(),
                 "0 Schiffe wurden geschrieben.");
    EXPECT_STREQ(translate("untranslated"), "untranslated");
}

TEST(StringPool, BlocksAndLargeTexts)
{
    StringPool pool;
    // Texts come from the top of the block downwards.
    char* a = pool.allocate(10);
    char* b = pool.allocate(10);
    EXPECT_EQ(a - b, 10);
    // A text of a whole block's size gets a block of its own; the current block keeps its room.
    char* big = pool.allocate(StringPool::blockSize + 5);
    std::memset(big, 'x', StringPool::blockSize + 5);
    char* c = pool.allocate(10);
    EXPECT_EQ(b - c, 10);
    // Filling the current block starts a new one.
    char* d = pool.allocate(StringPool::blockSize - 30);
    EXPECT_EQ(c - d, static_cast<ptrdiff_t>(StringPool::blockSize - 30));
    char* e = pool.allocate(20);
    EXPECT_TRUE(e + 20 <= d || e >= d + (StringPool::blockSize - 30));
    std::memset(e, 'y', 20);
}

/*
 *  Character set of the translations
 */

TEST(StringTranslator, HeaderNamesTheCharsetOfTheTranslations)
{
    NlsState state;
    testsupport::TempDir dir;
    // "\xB3" is the small letter l with stroke in cp1250 and in latin2.
    const ByteWriter file = buildLanguageFile(
        {{"", "Project: test\nx-zvn-charset:  cp1250 \nOther: y\n"}, {"lake", "\xB3\x61ka"}});

    {
        StringTranslator tr;
        load(tr, file, dir);
        EXPECT_EQ(tr.getCharset(), findCharset("cp1250"));
        setCharsets(findCharset("latin2"), nullptr);
        EXPECT_STREQ(tr.translate("lake"), "\xB3\x61ka");
        EXPECT_EQ(tr.getCharset(), findCharset("latin2"));
        // Changing the display set recodes again, from the set the texts are in now.
        setCharsets(findCharset("latin1"), nullptr);
        EXPECT_STREQ(tr.translate("lake"), "laka");
    }
    {
        // Used before a display set is chosen: bytes unchanged, and the file's set is kept,
        // so the texts are still recoded once the display set is known.
        setCharsets(nullptr, nullptr);
        StringTranslator tr;
        load(tr, file, dir);
        EXPECT_STREQ(tr.translate("lake"), "\xB3\x61ka");
        EXPECT_EQ(tr.getCharset(), findCharset("cp1250"));
        setCharsets(findCharset("latin1"), nullptr);
        EXPECT_STREQ(tr.translate("lake"), "laka");
    }
}

TEST(StringTranslator, WithoutHeaderTranslationsAreUsedByteForByte)
{
    NlsState state;
    testsupport::TempDir dir;
    for (const ByteWriter& file :
         {buildLanguageFile({{"lake", "\xB3\x61ka"}}),
          buildLanguageFile({{"", "X-ZVN-Charset: utf-8"}, {"lake", "\xB3\x61ka"}})}) {
        StringTranslator tr;
        load(tr, file, dir);
        EXPECT_EQ(tr.getCharset(), nullptr);
        setCharsets(findCharset("latin1"), nullptr);
        EXPECT_STREQ(tr.translate("lake"), "\xB3\x61ka");
        setCharsets(findCharset("cp437"), nullptr);
        EXPECT_STREQ(tr.translate("lake"), "\xB3\x61ka");
        setCharsets(nullptr, nullptr);
    }
}

/*
 *  Damaged files
 */

TEST(LanguageFile, RejectsWhatIsNoLanguageFile)
{
    // No pairs: the tables start at the file size, which is an invalid format, not a short file.
    ByteWriter noPairs = buildLanguageFile({});
    ASSERT_EQ(noPairs.size(), 36u);
    EXPECT_EQ(loadError(noPairs), invalidFormat);

    ByteWriter shortFile;
    shortFile.bytes(noPairs.str().substr(0, 35));
    EXPECT_EQ(loadError(shortFile), notALanguageFile);

    ByteWriter otherSignature = buildLanguageFile({{"a", "b"}});
    otherSignature.patchU16(6, '1' | (0x1A << 8));
    EXPECT_EQ(loadError(otherSignature), notALanguageFile);

    EXPECT_EQ(loadError(ByteWriter()), notALanguageFile);
}

TEST(LanguageFile, RejectsTablesAndAreasOutsideTheFile)
{
    const ByteWriter good = buildLanguageFile({{"Yes", "Ja"}, {"No", "Nein"}});
    const uint32_t size = static_cast<uint32_t>(good.size());
    ASSERT_EQ(loadError(good), "<loaded>");

    struct Case {
        const char* what;
        size_t field;
        uint32_t value;
    };
    const Case cases[] = {
        {"source table at the end", off_SourceTable, size},
        {"translations table past the end", off_TranslationTable, 0xFFFFFFF0u},
        {"source area at the end", off_SourceArea, size},
        {"translation area past the end", off_TranslationArea, size + 100},
        {"count past the end", off_Count, 1000},
        // 0x20000000 entries of 8 bytes are 2^32 bytes: zero in 32 bits.
        {"count wrapping in 32 bits", off_Count, 0x20000000u},
        {"count times 8 just wrapping", off_Count, 0x20000001u},
        {"source area size past the end", off_SourceAreaSize, size},
        // Offset plus size wraps to a small number in 32 bits.
        {"translation area size wrapping", off_TranslationAreaSize, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        ByteWriter bad = good;
        bad.patchU32(c.field, c.value);
        EXPECT_EQ(loadError(bad), invalidFormat) << c.what;
    }
}

TEST(LanguageFile, RejectsTextsOutsideTheirArea)
{
    const ByteWriter good = buildLanguageFile({{"Yes", "Ja"}, {"No", "Nein"}});
    const size_t secondSource = headerSize + 8;
    const size_t secondTranslation = headerSize + 16 + 8;
    struct Case {
        const char* what;
        size_t at;
        uint32_t offset, length;
    };
    const Case cases[] = {
        {"offset past the source area", secondSource, 100, 0},
        {"length past the source area", secondSource, 4, 100},
        {"offset plus length wrapping", secondSource, 4, 0xFFFFFFFFu},
        {"offset wrapping", secondTranslation, 0xFFFFFFFFu, 1},
        {"length past the translation area", secondTranslation, 3, 6},
    };
    for (const Case& c : cases) {
        ByteWriter bad = good;
        bad.patchU32(c.at, c.offset);
        bad.patchU32(c.at + 4, c.length);
        StringTranslator tr;
        EXPECT_EQ(loadError(bad, &tr), invalidFormat) << c.what;
        // Pairs before the damaged one stay.
        EXPECT_STREQ(tr.translate("Yes"), "Ja") << c.what;
        EXPECT_STREQ(tr.translate("No"), "No") << c.what;
    }
}

TEST(LanguageFile, RejectsATextWithoutItsZeroByte)
{
    ByteWriter good = buildLanguageFile({{"Yes", "Ja"}, {"No", "Nein"}});
    // Cut off the last translation's zero byte: the text would run past the end of the data.
    ByteWriter cut;
    cut.bytes(good.str().substr(0, good.size() - 1));
    cut.patchU32(off_TranslationAreaSize, 7);
    StringTranslator tr;
    EXPECT_EQ(loadError(cut, &tr), invalidFormat);
    EXPECT_STREQ(tr.translate("Yes"), "Ja");

    // A text at the very end of its area, which is at the very end of the file.
    ByteWriter atEnd = good;
    atEnd.patchU32(headerSize + 16 + 8, 8);
    atEnd.patchU32(headerSize + 16 + 8 + 4, 0);
    EXPECT_EQ(loadError(atEnd), invalidFormat);
}

/*
 *  Choosing the language
 */

TEST(InitLanguage, FindsTheFileForTheLocale)
{
    LanguageEnvironment env;
    // The file name's case need not match the code's.
    env.put("de.lang", buildLanguageFile({{"Syntax error", "Syntaxfehler"}}));
    env.put("en.lang", buildLanguageFile({{"Syntax error", "Bad syntax"}}));
    env.put("FR.lang", buildLanguageFile({{"Syntax error", "Erreur de syntaxe"}}));

    setenv("LANG", "DE", 1);
    initLanguage();
    EXPECT_STREQ(translate("Syntax error"), "Syntaxfehler");

    setenv("LANG", "fr_FR.UTF-8", 1);
    initLanguage();
    EXPECT_STREQ(translate("Syntax error"), "Erreur de syntaxe");

    // LC_ALL before LC_MESSAGES before LANG.
    setenv("LC_MESSAGES", "de_AT", 1);
    initLanguage();
    EXPECT_STREQ(translate("Syntax error"), "Syntaxfehler");
    setenv("LC_ALL", "fr", 1);
    initLanguage();
    EXPECT_STREQ(translate("Syntax error"), "Erreur de syntaxe");

    // No locale, or "C", means English.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANG");
    EXPECT_EQ(str(getUserLanguage()), "");
    initLanguage();
    EXPECT_STREQ(translate("Syntax error"), "Bad syntax");
    setenv("LANG", "C", 1);
    initLanguage();
    EXPECT_STREQ(translate("Syntax error"), "Bad syntax");

    // The cache hands out one translator per key.
    EXPECT_EQ(getTranslator("", "de"), getTranslator("", "de"));
}

TEST(InitLanguage, MissingAndDamagedFiles)
{
    LanguageEnvironment env;
    {
        // No file: an empty translator, no message.
        setenv("LANG", "xq", 1);
        ConsoleLines lines;
        initLanguage();
        EXPECT_STREQ(translate("Syntax error"), "Syntax error");
        EXPECT_TRUE(lines.lines.empty());
    }
    {
        ByteWriter damaged = buildLanguageFile({{"Syntax error", "Syntaxfehler"}});
        damaged.patchU32(off_Count, 0x20000000u);
        env.put("xr.lang", damaged);
        setTranslator(nullptr);
        setenv("LANG", "xr", 1);
        ConsoleLines lines;
        initLanguage();
        EXPECT_EQ(getCurrentTranslator(), nullptr);
        ASSERT_EQ(lines.lines.size(), 1u);
        EXPECT_EQ(lines.lines[0].rfind("3:Unable to initialize language support: File `", 0), 0u)
            << lines.lines[0];
        EXPECT_NE(lines.lines[0].find("xr.lang' has an invalid format"), std::string::npos) << lines.lines[0];
    }
}

TEST(GetTranslator, PrefixAndCodeNameTheFile)
{
    LanguageEnvironment env;
    env.put("res_de.lang", buildLanguageFile({{"Close", "Schliessen"}}));
    StringTranslator* tr = getTranslator("res", "de");
    ASSERT_NE(tr, nullptr);
    EXPECT_STREQ(tr->translate("Close"), "Schliessen");
    EXPECT_EQ(getTranslator("res", "de"), tr);
    EXPECT_NE(getTranslator("", "res"), tr);
}
