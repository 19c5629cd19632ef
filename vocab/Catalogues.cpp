/*
 * Maps ids and list positions to texts in the active catalogues' class, item, tarot and stage
 * tables. Outside each table it falls back to the blank text, or to an empty view for item ids.
 */
#include "vocab/Catalogues.h"

#include "vocab/ActiveCatalogues.h"
#include "vocab/VocabTexts.h"

namespace valgard {

namespace {

// This is the single bounds check under every lookup, so a catalogue table shorter than an id
// reaches gives the fallback instead of reading past the span.
std::string_view At(std::span<const std::string_view> texts, std::size_t index, std::string_view fallback)
{
    return index < texts.size() ? texts[index] : fallback;
}

} // namespace

std::string_view FuncClass(std::uint32_t id)
{
    const auto byte = static_cast<std::uint8_t>(id);
    // Class ids count from 1 and the table from 0: id 0x105 keeps byte 5 and reads classes[4].
    return byte == 0 ? BlankText : At(ActiveCatalogues().classes, byte - 1u, BlankText);
}

std::string_view FuncItem(std::uint32_t id)
{
    const auto byte = static_cast<std::uint8_t>(id);
    return byte == 0 ? BlankText : At(ActiveCatalogues().items, byte - 1u, std::string_view());
}

std::string_view FuncTalot(std::uint32_t id)
{
    return At(ActiveCatalogues().tarot, static_cast<std::uint8_t>(id), BlankText);
}

std::string_view ClassListText(std::size_t j)
{
    return j < ClassListSize ? FuncClass(static_cast<std::uint32_t>(j + 1)) : BlankText;
}

std::string_view ItemListText(std::size_t j)
{
    return j < ItemListSize ? FuncItem(static_cast<std::uint32_t>(j)) : BlankText;
}

std::string_view TarotListText(std::size_t j)
{
    // The last list position fails j + 1 < TarotListSize and shows the blank text instead of a
    // card.
    return j + 1 < TarotListSize ? FuncTalot(static_cast<std::uint32_t>(j)) : BlankText;
}

std::string_view StageName(int stage)
{
    return stage >= 1 ? At(ActiveCatalogues().stages, static_cast<std::size_t>(stage - 1), BlankText) : BlankText;
}

} // namespace valgard
