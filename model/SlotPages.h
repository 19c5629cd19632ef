#pragma once

namespace valgard {

class SaveSession;

// The editor's pages as the decode and commit sequences see them. The
// session calls the steps in the fixed order of decodeSlot and commitPages;
// each page reads or writes the session's working image in its steps.
// Every step defaults to nothing, so a front end fills in only what it shows.
class SlotPages {
public:
    virtual ~SlotPages() = default;

    // Decode (decodeSlot), in this order. Later steps may read what earlier
    // steps put into the pages (the stock shows the roster list's texts).
    virtual void showCharacter() {}
    virtual void decodeRosterNames() {}
    virtual void showUnit() {}
    virtual void decodeStock() {}
    virtual void decodeTarot() {}
    virtual void decodeItems() {}
    virtual void decodeLeaderName() {}
    virtual void decodeSex() {}
    virtual void decodeFunds() {}
    virtual void decodeChaosFrame() {}
    virtual void decodeDays() {}

    // Commit (commitPages), in this order: the fields held in controls.
    virtual void commitStats() {}
    virtual void commitSex() {}
    virtual void commitFunds() {}
    virtual void commitChaosFrame() {}
    virtual void commitDays() {}
};

} // namespace valgard
