#include "vocab/Names.h"

#include "vocab/ActiveCatalogues.h"
#include "vocab/VocabTexts.h"

#include <algorithm>

namespace valgard {

namespace {

// The catalogue's entry of a code (only the low 16 bits count), or nullptr.
const NameEntry* FindName(std::uint32_t code)
{
    const auto key = static_cast<std::uint16_t>(code);
    const auto& entries = ActiveCatalogues().byCode;
    if (entries.empty())
        return nullptr;
    // A lower bound by halving without a branch on the comparison (the
    // compiler picks with a conditional move): the dump looks up a hundred
    // names, each some ten halvings deep. The entry sought lies in
    // [first, first + length] throughout.
    const NameEntry* first = entries.data();
    for (std::size_t length = entries.size(); length > 1;) {
        const std::size_t half = length / 2;
        first = first[half - 1].code < key ? first + half : first;
        length -= half;
    }
    return first->code == key ? first : nullptr;
}

} // namespace

std::string_view FuncName(std::uint32_t code)
{
    const NameEntry* entry = FindName(code);
    return entry ? entry->text : BlankText;
}

std::optional<std::string_view> NameEntryText(std::uint32_t code)
{
    const NameEntry* entry = FindName(code);
    return entry ? std::optional<std::string_view>(entry->text) : std::nullopt;
}

bool NameHasText(std::uint32_t code) { return FindName(code) != nullptr; }

std::uint16_t PoolCode(NamePool pool, std::uint32_t position)
{
    const auto& codes = ActiveCatalogues().poolCodes[static_cast<std::size_t>(pool)];
    return position < codes.size() ? codes[position] : NoNameCode;
}

std::uint16_t FuncValue1(std::uint32_t position)
{
    return PoolCode(NamePool::Male, position);
}

std::uint16_t FuncValue2(std::uint32_t position)
{
    return PoolCode(NamePool::Female, position);
}

std::uint16_t FuncValue3(std::uint32_t position)
{
    return PoolCode(NamePool::Monster, position);
}

std::uint16_t FuncValue4(std::uint32_t position)
{
    return PoolCode(NamePool::Fixed, position);
}

std::size_t PoolSize(NamePool pool)
{
    return ActiveCatalogues().poolTexts[static_cast<std::size_t>(pool)].size();
}

std::string_view PoolText(NamePool pool, std::size_t position)
{
    const auto& texts = ActiveCatalogues().poolTexts[static_cast<std::size_t>(pool)];
    return position < texts.size() ? texts[position] : BlankText;
}

// The fixed characters are the last 25 names of the fixed pool, in id order.
std::string_view FixedCharaText(std::size_t j)
{
    const auto& texts = ActiveCatalogues().poolTexts[static_cast<std::size_t>(NamePool::Fixed)];
    if (j >= FixedCharaCount || texts.size() < FixedCharaCount)
        return BlankText;
    return texts[texts.size() - FixedCharaCount + j];
}

std::string_view FuncFixName(std::uint32_t id)
{
    const auto byte = static_cast<std::uint8_t>(id);
    if (byte < FirstFixedCharaId || byte >= FirstFixedCharaId + FixedCharaCount)
        return NoFixedCharaText;
    return FixedCharaText(byte - FirstFixedCharaId);
}

} // namespace valgard
