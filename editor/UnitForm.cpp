#include "editor/UnitForm.h"

#include "editor/CharacterForm.h"
#include "vocab/VocabTexts.h"

namespace valgard {

UnitForm::UnitForm(SaveImage& image, const SlotIndex& slot, const CharacterForm& roster)
    : image_(image), slot_(slot), roster_(roster)
{
    for (Cell& cell : cells_)
        cell.text = std::string(BlankText);
}

void UnitForm::setUnit(UnitIndex u)
{
    unit_ = u;
    show();
}

bool UnitForm::cellShownEmpty(FormationCell c) const { return cells_[c.value()].blank; }

void UnitForm::setExchangeMode(bool on)
{
    exchange_ = on;
    checked_.reset();
}

void UnitForm::show()
{
    for (Cell& cell : cells_)
        cell = {std::string(BlankText), false, true};
    for (const UnitMember& m : ReadUnit(slot(), unit_)) {
        // A position whose low nibble names no cell (10..15) stands nowhere.
        if (!m.cell)
            continue;
        // A later member on the same cell takes its caption; a leader's bold
        // stays, so the cell still shows where the leadership is.
        Cell& cell = cells_[m.cell->value()];
        cell.text = roster_.name(m.chara);
        cell.blank = roster_.blanks()[m.chara.value()];
        cell.leader = cell.leader || m.leader;
    }
}

void UnitForm::decodeStock()
{
    stock_.clear();
    for (RosterIndex k : ReadStock(slot()))
        appendStockRow(k);
}

void UnitForm::appendStockRow(RosterIndex k) { stock_.push_back({k, roster_.name(k)}); }

std::optional<UnitEditResult> UnitForm::placeOnCheckedCell(std::optional<RosterIndex> k)
{
    if (!k || !checked_)
        return std::nullopt;
    // The caption, not a new look at the tables, decides the case: a member
    // shown as "（空白）" is joined on the cell by a further member.
    const UnitEditResult result = PlaceMember(slot(), unit_, *checked_, *k, cellShownEmpty(*checked_));
    show();
    return result;
}

std::optional<UnitEditResult> UnitForm::removeFromCheckedCell()
{
    if (!checked_)
        return std::nullopt;
    if (cellShownEmpty(*checked_))
        return UnitEditResult::CellEmpty;
    const UnitEditResult result = RemoveMember(slot(), unit_, *checked_);
    show();
    return result;
}

std::optional<UnitEditResult> UnitForm::toggleLeader()
{
    if (exchange_ || !checked_)
        return std::nullopt;
    const UnitEditResult result = ToggleLeader(slot(), unit_, *checked_);
    if (result == UnitEditResult::Done)
        show();
    return result;
}

std::optional<UnitEditResult> UnitForm::pressCell(FormationCell c)
{
    if (!exchange_ || !checked_)
        return std::nullopt;
    const UnitEditResult result = ExchangeCells(slot(), unit_, *checked_, c);
    show();
    exchange_ = false;
    return result;
}

std::optional<RosterIndex> UnitForm::memberAt(FormationCell c) const
{
    const auto member = MemberAtCell(slot(), unit_, c);
    if (!member)
        return std::nullopt;
    return RosterIndex::tryMake(ReadUnitBytes(slot(), unit_).member[member->value()]);
}

UnitEditResult UnitForm::addToStock(RosterIndex k)
{
    const UnitEditResult result = AddToStock(slot(), k);
    if (result == UnitEditResult::Done)
        appendStockRow(k);
    return result;
}

UnitEditResult UnitForm::removeFromStock(RosterIndex k)
{
    // The rows are the stock's places in order: the first row of k is its first place.
    for (std::size_t row = 0; row < stock_.size(); ++row)
        if (stock_[row].chara == k)
            return removeStockRow(row) ? UnitEditResult::Done : UnitEditResult::NotInStock;
    return UnitEditResult::NotInStock;
}

bool UnitForm::removeStockRow(std::size_t row)
{
    if (row >= stock_.size() || RemoveFromStock(slot(), stock_[row].chara) != UnitEditResult::Done)
        return false;
    stock_.erase(stock_.begin() + static_cast<std::ptrdiff_t>(row));
    return true;
}

void UnitForm::stockAllUnplaced()
{
    for (RosterIndex k : StockAllUnplaced(slot(), roster_.blanks()))
        appendStockRow(k);
}

UnitProblems UnitForm::findProblems() const { return FindUnitProblems(slot(), roster_.names(), roster_.blanks()); }

} // namespace valgard
