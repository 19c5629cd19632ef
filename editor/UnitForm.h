#pragma once

#include "model/BoundedIndex.h"
#include "model/Slot.h"
#include "model/UnitCheck.h"
#include "model/Units.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace valgard {

class CharacterForm;

// What the unit page holds: the unit shown, its ten cells as captioned,
// the checked cell, exchange mode and the stock list's rows. Every action
// writes the image at once through the unit operations and redraws the form.
//
// Captions come from the roster list's texts (CharacterForm::names): a cell
// whose member's entry shows "（空白）" counts as empty, for placing and
// removing alike, because that is what the user sees.
class UnitForm {
public:
    struct Cell {
        std::string text;
        bool leader = false;
        bool blank = true; // the caption shows no character
    };
    // A stock row remembers the character it was drawn for: two characters
    // may share a name, and a name may change after the row was drawn.
    struct StockRow {
        RosterIndex chara;
        std::string text;
    };

    UnitForm(SaveImage& image, const SlotIndex& slot, const CharacterForm& roster);

    UnitIndex unit() const { return unit_; }
    // Shows another unit.
    void setUnit(UnitIndex u);

    const std::array<Cell, 10>& cells() const { return cells_; }
    bool cellShownEmpty(FormationCell c) const;
    const std::vector<StockRow>& stock() const { return stock_; }

    std::optional<FormationCell> checkedCell() const { return checked_; }
    void setCheckedCell(std::optional<FormationCell> c) { checked_ = c; }
    bool exchangeMode() const { return exchange_; }
    // The exchange button pressed: on or off, no cell checked.
    void setExchangeMode(bool on);

    // Decode steps: the cells of the unit shown, the stock list.
    void show();
    void decodeStock();

    // Puts k on the checked cell; nullopt when no character or no cell is chosen.
    std::optional<UnitEditResult> placeOnCheckedCell(std::optional<RosterIndex> k);
    // Takes the member off the checked cell; nullopt when no cell is checked.
    std::optional<UnitEditResult> removeFromCheckedCell();
    // Nothing (nullopt) in exchange mode or without a checked cell.
    std::optional<UnitEditResult> toggleLeader();
    // A press on a cell: in exchange mode, the second press exchanges with
    // the cell checked first and ends the mode; nullopt for any other press.
    std::optional<UnitEditResult> pressCell(FormationCell c);
    // The roster entry of the member on cell c, if any.
    std::optional<RosterIndex> memberAt(FormationCell c) const;

    UnitEditResult addToStock(RosterIndex k);
    // Removes the character of a stock row; false when nothing changed.
    bool removeStockRow(std::size_t row);
    // Removes the first stock place of k and its row.
    UnitEditResult removeFromStock(RosterIndex k);
    void stockAllUnplaced();
    UnitProblems findProblems() const;

private:
    void appendStockRow(RosterIndex k);

    // The session's slot at the time of the call.
    Slot slot() const { return {image_, slot_}; }

    SaveImage& image_;
    const SlotIndex& slot_;
    const CharacterForm& roster_;
    UnitIndex unit_{0};
    std::array<Cell, 10> cells_;
    std::vector<StockRow> stock_;
    std::optional<FormationCell> checked_;
    bool exchange_ = false;
};

} // namespace valgard
