// Pass-through translation until a language is installed.
#include "io/translate.h"

namespace {

Translator*& currentTranslator()
{
    // The reference handed out lets setTranslator replace the pointer in place.
    static Translator* translator = nullptr;
    return translator;
}

}  // namespace

Translator::~Translator() = default;

const char* translate(const char* text)
{
    Translator* translator = currentTranslator();
    return translator ? translator->translate(text) : text;
}

Translator* setTranslator(Translator* translator)
{
    // Read before the overwrite, so that the caller can put the previous translator back later.
    Translator* previous = currentTranslator();
    currentTranslator() = translator;
    return previous;
}

Translator* getCurrentTranslator()
{
    return currentTranslator();
}
