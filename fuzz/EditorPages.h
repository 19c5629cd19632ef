#pragma once

#include "ChangeMask.h"

#include "model/Roster.h"
#include "model/SaveSession.h"
#include "model/SlotPages.h"
#include "model/Units.h"

#include <cstdint>

namespace valgard::fuzz {

// The editor's pages without the toolkit: every decode step makes the reads
// and lookups the page makes, and the controls that hold a value until the
// commit (the character's ten numbers, sex, funds, chaos frame, days) are
// plain members that a fuzz step may change in between.
class EditorPages : public SlotPages {
public:
    explicit EditorPages(SaveSession& session) : session_(session) {}

    RosterIndex chara{0};
    UnitIndex unit{0};
    CharaStats stats;
    bool female = false;
    std::uint32_t funds = 0;
    long long chaosFrame = 0;
    long long days = 0;
    DisplayNames names;
    // Grows with every text shown, so no read can be left out as unused.
    std::size_t shown = 0;

    // The bits a commit may change: the fields held in controls, in the
    // selected slot.
    void allowCommit(ChangeMask& mask) const;

    void showCharacter() override;
    void decodeRosterNames() override;
    void showUnit() override;
    void decodeStock() override;
    void decodeTarot() override;
    void decodeItems() override;
    void decodeLeaderName() override;
    void decodeSex() override;
    void decodeFunds() override;
    void decodeChaosFrame() override;
    void decodeDays() override;

    void commitStats() override;
    void commitSex() override;
    void commitFunds() override;
    void commitChaosFrame() override;
    void commitDays() override;

private:
    const SaveImage& image() const { return session_.workingImage(); }
    SaveImage& image() { return session_.workingImage(); }
    SlotIndex slot() const { return session_.slotIndex(); }

    SaveSession& session_;
};

} // namespace valgard::fuzz
