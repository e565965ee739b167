// Dispatches failed consistency checks to the installed handler.
#include "ormund/assert.h"

#include <cstdio>
#include <cstdlib>

namespace {

void defaultHandler(const char* expr, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: INTERNAL ERROR: %s\n", file, line, expr);
    std::exit(1);
}

AssertionHandler& currentHandler()
{
    static AssertionHandler handler = defaultHandler;
    return handler;
}

}  // namespace

void assertionFailed(const char* expr, const char* file, int line)
{
    currentHandler()(expr, file, line);
    // A handler that returns would let the caller run on broken invariants.
    defaultHandler(expr, file, line);
    std::abort();
}

AssertionHandler setAssertionHandler(AssertionHandler handler)
{
    AssertionHandler previous = currentHandler();
    currentHandler() = handler ? handler : defaultHandler;
    return previous;
}
