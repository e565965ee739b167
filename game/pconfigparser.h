// The reader of the text host configuration: assignment lines into the option table.
#pragma once

#include "game/configoption.h"
#include "util/config.h"

// Assigns each line's value to its option and remembers which options were assigned. Bad lines
// are console warnings "file:line: message -- line has been ignored"; reading goes on.
class PConfigParser : public ConfigParser {
   public:
    explicit PConfigParser(const simple_string& fileName);

    void assignment(int lineNr, const simple_string& name, const simple_string& value,
                    const simple_string& line) override;
    void error(int lineNr, const simple_string& message) override;

    // The name used in messages.
    void setFileName(const simple_string& fileName) { m_fileName = fileName; }
    const simple_string& getFileName() const { return m_fileName; }

    // True when a line named the option, even when its value was bad.
    bool isAssigned(int option) const;

   private:
    simple_string m_fileName;
    bool m_assigned[NUM_CONFIG_OPTIONS];
};
