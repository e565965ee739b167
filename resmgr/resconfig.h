// The resource configuration file ("qx-res.cfg"): one additional resource provider per line.
#pragma once

#include <istream>

#include "ormund/sstring.h"

class ResManager;
class ResProvider;

// One kind of configuration line: its name and the factory of its provider, which gets the text
// after the colon.
struct ResConfigKind {
    const char* name;
    ResProvider* (*create)(const simple_string& argument);
};

// res (a resource file), wp (a directory of the game client's ship pictures), wpvcr (the game
// client's battle picture file), dir (a resource directory).
extern const ResConfigKind res_config_kinds[4];

// Reads "kind: argument" lines (';' starts a comment; a line without a known kind names a
// resource file whole) and adds one provider per line to the manager, so later lines are asked
// first. Every addition is logged; a provider that cannot be created is logged as an error and
// skipped. False when that happened for at least one line.
bool loadResourceConfig(ResManager& manager, std::istream& in);
