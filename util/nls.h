// Language files and the translator that `translate` uses once a language is chosen.
#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "io/charset.h"
#include "io/stream.h"
#include "io/translate.h"
#include "ormund/ptr.h"
#include "ormund/sstring.h"

// Storage for many small texts that live as long as their pool: blocks of at least 8192 bytes,
// filled from the top of the free area downwards, never freed one by one.
class StringPool {
   public:
    static constexpr size_t blockSize = 8192;

    StringPool();
    ~StringPool();

    StringPool(const StringPool&) = delete;
    StringPool& operator=(const StringPool&) = delete;

    // Room for size bytes.
    char* allocate(size_t size);

    // Replaces every byte b of every block by table[b].
    void recode(const unsigned char* table);

   private:
    struct Block {
        char* data;
        size_t size;
    };
    std::vector<Block> m_blocks;
    char* m_current;       // start of the current block's free area
    size_t m_currentFree;  // its size
};

// The translations of one language: source text to translation, both held in pools. The
// translations are kept in the display character set, recoded in place when that set changed
// since they were last used.
class StringTranslator : public Translator {
   public:
    StringTranslator();
    ~StringTranslator() override;

    // Adds a pair; a pair whose texts are equal is skipped, a later pair for the same source
    // text replaces the earlier one.
    void add(const char* source, const char* translation);

    // The translation of the text, or the text itself.
    const char* translate(const char* text) override;

    // The character set in which the translations are stored now; null when unknown.
    const Charset* getCharset() const { return m_charset; }
    void setCharset(const Charset* charset) { m_charset = charset; }

   private:
    struct TextLess {
        bool operator()(const char* a, const char* b) const;
    };

    StringPool m_sources;
    StringPool m_translations;
    std::map<const char*, const char*, TextLess> m_map;
    const Charset* m_charset;
};

// Reads one language file into the translator. A stream that is no language file, or whose
// tables or texts lie outside it, raises FileFormatException naming the stream; pairs read
// before a damaged one stay in the translator.
void loadLanguageFile(StringTranslator& translator, Stream& stream);

// The translator for prefix + "_" + code (just code without a prefix), loaded on first request
// from that name + ".lang" in the resource folder and kept until exit. Without such a file the
// translator stays empty.
StringTranslator* getTranslator(const simple_string& prefix, const simple_string& code);

// Chooses the user's language and makes its translator current; failures leave the program
// untranslated. Called at start-up before anything is shown.
void initLanguage();

// The user's language as the platform names it (from LC_ALL, LC_MESSAGES or LANG); empty when
// none is set or the locale is "C" or "POSIX".
simple_string getUserLanguage();
