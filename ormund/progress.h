// ProgressMonitor: heartbeat of a long computation that keeps a window alive.
#pragma once

#include "ormund/sigslot.h"

class ProgressMonitor {
 public:
    void step() { sig_step.raise(); }

    Signal0 sig_step;
};
