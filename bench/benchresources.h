// Where the benchmarks find velmor's resource set: build-*/resource beside build-*/bench/.
#pragma once

#include <unistd.h>

#include <string>

#include "ormund/sstring.h"

inline simple_string benchResourceDir()
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string exe = n > 0 ? std::string(path, std::size_t(n)) : std::string(".");
    std::string dir = exe.substr(0, exe.rfind('/'));
    dir = dir.substr(0, dir.rfind('/')) + "/resource";
    return simple_string(dir.c_str());
}
