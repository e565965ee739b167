// Hull functions: their definitions ("hullfunc.usr", "hullfunc.qx"), the standard assignments
// and the per-player assignments of "shiplist.txt" or "hullfunc.txt".
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ormund/sstring.h"

class GHull;

// One hull function definition.
class GHullFunction {
   public:
    GHullFunction(const simple_string& name, int32_t number);

    const simple_string& getName() const { return m_name; }
    const simple_string& getDescription() const { return m_description; }
    void setDescription(const simple_string& description) { m_description = description; }
    int32_t getNumber() const { return m_number; }
    // -1 when the function implies no other.
    int32_t getImpliedFunction() const { return m_implied; }
    void setImpliedFunction(int32_t number) { m_implied = number; }

   private:
    simple_string m_name;
    simple_string m_description;
    int32_t m_number;
    int32_t m_implied;
};

// One standard assignment: every player gets the function on the hull.
struct GStandardAssignment {
    int hull;
    int function;
};

// The definitions in file order, and the standard assignments in the order read.
const std::vector<std::unique_ptr<GHullFunction>>& getHullFunctions();
const std::vector<GStandardAssignment>& getStandardAssignments();

// Empties the definitions and the standard assignments, then reads "hullfunc.usr" and
// "hullfunc.qx" through game_file_directory; missing files are skipped, bad lines are reported on
// the console and skipped.
void loadHullFunctionDefinitions();

// The definition with that number, or null.
GHullFunction* findHullFunction(int number);
// The definition of that name (ignoring case), or null. With abbreviation allowed, a name that
// matches none exactly finds the first definition whose name begins with it and is longer.
GHullFunction* findHullFunctionByName(const simple_string& name, bool allowAbbreviation);

// Gives every hull of the standard list (that exists) its function for all players, kind 1.
void applyStandardAssignments();
// Empties the assignments of every hull.
void clearHullAssignments();

// Reads the assignments of the "hullfunc" section of "shiplist.txt", or when that file is missing,
// of all of "hullfunc.txt". Bad lines are reported on the console and skipped.
void loadHullFunctionAssignments();

// Gives the hull the functions implied by those it has, repeatedly, until nothing changes.
void resolveImpliedFunctions(GHull& hull);
