// Language files, the string pools behind them and the choice of the user's language.
#include "util/nls.h"

#include <cstring>
#include <memory>

#include "arch/posix/diskdir.h"
#include "arch/posix/platform.h"
#include "io/buffer.h"
#include "io/directory.h"
#include "io/exceptions.h"
#include "io/record.h"
#include "ormund/assert.h"
#include "ormund/format.h"
#include "util/console.h"

/*
 *  StringPool
 */

StringPool::StringPool() : m_current(nullptr), m_currentFree(0) {}

StringPool::~StringPool()
{
    for (size_t i = 0; i < m_blocks.size(); ++i) {
        delete[] m_blocks[i].data;
    }
}

char* StringPool::allocate(size_t size)
{
    if (m_currentFree < size) {
        size_t n = size > blockSize ? size : blockSize;
        m_blocks.reserve(m_blocks.size() + 1);
        Block b = {new char[n], n};
        m_blocks.push_back(b);
        if (n == size) {
            // A block of exactly this size goes out whole; the current block keeps its room.
            return b.data;
        }
        m_current = b.data;
        m_currentFree = n;
    }
    ORMUND_ASSERT(m_currentFree >= size, "util/nls");
    m_currentFree -= size;
    return m_current + m_currentFree;
}

void StringPool::recode(const unsigned char* table)
{
    for (size_t i = 0; i < m_blocks.size(); ++i) {
        recodeBuffer(table, m_blocks[i].data, m_blocks[i].size);
    }
}

/*
 *  StringTranslator
 */

bool StringTranslator::TextLess::operator()(const char* a, const char* b) const
{
    return std::strcmp(a, b) < 0;
}

StringTranslator::StringTranslator() : m_charset(nullptr) {}

StringTranslator::~StringTranslator()
{
    // Never leave `translate` pointing at a dead translator.
    if (getCurrentTranslator() == this) {
        setTranslator(nullptr);
    }
}

namespace {

const char* copyText(StringPool& pool, const char* text)
{
    size_t n = std::strlen(text) + 1;
    char* p = pool.allocate(n);
    std::memcpy(p, text, n);
    return p;
}

}  // namespace

void StringTranslator::add(const char* source, const char* translation)
{
    if (std::strcmp(source, translation) == 0) {
        return;
    }
    auto it = m_map.find(source);
    const char* tr = copyText(m_translations, translation);
    if (it != m_map.end()) {
        it->second = tr;
    } else {
        m_map.insert(std::make_pair(copyText(m_sources, source), tr));
    }
}

const char* StringTranslator::translate(const char* text)
{
    auto it = m_map.find(text);
    if (it == m_map.end()) {
        return text;
    }
    // Recoding needs both sets. While either is unknown the bytes stay as they are and the
    // translations keep their set, so they can still be recoded once a display set is chosen.
    const Charset* display = getDisplayCharset();
    if (m_charset != display && m_charset != nullptr && display != nullptr) {
        unsigned char table[256];
        buildRecodeTable(table, m_charset, display);
        m_translations.recode(table);
        m_charset = display;
    }
    return it->second;
}

/*
 *  Language files
 */

namespace {

// Layout of a language file (all numbers unsigned 32-bit little-endian, offsets from the start).
const char LANG_SIGNATURE[8] = {'Q', 'X', 'l', 'a', 'n', 'g', '0', 0x1A};
const size_t LANG_HEADER_SIZE = 36;  // signature and seven numbers
const size_t LANG_ENTRY_SIZE = 8;    // {offset in its area, length}

enum {
    hdr_Count,
    hdr_SourceTable,
    hdr_TranslationTable,
    hdr_SourceArea,
    hdr_SourceAreaSize,
    hdr_TranslationArea,
    hdr_TranslationAreaSize,
    hdr_NumFields
};

const char CHARSET_PREFIX[] = "X-ZVN-Charset:";
const size_t CHARSET_PREFIX_LENGTH = 14;

[[noreturn]] void throwInvalidFormat(Stream& stream)
{
    throw FileFormatException(formatText(translate("File `%s' has an invalid format"), stream.getName()));
}

uint32_t getUInt32(const unsigned char* p)
{
    uint32_t v;
    unpackUInt32Array(p, &v, 1);
    return v;
}

// The text of a table entry: entry offset and length must lie inside the area, and the text
// must end with its zero byte before the end of the data.
const char* getText(Stream& stream, const unsigned char* data, size_t size, const unsigned char* entry,
                    uint32_t areaOffset, uint32_t areaSize)
{
    uint32_t offset = getUInt32(entry);
    uint32_t length = getUInt32(entry + 4);
    if (offset > areaSize || uint64_t(offset) + length > areaSize) {
        throwInvalidFormat(stream);
    }
    size_t start = size_t(areaOffset) + offset;
    if (start >= size || std::memchr(data + start, 0, size - start) == nullptr) {
        throwInvalidFormat(stream);
    }
    return reinterpret_cast<const char*>(data + start);
}

void setCharsetFromHeader(StringTranslator& translator)
{
    const Charset* charset = nullptr;
    const char* header = translator.translate("");
    while (*header != '\0') {
        const char* end = std::strchr(header, '\n');
        size_t len = end ? size_t(end - header) : std::strlen(header);
        if (len >= CHARSET_PREFIX_LENGTH &&
            compareNoCase(simple_string(header, CHARSET_PREFIX_LENGTH), CHARSET_PREFIX) == 0) {
            simple_string name =
                trim(simple_string(header + CHARSET_PREFIX_LENGTH, uint32_t(len - CHARSET_PREFIX_LENGTH)));
            charset = findCharset(name.c_str());
            break;
        }
        if (!end) {
            break;
        }
        header = end + 1;
    }
    translator.setCharset(charset);
}

}  // namespace

