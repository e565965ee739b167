// Simulation setup files (".qxb"): the reader of every version and the writer.
#pragma once

#include "io/stream.h"

class GSimState;

// Reads a whole file from the stream's position and adds its ships (in file order) and its
// planet to the setup, which the caller passes empty. A short file is a FileTooShortException, a
// wrong signature or version, and units with values that neither the current ship list nor the
// combat algorithms accept, a FileFormatException naming the stream. On an error the units read
// so far stay in the setup; the caller discards it.
void readSimFile(GSimState& state, Stream& stream);

// Writes the whole setup as version 3, or as version 4 when a unit carries something only
// version 4 keeps. An incomplete write is a FileIOException.
void writeSimFile(const GSimState& state, Stream& stream);
