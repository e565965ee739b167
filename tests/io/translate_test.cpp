// Tests of the translation entry point.
#include "io/translate.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Checks that translate() hands back the very pointer it was given while no translator is
// installed, and the installed translator's answer otherwise.
class UpperTranslator : public Translator {
 public:
    const char* translate(const char* text) override { return std::strcmp(text, "Yes") == 0 ? "JA" : text; }
};

}  // namespace

TEST(Translate, PassesTextsThroughUntilATranslatorIsInstalled)
{
    const char* text = "Unable to open file";
    ASSERT_EQ(getCurrentTranslator(), nullptr);
    EXPECT_EQ(translate(text), text);

    UpperTranslator upper;
    EXPECT_EQ(setTranslator(&upper), nullptr);
    EXPECT_EQ(getCurrentTranslator(), &upper);
    EXPECT_STREQ(translate("Yes"), "JA");
    EXPECT_EQ(translate(text), text);

    // The installed pointer refers to a local object, so it has to be removed before the test
    // returns.
    EXPECT_EQ(setTranslator(nullptr), &upper);
    EXPECT_STREQ(translate("Yes"), "Yes");
}
