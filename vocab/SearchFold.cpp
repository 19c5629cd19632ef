/*
 * Folds text into code points that can be compared for substring search. Each UTF-8 sequence is
 * decoded, and half-width kana and hiragana become full-width katakana. A katakana is held back
 * one step so that a following voicing mark can merge into it. FoldOne then maps full-width ASCII
 * and Latin capitals, and MatchesSearch folds both sides before searching.
 */
#include "vocab/SearchFold.h"

#include "vocab/Utf8.h"

#include <array>

namespace valgard {

namespace {

// Half-width katakana U+FF66..U+FF9D and their full-width forms.
constexpr std::array<char32_t, 0xFF9D - 0xFF66 + 1> kHalfWidthKana = {
    U'ヲ', U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ', U'ャ', U'ュ', U'ョ', U'ッ', U'ー', U'ア', U'イ', U'ウ', U'エ', U'オ',
    U'カ', U'キ', U'ク', U'ケ', U'コ', U'サ', U'シ', U'ス', U'セ', U'ソ', U'タ', U'チ', U'ツ', U'テ', U'ト', U'ナ',
    U'ニ', U'ヌ', U'ネ', U'ノ', U'ハ', U'ヒ', U'フ', U'ヘ', U'ホ', U'マ', U'ミ', U'ム', U'メ', U'モ', U'ヤ', U'ユ',
    U'ヨ', U'ラ', U'リ', U'ル', U'レ', U'ロ', U'ワ', U'ン'};

// Expects a length from Utf8SequenceLength, so the bytes are well formed; a length of 4 takes the
// default branch.
char32_t Decode(std::string_view text, std::size_t pos, std::size_t length)
{
    const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(text[pos + i])); };
    switch (length) {
    case 1: return byte(0);
    case 2: return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3: return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    default: return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
    }
}

bool IsVoicingMark(char32_t c) { return c == 0xFF9E || c == 0x3099 || c == 0x309B; }
bool IsSemiVoicingMark(char32_t c) { return c == 0xFF9F || c == 0x309A || c == 0x309C; }

// The katakana with a voicing mark, or 0 when the pair has no single character.
char32_t Voiced(char32_t kana)
{
    // カ..ト and ハ..ホ: the voiced form follows its kana, except where
    // small or other letters sit between them (ッ before ツ).
    if ((kana >= U'カ' && kana <= U'ヂ' && (kana - U'カ') % 2 == 0) || kana == U'ツ' || kana == U'テ' || kana == U'ト')
        return kana + 1;
    // Each entry in this run is base, voiced, then semi-voiced (ハ U+30CF, バ U+30D0, パ U+30D1), so
    // only every third code point takes a mark.
    if (kana >= U'ハ' && kana <= U'ホ' && (kana - U'ハ') % 3 == 0)
        return kana + 1;
    if (kana == U'ウ')
        return U'ヴ';
    return 0;
}

char32_t SemiVoiced(char32_t kana)
{
    return kana >= U'ハ' && kana <= U'ホ' && (kana - U'ハ') % 3 == 0 ? kana + 2 : 0;
}

char32_t FoldOne(char32_t c)
{
    if (c == 0x3000) // ideographic space
        return U' ';
    if (c >= 0xFF01 && c <= 0xFF5E) // full-width ASCII
        c = c - 0xFF01 + U'!';
    if (c >= U'A' && c <= U'Z')
        return c - U'A' + U'a';
    return c;
}

} // namespace

std::u32string FoldForSearch(std::string_view utf8)
{
    std::u32string folded;
    // Each code point uses at least one byte, so the byte count is an upper bound on the output
    // size.
    folded.reserve(utf8.size());
    char32_t pending = 0; // a kana that a voicing mark may still join
    const auto flush = [&] {
        if (pending)
            folded += FoldOne(pending);
        pending = 0;
    };
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t length = Utf8SequenceLength(utf8, pos);
        // A malformed byte is skipped alone, and its stray continuation bytes also measure 0 and
        // are skipped one by one.
        if (length == 0) {
            ++pos;
            continue;
        }
        char32_t c = Decode(utf8, pos, length);
        pos += length;
        // A mark with no kana pending, or one that cannot join (ア plus ゛), falls through and is
        // kept as its own character below.
        if (pending && (IsVoicingMark(c) || IsSemiVoicingMark(c))) {
            // Example: か then ﾞ makes カ pending, and Voiced turns it into ガ, which is emitted at
            // once.
            if (const char32_t joined = IsVoicingMark(c) ? Voiced(pending) : SemiVoiced(pending)) {
                pending = joined;
                flush();
                continue;
            }
        }
        flush();
        if (c >= 0xFF66 && c <= 0xFF9D)
            c = kHalfWidthKana[c - 0xFF66];
        else if (c == 0xFF9E)
            c = 0x309B;
        else if (c == 0xFF9F)
            c = 0x309C;
        else if (c == 0xFF65)
            c = U'・';
        else if (c >= U'ぁ' && c <= U'ゖ')
            c = c - U'ぁ' + U'ァ';
        // Hiragana has already been shifted into this range, so it also waits for a possible mark.
        if (c >= U'ァ' && c <= U'ヶ')
            pending = c;
        else
            folded += FoldOne(c);
    }
    // Emits a kana still pending at the end of the text.
    flush();
    return folded;
}

bool MatchesSearch(std::string_view text, std::string_view query)
{
    const std::u32string wanted = FoldForSearch(query);
    // A query made only of invalid bytes also folds to empty and so matches any text.
    return wanted.empty() || FoldForSearch(text).find(wanted) != std::u32string::npos;
}

} // namespace valgard
