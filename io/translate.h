// The one entry point through which every user-visible English text is translated.
#pragma once

// A source of translations. The language-file code installs one; until then texts pass unchanged.
class Translator {
 public:
    virtual ~Translator();

    // The translation of the text, or the text itself when there is none. The result must stay
    // valid as long as the translator is installed.
    virtual const char* translate(const char* text) = 0;
};

// The current translation of the text; the text itself while no translator is installed.
const char* translate(const char* text);

// Makes the translator current (null: none) and returns the previous one. The caller keeps
// ownership; a translator must stay alive while it is installed.
Translator* setTranslator(Translator* translator);

// The current translator, or null.
Translator* getCurrentTranslator();
