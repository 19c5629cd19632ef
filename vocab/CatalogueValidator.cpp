/*
 * Checks the eight catalogue texts against the layout imposed by the game's name codes and shared
 * entries and, when every rule holds, fills a CatalogueData with views of them. Validator::run
 * splits each file into lines, then checks name codes, names shared between pools, repeats in
 * classes, items and tarot, and the first stage name, in that order. fail keeps only the first
 * message, and each step runs only while error_ is empty. Later steps may therefore assume that
 * earlier ones passed, for example that every file has exactly its expected count.
 */
#include "vocab/CatalogueValidator.h"

#include "vocab/GameText.h"
#include "vocab/Names.h"
#include "vocab/Utf8.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <unordered_map>

namespace valgard {

namespace {

// The run of game-text name strings: every name but the fixed pool's first
// sits at the position of its string in one block from 36156 to 46160, the
// last name's terminating byte. RunEnd is where a further name would start.
constexpr std::uint32_t RunStart = 36156;
// Only the last fixed name is held to this: its code plus its length plus one must equal it, so
// the name at 46156 must be 4 game-text bytes.
constexpr std::uint32_t RunEnd = 46161;

struct PoolAnchor {
    std::uint32_t first;
    std::uint32_t last;
};

// Male, female and monster pools: the codes of their first and last names.
constexpr std::array<PoolAnchor, 3> PoolAnchors = {{{36156, 39465}, {39472, 42386}, {42393, 45882}}};

// The fixed pool's codes, every one known. Position 0 lies outside the run.
constexpr std::array<std::uint32_t, 45> FixedCodes = {
    1956,  45887, 45894, 45902, 45910, 45918, 45924, 45930, 45935, 45940, 45945, 45950, 45957, 45964, 45972,
    45979, 45985, 45991, 45999, 46005, 46012, 46019, 46024, 46030, 46036, 46043, 46050, 46055, 46061, 46068,
    46073, 46078, 46087, 46092, 46097, 46103, 46110, 46114, 46119, 46126, 46132, 46138, 46145, 46150, 46156};

// Name texts shared between pools, by pool pair.
constexpr std::size_t SharedMaleFemale = 6;
// Counted in checkSharedNames: a female name already in the male pool adds to the first count, a
// monster name already in the female pool to the second.
constexpr std::size_t SharedFemaleMonster = 3;

// Positions that share one text: fixed pool and class ids (1-based lines).
using Groups = std::initializer_list<std::initializer_list<std::size_t>>;
// Lines within a group must hold one text and may repeat each other; checkGroups enforces the
// first, SameGroup permits the second.
constexpr Groups FixedPoolGroups = {{3, 4, 5}, {8, 9, 10}, {15, 20}};
constexpr Groups ClassGroups = {{83, 84, 85}, {88, 89, 90}, {91, 92}, {93, 94}, {95, 96, 97, 98, 99, 100}};

constexpr std::string_view FirstStageName = "ラドミルの城";

// For example, a 5-byte name at code 36156 puts the next name at 36162.
constexpr std::string_view StepRule =
    "a name's code is the previous name's code plus the previous name's length in game-text bytes plus one";
constexpr std::string_view EncodingRule = "every name but the first of names_fixed.txt is written in game text";

std::string Quote(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

std::string Plural(std::size_t n, std::string_view word)
{
    return std::to_string(n) + " " + std::string(word) + (n == 1 ? "" : "s");
}

// Used once per run: lines_ holds each file's entries as views into the sources, and error_ holds
// the first fault.
class Validator {
public:
    Validator(const CatalogueSources& sources, CatalogueData& out) : sources_(sources), out_(out) {}

    std::string run()
    {
        for (std::size_t f = 0; f < CatalogueFileCount && error_.empty(); ++f)
            split(static_cast<CatalogueFile>(f));
        if (error_.empty())
            checkNames();
        if (error_.empty())
            checkSharedNames();
        if (error_.empty())
            checkRepeats(CatalogueFile::Classes, ClassGroups,
                         "class texts differ except ids 83-85, 88-90, 91-92, 93-94 and 95-100, each sharing one");
        if (error_.empty())
            checkRepeats(CatalogueFile::Items, {}, "the 200 item texts all differ");
        if (error_.empty())
            checkRepeats(CatalogueFile::Tarot, {}, "the 22 cards all differ");
        // Index 0 is in range here because split left exactly 30 stage entries whenever error_ is
        // empty.
        if (error_.empty() && lines(CatalogueFile::Stages)[0] != FirstStageName)
            fail(CatalogueFile::Stages, 1, "stage 1 must be " + Quote(FirstStageName),
                 "the editor's hints name the first stage");
        // Texts and byCode are filled only once every check has passed; poolCodes were already
        // filled by checkNames.
        if (error_.empty())
            fill();
        return error_;
    }

private:
    std::vector<std::string_view>& lines(CatalogueFile file) { return lines_[static_cast<std::size_t>(file)]; }

    void fail(CatalogueFile file, std::size_t line, const std::string& what, std::string_view rule)
    {
        if (!error_.empty())
            return;
        error_ = sources_.label[static_cast<std::size_t>(file)];
        if (line > 0)
            error_ += " line " + std::to_string(line);
        error_ += ": " + what + " (" + std::string(rule) + ")";
    }

    // One entry a line; a final newline, CR before LF and a leading byte
    // order mark are allowed.
    void split(CatalogueFile file)
    {
        std::string_view text = sources_.text[static_cast<std::size_t>(file)];
        if (text.starts_with("\xEF\xBB\xBF"))
            text.remove_prefix(3);
        const std::size_t expected = FileInfo(file).entries;
        const std::string count = "the catalogue holds exactly " + std::to_string(expected) + " entries";
        auto& out = lines(file);
        while (!text.empty()) {
            // With no newline left, find gives npos and end becomes the text's size, so the last
            // line needs no newline.
            const std::size_t end = std::min(text.find('\n'), text.size());
            std::string_view line = text.substr(0, end);
            // The min stops the cut at the end: for "a\nb" the first pass cuts 2 bytes, the second
            // only the 1 left. A single final newline adds no entry, but a blank line before it is
            // an empty entry.
            text.remove_prefix(std::min(end + 1, text.size()));
            if (line.ends_with('\r'))
                line.remove_suffix(1);
            const std::size_t number = out.size() + 1;
            // Checked before the content, so an overlong file is reported at its first extra line.
            if (number > expected)
                return fail(file, number, "one entry too many", count);
            if (!IsUtf8(line))
                return fail(file, number, "not valid UTF-8", "catalogue files are UTF-8 text");
            // Bytes below 0x20 or equal to 0x7F are refused, including tabs and any CR that is not
            // at the line's end.
            if (std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
                return fail(file, number, "holds a control character", "one entry a line, plain text");
            if (line.empty())
                return fail(file, number, "empty entry", "every entry has a text");
            // Both the ASCII space and the ideographic space count as blanks.
            if (line.starts_with(' ') || line.ends_with(' ') || line.starts_with("　") || line.ends_with("　"))
                return fail(file, number, Quote(line) + " begins or ends with a blank", "texts carry no padding");
            out.push_back(line);
        }
        if (out.size() < expected)
            fail(file, out.size() + 1,
                 "missing entry: the file ends after " + std::to_string(out.size()) + " of " + std::to_string(expected),
                 count);
    }

    // Returns the name's length in game-text bytes. When the name cannot be encoded, the fault
    // quotes the UTF-8 sequence at the first unwritable offset, taking at least one byte.
    std::optional<std::uint32_t> measure(CatalogueFile file, std::size_t line, std::string_view text)
    {
        if (const auto bytes = EncodeGameText(text))
            return static_cast<std::uint32_t>(bytes->size());
        const std::size_t at = WritableGameTextPrefix(text);
        const std::string_view stuck = text.substr(at, std::max<std::size_t>(1, Utf8SequenceLength(text, at)));
        fail(file, line, Quote(text) + " cannot be written in game text: no code fits " + Quote(stuck), EncodingRule);
        return std::nullopt;
    }

    void wrongLength(CatalogueFile file, std::size_t line, std::uint32_t length, std::uint32_t code, std::uint32_t next,
                     std::uint32_t wantedNext, std::string_view nextWhat)
    {
        // The length that would land the next name on wantedNext, computed signed: length 5 with
        // next 36170 and wantedNext 36168 gives 3.
        const std::int64_t wanted = std::int64_t(length) - (std::int64_t(next) - std::int64_t(wantedNext));
        fail(file, line,
             Quote(lines(file)[line - 1]) + " at code " + std::to_string(code) + " is " + Plural(length, "game-text byte")
                 + ", it must be " + std::to_string(wanted) + " so that " + std::string(nextWhat) + " lands at "
                 + std::to_string(wantedNext),
             StepRule);
    }

    void checkNames()
    {
        // Codes run on without a break from the male pool through the monster pool, each pool
        // starting where the previous one ended.
        std::uint32_t code = RunStart;
        for (std::size_t p = 0; p < 3 && error_.empty(); ++p) {
            const auto file = static_cast<CatalogueFile>(p);
            const auto& texts = lines(file);
            auto& codes = out_.poolCodes[p];
            std::uint32_t length = 0;
            for (std::size_t i = 0; i < texts.size(); ++i) {
                const auto measured = measure(file, i + 1, texts[i]);
                if (!measured)
                    return;
                // The code is recorded before it advances; on success every code is below 46161
                // and fits 16 bits.
                codes.push_back(static_cast<std::uint16_t>(code));
                length = *measured;
                // After the last name, code stays at that name's code, which is what the pool's
                // last anchor gives.
                if (i + 1 < texts.size())
                    code += length + 1;
            }
            // Only the ends of these pools are known, so a fault inside one
            // shows as a wrong total, reported at the last line.
            const std::uint32_t last = PoolAnchors[p].last;
            // For example, ending at 39468 when the anchor is 39465 reports the names as 3 bytes
            // too long in total.
            if (code != last) {
                const std::uint32_t off = code > last ? code - last : last - code;
                fail(file, texts.size(),
                     "the pool's last name comes out at code " + std::to_string(code) + ", it must be at "
                         + std::to_string(last) + ": the names on lines 1 to " + std::to_string(texts.size() - 1)
                         + " are " + Plural(off, "byte") + (code > last ? " too long" : " too short") + " in total",
                     StepRule);
                return;
            }
            // The gap to the next pool fixes the last name's length: male ends at 39465 and female
            // starts at 39472, so the last male name must be 6 bytes; the monster pool's last name
            // at 45882 must reach 45887, so it must be 4.
            const std::uint32_t next = code + length + 1;
            const std::uint32_t wantedNext = p < 2 ? PoolAnchors[p + 1].first : FixedCodes[1];
            if (next != wantedNext)
                return wrongLength(file, texts.size(), length, code, next, wantedNext, "the next pool's first name");
            code = next;
        }

        const auto file = CatalogueFile::NamesFixed;
        const auto& texts = lines(file);
        auto& codes = out_.poolCodes[static_cast<std::size_t>(NamePool::Fixed)];
        // Here a successful encoding is the fault; this name's code is taken from FixedCodes
        // without measuring.
        if (EncodeGameText(texts[0]))
            return fail(file, 1, Quote(texts[0]) + " can be written in game text",
                        "the first fixed name, code 1956, lies outside the run of game-text names: it is a word in kanji");
        codes.push_back(static_cast<std::uint16_t>(FixedCodes[0]));
        for (std::size_t i = 1; i < texts.size(); ++i) {
            const auto measured = measure(file, i + 1, texts[i]);
            if (!measured)
                return;
            // Every code here is known, so the faulty line is exact.
            const std::uint32_t next = FixedCodes[i] + *measured + 1;
            // Each fixed name is checked against the next known code, and the last against RunEnd,
            // so a wrong length names its own line.
            const std::uint32_t wantedNext = i + 1 < texts.size() ? FixedCodes[i + 1] : RunEnd;
            if (next != wantedNext)
                return wrongLength(file, i + 1, *measured, FixedCodes[i], next, wantedNext,
                                   i + 1 < texts.size() ? "the next name" : "the end of the run");
            codes.push_back(static_cast<std::uint16_t>(FixedCodes[i]));
        }
    }

    // Lines of one group must hold one text.
    void checkGroups(CatalogueFile file, Groups groups, std::string_view rule)
    {
        const auto& texts = lines(file);
        for (const auto& group : groups) {
            const std::size_t first = *group.begin();
            for (const std::size_t line : group)
                if (texts[line - 1] != texts[first - 1])
                    return fail(file, line, Quote(texts[line - 1]) + " differs from line " + std::to_string(first), rule);
        }
    }

    // True when one group holds both lines; with no groups it is always false.
    static bool SameGroup(Groups groups, std::size_t a, std::size_t b)
    {
        for (const auto& group : groups)
            if (std::find(group.begin(), group.end(), a) != group.end()
                && std::find(group.begin(), group.end(), b) != group.end())
                return true;
        return false;
    }

    // seen keeps each text's first line, so a repeat passes only when that line and this one share
    // a group: class 84 repeating 83 passes, 86 repeating 83 fails.
    void checkRepeats(CatalogueFile file, Groups groups, std::string_view rule)
    {
        checkGroups(file, groups, rule);
        std::unordered_map<std::string_view, std::size_t> seen;
        const auto& texts = lines(file);
        for (std::size_t i = 0; i < texts.size() && error_.empty(); ++i) {
            const auto [it, inserted] = seen.try_emplace(texts[i], i + 1);
            if (!inserted && !SameGroup(groups, it->second, i + 1))
                fail(file, i + 1, Quote(texts[i]) + " repeats line " + std::to_string(it->second), rule);
        }
    }

    // Pools are read in file order (male, female, monster, fixed), recording for each text its
    // first line in each pool.
    void checkSharedNames()
    {
        constexpr std::string_view rule =
            "names repeat only where the catalogue shares them: 6 between the male and female pools, 3 between the "
            "female and monster pools, and lines 3-5, 8-10 and 15 with 20 of names_fixed.txt";
        checkGroups(CatalogueFile::NamesFixed, FixedPoolGroups, rule);
        // Where each text was first seen in each pool (1-based line, 0 = not).
        std::unordered_map<std::string_view, std::array<std::size_t, 4>> seen;
        std::size_t maleFemale = 0, femaleMonster = 0;
        for (std::size_t p = 0; p < 4 && error_.empty(); ++p) {
            const auto file = static_cast<CatalogueFile>(p);
            const auto& texts = lines(file);
            for (std::size_t i = 0; i < texts.size() && error_.empty(); ++i) {
                auto& where = seen[texts[i]];
                const std::size_t line = i + 1;
                const bool fixed = p == static_cast<std::size_t>(NamePool::Fixed);
                // A repeat within one pool fails unless both lines are in one fixed-pool group.
                if (where[p] != 0) {
                    if (!(fixed && SameGroup(FixedPoolGroups, where[p], line)))
                        fail(file, line, Quote(texts[i]) + " repeats line " + std::to_string(where[p]), rule);
                    continue;
                }
                // other is the lowest-numbered pool that already holds the text.
                const auto other = std::find_if(where.begin(), where.end(), [](std::size_t l) { return l != 0; });
                if (other != where.end()) {
                    const auto otherPool = static_cast<std::size_t>(other - where.begin());
                    // Three zeros mean exactly one earlier pool holds it; a text already in two
                    // pools always fails. Only female after male or monster after female counts as
                    // sharing.
                    const bool onlyOther = std::count(where.begin(), where.end(), 0) == 3;
                    if (onlyOther && p == 1 && otherPool == 0)
                        ++maleFemale;
                    else if (onlyOther && p == 2 && otherPool == 1)
                        ++femaleMonster;
                    else
                        fail(file, line,
                             Quote(texts[i]) + " repeats " + std::string(CatalogueFiles[otherPool].name) + " line "
                                 + std::to_string(*other),
                             rule);
                }
                where[p] = line;
            }
        }
        // The shared counts must match exactly, so too few shared names fail as well as too many.
        if (error_.empty() && maleFemale != SharedMaleFemale)
            fail(CatalogueFile::NamesFemale, 0,
                 Plural(maleFemale, "text") + " also appear in names_male.txt, the catalogue shares exactly "
                     + std::to_string(SharedMaleFemale),
                 rule);
        if (error_.empty() && femaleMonster != SharedFemaleMonster)
            fail(CatalogueFile::NamesMonster, 0,
                 Plural(femaleMonster, "text") + " also appear in names_female.txt, the catalogue shares exactly "
                     + std::to_string(SharedFemaleMonster),
                 rule);
    }

    // byCode gets one entry per name from all four pools and is then sorted by code, which puts
    // the fixed pool's 1956 first.
    void fill()
    {
        for (std::size_t p = 0; p < 4; ++p) {
            out_.poolTexts[p] = lines(static_cast<CatalogueFile>(p));
            for (std::size_t i = 0; i < out_.poolTexts[p].size(); ++i)
                out_.byCode.push_back(NameEntry{out_.poolCodes[p][i], out_.poolTexts[p][i]});
        }
        std::sort(out_.byCode.begin(), out_.byCode.end(),
                  [](const NameEntry& a, const NameEntry& b) { return a.code < b.code; });
        out_.classes = lines(CatalogueFile::Classes);
        out_.items = lines(CatalogueFile::Items);
        out_.tarot = lines(CatalogueFile::Tarot);
        out_.stages = lines(CatalogueFile::Stages);
    }

    const CatalogueSources& sources_;
    CatalogueData& out_;
    std::array<std::vector<std::string_view>, CatalogueFileCount> lines_;
    std::string error_;
};

} // namespace

// An empty string means out is complete; on failure, out's code arrays may already hold codes
// computed before the fault.
std::string ValidateCatalogues(const CatalogueSources& sources, CatalogueData& out)
{
    return Validator(sources, out).run();
}

} // namespace valgard
