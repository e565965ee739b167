// Object's identity text.
#include "ormund/object.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

Object::~Object() {}

simple_string Object::toString() const
{
    const char* mangled = typeid(*this).name();
    int status = 0;
    // Given no buffer, the demangler allocates the text with malloc, hence the free below. If it
    // fails, the mangled name is used instead, so the result still names the type.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    simple_string result(status == 0 && demangled != nullptr ? demangled : mangled);
    std::free(demangled);

    char address[40];
    std::snprintf(address, sizeof(address), "[%p]", static_cast<const void*>(this));
    result.append(address);
    return result;
}
