// Fuzz target of the assignment-line parser: any text is parsed, in and outside a section,
// with lines in error rejected by FileFormatException.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>

#include "io/exceptions.h"
#include "util/config.h"

namespace {

// Feeds the same bytes to the line parser three times with different start sections and flags,
// then to the configuration file class through a temporary file. This class takes errors by
// counting them, so parsing can go on past a bad line, while Strict keeps the inherited error
// handling and its exception is caught.
class Sink : public ConfigParser {
   public:
    void assignment(int, const simple_string& name, const simple_string& value, const simple_string&) override
    {
        // Uses both lengths, so each assignment's strings are at least touched.
        m_total += name.length() + value.length();
    }
    void error(int, const simple_string&) override { ++m_errors; }

   private:
    size_t m_total = 0;
    int m_errors = 0;
};

class Strict : public ConfigParser {
   public:
    void assignment(int, const simple_string&, const simple_string&, const simple_string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built with an explicit size, so zero bytes inside the input do not cut the text short.
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        std::istringstream in(text);
        Sink sink;
        sink.parse(in, "", true, 0);
    }
    {
        std::istringstream in(text);
        Sink sink;
        sink.parse(in, "dravo", false, 100);
    }
    try {
        std::istringstream in(text);
        Strict strict;
        strict.parse(in, "Hullfunc", true, 0);
    } catch (FileFormatException&) {
    }

    // The settings file's reader and writer on the same text.
    char name[] = "/tmp/velmor-fuzz-XXXXXX";
    int fd = mkstemp(name);
    if (fd >= 0) {
        // After a short write the file is not the input, so the configuration steps are skipped;
        // the file is removed either way.
        bool written = ::write(fd, data, size) == static_cast<ssize_t>(size);
        ::close(fd);
        if (written) {
            ConfigFile cf;
            cf.load(name);
            cf.set("SOUND.STEREO", "changed");
            cf.save(name);
            // Reads back what save() has just written, so the writer's output also passes through
            // the reader.
            cf.load(name, "other", false);
            cf.set("NEW.KEY", 1);
            cf.save(name, "other", false);
        }
        std::remove(name);
    }
    return 0;
}
