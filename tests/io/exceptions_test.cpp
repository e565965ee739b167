// Tests of the exception classes and their messages.
#include "io/exceptions.h"

#include <gtest/gtest.h>

#include <cstring>

#include "io/translate.h"

namespace {

// Translates the one message these tests need.
class GermanTranslator : public Translator {
 public:
    const char* translate(const char* text) override
    {
        // Compares the whole format, with its placeholder, so it matches only if the text is
        // translated before the file name is put in. Other texts come back unchanged.
        return std::strcmp(text, "File `%s' is too short") == 0 ? "Datei `%s' ist zu kurz" : text;
    }
};

}  // namespace

TEST(FileTooShortException, NamesTheFileInTheCurrentLanguage)
{
    EXPECT_STREQ(FileTooShortException("vcr1.dat").what(), "File `vcr1.dat' is too short");
    EXPECT_STREQ(FileTooShortException(simple_string("vcr2.dat")).what(), "File `vcr2.dat' is too short");

    GermanTranslator german;
    // The translator is set for the whole program and points to a local object. It must be put
    // back before the test ends, or later messages would go through a dead object. The check in
    // between uses EXPECT, which carries on after a mismatch, so the reset is still reached.
    Translator* previous = setTranslator(&german);
    EXPECT_STREQ(FileTooShortException("vcr1.dat").what(), "Datei `vcr1.dat' ist zu kurz");
    setTranslator(previous);
}

TEST(Exceptions, BaseClassesCatchTheirDescendants)
{
    EXPECT_THROW(throw FileTooShortException("x"), FileFormatException);
    EXPECT_THROW(throw FileNamePatternException("bad pattern"), UserException);
    EXPECT_THROW(throw CommandLineException(simple_string("bad option")), UserException);

    // One number per exception class, 0 to 8, with the last in the default branch. A new class
    // needs its own case and a higher loop bound below, or it won't be tested.
    const auto throwEach = [](int which) {
        switch (which) {
            case 0:
                throw FileOpenException("open");
            case 1:
                throw FileFormatException(simple_string("format"));
            case 2:
                throw FileTooShortException("short");
            case 3:
                throw FileIOException("io");
            case 4:
                throw GraphicsIOException(simple_string("graphics"));
            case 5:
                throw UserException("user");
            case 6:
                throw FileNamePatternException("pattern");
            case 7:
                throw CommandLineException(simple_string("command"));
            default:
                throw InitException(simple_string("init"));
        }
    };
    for (int i = 0; i <= 8; ++i) {
        EXPECT_THROW(throwEach(i), std::runtime_error) << i;
    }
}

TEST(Exceptions, MessageIsKeptUnchangedAndCopied)
{
    try {
        throw CommandLineException(simple_string("Unknown option `-x'"));
    } catch (const UserException& e) {
        // Copied through the base class, which drops the derived part of the object. The message
        // must survive this, so it has to be held by the base.
        const UserException copy(e);
        EXPECT_STREQ(copy.what(), "Unknown option `-x'");
    }
    // The constructors for plain text and for simple_string must lead to the same message.
    const FileIOException fromText("Read error");
    const FileIOException fromString(simple_string("Read error"));
    EXPECT_STREQ(fromText.what(), fromString.what());
}
