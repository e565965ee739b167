// Output files of the resource-set tools: written whole under a temporary name in the target
// folder and renamed into place, so that an interrupted or failed run never leaves a half-written
// file under the real name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Creates the folder and its missing parents; throws std::runtime_error naming it on failure.
void makeToolDirectory(const std::string& dir);

// Writes the bytes to a fresh temporary file beside `path`, then renames it to `path`. On failure
// the temporary file is removed and std::runtime_error names `path` and the system's reason.
void writeToolFile(const std::string& path, const void* data, std::size_t size);
void writeToolFile(const std::string& path, const std::vector<uint8_t>& data);
void writeToolFile(const std::string& path, const std::string& text);

// Runs a tool's body and turns every exception into "name: message" on stderr and exit code 1.
int runTool(const char* name, int (*body)(int argc, char** argv), int argc, char** argv);
