#pragma once

#include "model/BoundedIndex.h"
#include "model/Slot.h"
#include "model/Units.h"

#include <functional>
#include <string>
#include <vector>

namespace valgard {

// One finding of the unit check, as facts; each front end words it.
struct UnitProblem {
    enum class Kind {
        NoLeader,       // a unit with members and no leader
        SeveralLeaders, // count leaders in one unit
        Unregistered,   // in no unit and not in the stock
        SeveralInStock, // count places in the stock, in no unit
        InUnitAndStock, // in one unit and in the stock
        SeveralInUnits, // count places in units
    };
    Kind kind;
    int unitNumber = 0;  // 1..25, for the leader findings
    std::string name;    // the roster list's text, for the registration findings
    int count = 0;

    bool operator==(const UnitProblem&) const = default;
};

struct UnitProblems {
    std::vector<UnitProblem> leaders;      // in unit order
    std::vector<UnitProblem> registration; // in roster order
};

// Reads the unit tables, the stock and the leader flags of slot s; writes nothing.
// names are the roster list's texts, for the findings; entries the
// vocabulary shows blank (blank) are not checked.
UnitProblems FindUnitProblems(ConstSlot slot, const DisplayNames& names, const BlankEntries& blank);
// The same, asking for a roster entry's text only where a registration
// finding may need it (a character not in exactly one place): a check of a
// sound slot looks up few names.
UnitProblems FindUnitProblems(ConstSlot slot, const std::function<std::string(RosterIndex)>& nameOf,
                              const std::function<bool(RosterIndex)>& blank);

} // namespace valgard
