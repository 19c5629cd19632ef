#include "vocab/GameText.h"

#include "vocab/Utf8.h"

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_map>

namespace valgard {

namespace {

constexpr std::string_view NoCharacter = "*";

// A run of table-1 codes from `first`: either one character per code (the
// run's text split into UTF-8 characters) or one whole text for one code.
struct Chara1Run {
    std::uint8_t first;
    std::string_view text;
    bool perCharacter;
};

constexpr Chara1Run Chara1Runs[] = {
    {0x25, "％＆", true},
    {0x27, "（兜）", false},
    {0x28, "（鎧）", false},
    {0x29, "（盾）", false},
    {0x2A, "（小手）", false},
    {0x2B, "＋，－．／", true},
    {0x30, "０１２３４５６７８９", true},
    {0x3A, "：", false},
    {0x3B, "（腕輪）", false},
    {0x3C, "（アクセサリ）", false},
    {0x3D, "＝｜？", true},
    {0x41, "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ", true},
    {0x5B, "左", false},
    {0x60, "→", false},
    {0x61, "HP", false},
    {0x62, "Lv", false},
    {0x63, "St", false},
    {0x64, "r.", false},
    {0x65, "Ag", false},
    {0x66, "i.", false},
    {0x67, "In", false},
    {0x68, "t.", false},
    {0x69, "ch", false},
    {0x6A, "a.", false},
    {0x6B, "al", false},
    {0x6C, "i.", false},
    {0x6D, "Lu", false},
    {0x6E, "k.", false},
    {0x6F, "Co", false},
    {0x70, "st", false},
    {0x71, "Go", false},
    {0x72, "th", false},
    {0x7B, "の", false},
    {0x7F, "・・", false},
    {0x80, "（剣）", false},
    {0x81, "（槍）", false},
    {0x82, "（斧）", false},
    {0x83, "（弓）", false},
    {0x84, "（杖）", false},
    {0x85, "（道具）", false},
    {0x86, "をぁぃぅぇぉゃゅょっーあいうえおかきくけこさしすせそ", true},
    {0xA0, "指差", false},
    {0xA1, "。『』、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン",
     true},
    {0xDE, "､､", false},
    {0xDF, "。", false},
    {0xE0, "たちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわん", true},
};

// Where the text of each one-byte code lies in the runs, found at build
// time: a run, and the offset and length within its text. Kept as numbers,
// not as views, so that the program does not relocate 256 pointers when it
// starts.
struct Chara1Place {
    std::uint8_t run = 0;
    std::uint8_t offset = 0;
    std::uint8_t length = 0;
    bool none = true; // no character: shown as NoCharacter
};

constexpr std::array<Chara1Place, 256> kChara1Places = [] {
    std::array<Chara1Place, 256> places{};
    places[0].none = false; // code 0 ends a text: no text of its own
    for (std::size_t r = 0; r < std::size(Chara1Runs); ++r) {
        const Chara1Run& run = Chara1Runs[r];
        if (run.text.size() > 255)
            throw "a run of one-byte codes is longer than an offset can say";
        const auto place = [r](std::size_t offset, std::size_t length) {
            return Chara1Place{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(offset),
                               static_cast<std::uint8_t>(length), false};
        };
        if (!run.perCharacter) {
            places[run.first] = place(0, run.text.size());
            continue;
        }
        unsigned code = run.first;
        for (std::size_t pos = 0; pos < run.text.size() && code < 256; ++code) {
            const std::size_t length = Utf8SequenceLength(run.text, pos);
            places[code] = place(pos, length);
            pos += length;
        }
    }
    return places;
}();

std::string_view Chara1Text(std::uint8_t code)
{
    const Chara1Place& p = kChara1Places[code];
    return p.none ? NoCharacter : Chara1Runs[p.run].text.substr(p.offset, p.length);
}

constexpr std::array<std::string_view, 0x68> Chara2Table = {
    "が", "ぎ", "ぐ", "げ", "ご", "ざ", "じ", "ず",       //
    "ぜ", "ぞ", "だ", "ぢ", "づ", "で", "ど", "・゛",     //
    "ば", "び", "ぶ", "べ", "ぼ", "ォ゛", "ャ゛", "ュ゛",  //
    "ぱ", "ぴ", "ぷ", "ぺ", "ぽ", "ヴ", "エ゛", "オ゛",    //
    "ガ", "ギ", "グ", "ゲ", "ゴ", "ザ", "ジ", "ズ",       //
    "ゼ", "ゾ", "ダ", "ヂ", "ヅ", "デ", "ド", "ヴ",       //
    "バ", "ビ", "ブ", "ベ", "ボ", "ビ", "ブ", "ベ",       //
    "パ", "ピ", "プ", "ペ", "ポ", "モ゛", "ヤ゛", "ユ゛",  //
    "ヨ゛", "ラ゛", "リ゛", "ル゛", "ロ゛", "ワ゛", "ン゛", "､､゛", //
    "､､゛", "。゛", "だ", "ぢ", "づ", "で", "ど", "な゛",  //
    "に゛", "ぬ゛", "ね゛", "の゛", "ば", "び", "ぶ", "べ", //
    "ぼ", "ま゛", "み゛", "む゛", "め゛", "も゛", "や゛", "ゆ゛", //
    "よ゛", "ら゛", "り゛", "る゛", "れ゛", "ろ゛", "わ゛", "ん゛", //
};

// Every text that has a code, with its shortest byte sequence (a table-1
// code beats an escaped table-2 index with the same text).
struct Encoder {
    std::unordered_map<std::string_view, std::vector<std::uint8_t>> codes;
    std::size_t longest = 0; // in UTF-8 characters
};

std::size_t CharacterCount(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count)
        pos += std::max<std::size_t>(1, Utf8SequenceLength(text, pos));
    return count;
}

const Encoder& TheEncoder()
{
    static const Encoder encoder = [] {
        Encoder e;
        auto add = [&e](std::string_view text, std::vector<std::uint8_t> bytes) {
            if (text.empty() || text == NoCharacter)
                return;
            auto [it, inserted] = e.codes.try_emplace(text, bytes);
            if (!inserted && bytes.size() < it->second.size())
                it->second = std::move(bytes);
            e.longest = std::max(e.longest, CharacterCount(text));
        };
        for (unsigned code = 1; code < 256; ++code)
            if (code != GameTextEscape)
                add(Chara1Text(static_cast<std::uint8_t>(code)), {static_cast<std::uint8_t>(code)});
        for (unsigned index = 0; index < Chara2Table.size(); ++index)
            add(Chara2Table[index], {GameTextEscape, static_cast<std::uint8_t>(index)});
        return e;
    }();
    return encoder;
}

} // namespace

