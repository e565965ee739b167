// The resource configuration file ("qx-res.cfg"): one additional resource provider per line.
#include "resmgr/resconfig.h"

#include <exception>

#include "arch/posix/diskdir.h"
#include "io/translate.h"
#include "ormund/format.h"
#include "resmgr/clientbitmaps.h"
#include "resmgr/clientvcr.h"
#include "resmgr/manager.h"
#include "resmgr/resdirectory.h"
#include "resmgr/resfile.h"
#include "util/console.h"

namespace {

// Turns each configuration line into a provider owned by the manager. loadResourceConfig cleans
// the line, picks a kind from the table by the word before the colon and passes the remaining text
// to that kind's factory. An exception derived from std::exception ends only its own line, so the
// lines after it are still read.
ResProvider* createResFile(const simple_string& argument)
{
    return new ResProviderResFile(argument);
}

ResProvider* createClientBitmaps(const simple_string& argument)
{
    return new ResProviderClientBitmaps(argument);
}

ResProvider* createClientVcr(const simple_string& argument)
{
    return new ResProviderClientVcr(argument);
}

ResProvider* createDirectory(const simple_string& argument)
{
    return new ResDirectory(openDirectoryPath(argument));
}

}  // namespace

// The first entry is also the default for lines without a known kind, so "res" must stay in front.
// Names must be lower case, since they are compared with a lowered word.
const ResConfigKind res_config_kinds[4] = {
    {"res", createResFile},
    {"wp", createClientBitmaps},
    {"wpvcr", createClientVcr},
    {"dir", createDirectory},
};

bool loadResourceConfig(ResManager& manager, std::istream& in)
{
    bool ok = true;
    simple_string line;
    while (getline(in, line)) {
        const simple_string::size_type comment = line.find(';');
        if (comment != simple_string::npos) {
            line.erase(comment);
        }
        line = trim(line);
        if (line.empty()) {
            continue;
        }

        // Without a known kind before a colon the line names a resource file whole, so that a
        // name with a colon in it still works.
        const ResConfigKind* kind = &res_config_kinds[0];
        simple_string argument = line;
        const simple_string::size_type colon = line.find(':');
        if (colon != simple_string::npos) {
            // "WP : pics" gives the kind "wp" and the argument "pics". For "c:data.res" the word
            // "c" matches no entry, so kind and argument keep their defaults and the whole line is
            // the file name.
            const simple_string name = toLower(trimRight(simple_string(line, 0, colon)));
            for (const ResConfigKind& k : res_config_kinds) {
                if (name == k.name) {
                    kind = &k;
                    argument = trimLeft(simple_string(line, colon + 1));
                    break;
                }
            }
        }

        try {
            // The factory runs before addProvider is entered, so when it throws, nothing has been
            // attached and the success message is skipped.
            manager.addProvider(kind->create(argument));
            console().write(Console::Info, formatText(translate("Added resource `%s'."), argument));
        } catch (std::exception& e) {
            console().write(Console::Error, simple_string(argument + ": " + e.what()));
            ok = false;
        }
    }
    return ok;
}
