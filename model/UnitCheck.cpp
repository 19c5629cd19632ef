/*
 * Checks a slot's units and stock without writing anything, in two independent passes.
 * LeaderProblems walks each unit's member bytes and reads the leader flags of the characters they
 * name; RegistrationProblems takes the per-character counts of CountRegistrations and reports
 * every character not held in exactly one place. FindUnitProblems returns both lists, and its
 * array overload wraps the names and blank arrays in lambdas for the function overload.
 */
#include "model/UnitCheck.h"

#include "model/RecordLayout.h"
#include "model/Roster.h"

namespace valgard {

namespace {

std::vector<UnitProblem> LeaderProblems(ConstSlot slot)
{
    std::vector<UnitProblem> found;
    for (auto u : UnitIndex::all()) {
        const auto unit = ReadUnitBytes(slot, u);
        // All five slots count here, also those after a 255.
        int members = 0;
        int leaders = 0;
        // Member bytes 100..254 count as members but never as leaders, since they name no roster
        // index: bytes {3, 200, 255, 255, 255} with character 3 not a leader give members 2 and
        // leaders 0, a NoLeader finding.
        for (const auto m : unit.member) {
            if (m == layout::kNoEntry)
                continue;
            ++members;
            if (const auto k = RosterIndex::tryMake(m); k && CharaIsLeader(slot, *k))
                ++leaders;
        }
        if (members == 0 || leaders == 1)
            continue;
        // The unit number is 1-based and the name stays empty for leader findings; count carries
        // the leader count, 0 for NoLeader.
        found.push_back({leaders == 0 ? UnitProblem::Kind::NoLeader : UnitProblem::Kind::SeveralLeaders,
                         u.value() + 1, std::string(), leaders});
    }
    return found;
}

std::vector<UnitProblem> RegistrationProblems(ConstSlot slot, const std::function<std::string(RosterIndex)>& nameOf,
                                             const std::function<bool(RosterIndex)>& blank)
{
    std::vector<UnitProblem> found;
    const auto add = [&found](UnitProblem::Kind kind, const std::string& name, int count) {
        found.push_back({kind, 0, name, count});
    };
    const Registrations counts = CountRegistrations(slot);
    for (auto k : RosterIndex::all()) {
        const int inUnits = counts.inUnits[k.value()];
        const int inStock = counts.inStock[k.value()];
        // Blank entries are skipped before nameOf is asked, and every case that passes this test
        // adds a finding, so nameOf is called only for a character that is reported.
        if (inUnits + inStock == 1 || blank(k))
            continue;
        const std::string name = nameOf(k);
        if (inUnits == 0) {
            if (inStock == 0)
                add(UnitProblem::Kind::Unregistered, name, 0);
            else if (inStock >= 2)
                add(UnitProblem::Kind::SeveralInStock, name, inStock);
        } else if (inUnits == 1) {
            if (inStock > 0)
                add(UnitProblem::Kind::InUnitAndStock, name, inStock);
        } else {
            add(UnitProblem::Kind::SeveralInUnits, name, inUnits);
        }
    }
    return found;
}

} // namespace

UnitProblems FindUnitProblems(ConstSlot slot, const std::function<std::string(RosterIndex)>& nameOf,
                              const std::function<bool(RosterIndex)>& blank)
{
    return {LeaderProblems(slot), RegistrationProblems(slot, nameOf, blank)};
}

UnitProblems FindUnitProblems(ConstSlot slot, const DisplayNames& names, const BlankEntries& blank)
{
    // The lambdas hold references to names and blank, which live for the whole call.
    return FindUnitProblems(
        slot, [&names](RosterIndex k) { return names[k.value()]; }, [&blank](RosterIndex k) { return blank[k.value()]; });
}

} // namespace valgard