std::string_view FuncChara1(std::uint8_t code)
{
    return Chara1Text(code);
}

std::string_view FuncChara2(std::uint8_t index)
{
    return index < Chara2Table.size() ? Chara2Table[index] : std::string_view();
}

std::string DecodeGameText(std::span<const std::uint8_t> bytes, std::size_t start, int characters)
{
    // Past the end every byte is 0, so the position need not move on there.
    std::size_t p = start;
    const auto next = [&]() -> std::uint8_t { return p < bytes.size() ? bytes[p++] : 0; };
    std::string text;
    for (int n = 0; n < characters; ++n) {
        const std::uint8_t byte = next();
        if (byte == GameTextEscape)
            text += FuncChara2(next());
        else
            text += FuncChara1(byte);
    }
    return text;
}

namespace {

// Shortest paths over character boundaries: best[i] is the fewest bytes that
// encode text[0, i) (None when it cannot be written), from[i] the boundary
// where the last token of that encoding starts.
constexpr std::size_t None = std::numeric_limits<std::size_t>::max();

struct Paths {
    std::vector<std::size_t> best;
    std::vector<std::size_t> from;
};

Paths ShortestPaths(std::string_view text)
{
    const Encoder& encoder = TheEncoder();
    Paths paths{std::vector<std::size_t>(text.size() + 1, None), std::vector<std::size_t>(text.size() + 1, 0)};
    paths.best[0] = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t step = Utf8SequenceLength(text, pos);
        if (step == 0)
            break;
        if (paths.best[pos] != None) {
            std::size_t end = pos;
            for (std::size_t n = 0; n < encoder.longest && end < text.size(); ++n) {
                const std::size_t length = Utf8SequenceLength(text, end);
                if (length == 0)
                    break;
                end += length;
                const auto it = encoder.codes.find(text.substr(pos, end - pos));
                if (it != encoder.codes.end() && paths.best[pos] + it->second.size() < paths.best[end]) {
                    paths.best[end] = paths.best[pos] + it->second.size();
                    paths.from[end] = pos;
                }
            }
        }
        pos += step;
    }
    return paths;
}

} // namespace

std::optional<std::vector<std::uint8_t>> EncodeGameText(std::string_view text)
{
    const Paths paths = ShortestPaths(text);
    if (paths.best[text.size()] == None)
        return std::nullopt;
    const Encoder& encoder = TheEncoder();
    std::vector<std::uint8_t> bytes;
    for (std::size_t end = text.size(); end > 0; end = paths.from[end]) {
        const auto& token = encoder.codes.find(text.substr(paths.from[end], end - paths.from[end]))->second;
        bytes.insert(bytes.begin(), token.begin(), token.end());
    }
    return bytes;
}

std::size_t WritableGameTextPrefix(std::string_view text)
{
    const Paths paths = ShortestPaths(text);
    std::size_t longest = 0;
    for (std::size_t end = 0; end <= text.size(); ++end)
        if (paths.best[end] != None)
            longest = end;
    return longest;
}

} // namespace valgard