void loadLanguageFile(StringTranslator& translator, Stream& stream)
{
    Buffer<char> buffer;
    readWholeStream(stream, buffer);
    const unsigned char* data = reinterpret_cast<const unsigned char*>(buffer.data());
    size_t size = buffer.size();

    if (size < LANG_HEADER_SIZE || std::memcmp(data, LANG_SIGNATURE, sizeof LANG_SIGNATURE) != 0) {
        throw FileFormatException(
            formatText(translate("File `%s' is not a language file"), stream.getName()));
    }

    uint32_t header[hdr_NumFields];
    unpackUInt32Array(data + sizeof LANG_SIGNATURE, header, hdr_NumFields);

    const uint64_t count = header[hdr_Count];
    const uint32_t sourceTable = header[hdr_SourceTable];
    const uint32_t translationTable = header[hdr_TranslationTable];
    const uint32_t sourceArea = header[hdr_SourceArea];
    const uint32_t sourceAreaSize = header[hdr_SourceAreaSize];
    const uint32_t translationArea = header[hdr_TranslationArea];
    const uint32_t translationAreaSize = header[hdr_TranslationAreaSize];

    // Sums in 64 bits: 32-bit offsets and counts must not wrap past the end of the data.
    if (sourceTable >= size || translationTable >= size || sourceArea >= size || translationArea >= size ||
        sourceTable + count * LANG_ENTRY_SIZE > size || translationTable + count * LANG_ENTRY_SIZE > size ||
        uint64_t(sourceArea) + sourceAreaSize > size ||
        uint64_t(translationArea) + translationAreaSize > size) {
        throwInvalidFormat(stream);
    }

    for (uint64_t i = 0; i < count; ++i) {
        const char* source =
            getText(stream, data, size, data + sourceTable + i * LANG_ENTRY_SIZE, sourceArea, sourceAreaSize);
        const char* translation = getText(stream, data, size, data + translationTable + i * LANG_ENTRY_SIZE,
                                          translationArea, translationAreaSize);
        translator.add(source, translation);
    }

    setCharsetFromHeader(translator);
}

StringTranslator* getTranslator(const simple_string& prefix, const simple_string& code)
{
    // Translators are handed out as raw pointers and may be installed in `translate`, so they
    // live until the process ends.
    static auto* cache = new std::map<simple_string, StringTranslator*>();

    simple_string key = prefix.length() != 0 ? simple_string(prefix + "_" + code) : code;
    auto it = cache->find(key);
    if (it != cache->end()) {
        return it->second;
    }
    StringTranslator* translator = new StringTranslator();
    cache->insert(std::make_pair(key, translator));

    // The resource folder's lookup falls back to a case-insensitive match, so "DE.lang" is also
    // found as "de.lang".
    Ptr<Stream> stream =
        openFileInDirectoryOrNull(openDirectoryPath(getResourceDirectory()), key + ".lang", open_Read);
    if (stream.ptr()) {
        loadLanguageFile(*translator, *stream);
    }
    return translator;
}

void initLanguage()
{
    try {
        simple_string code = getUserLanguage();
        uint32_t cut = code.find_first_of("_:-/.\\");
        if (cut != npos) {
            code.erase(cut);
        }
        if (code.length() == 0) {
            code = "en";
        }
        setTranslator(getTranslator("", code));
    } catch (FileOpenException&) {
        // No language file: untranslated.
    } catch (std::exception& e) {
        console().write(Console::Error,
                        simple_string(translate("Unable to initialize language support: ")) + e.what());
    }
}

simple_string getUserLanguage()
{
    return getEnvironmentLanguage();
}
