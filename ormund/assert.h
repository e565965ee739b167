// Internal consistency checks: the one way out when the program's own invariants fail.
#pragma once

// Never returns. The handler that the console module installs logs the failed check and takes
// the crash path; until then the check is written to stderr and the process ends with code 1.
[[noreturn]] void assertionFailed(const char* expr, const char* file, int line);

using AssertionHandler = void (*)(const char* expr, const char* file, int line);

// Replaces the handler; returns the previous one. A handler must not return.
AssertionHandler setAssertionHandler(AssertionHandler handler);

#define ORMUND_ASSERT(expr, module) ((expr) ? (void)0 : assertionFailed(#expr, module, __LINE__))
