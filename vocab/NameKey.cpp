/*
 * Builds the grid of name-entry keys once and keeps it for the run. Each KeyRun expands into keys
 * with consecutive codes and evenly spaced columns in one row. The keys are then sorted into
 * reading order by row and then column. NameKeys returns a view of that static array, built on its
 * first call.
 */
#include "vocab/NameKey.h"

#include <algorithm>
#include <array>

namespace valgard {

namespace {

// A run of keys in one row: captions separated by blanks, codes counting up
// from `firstCode`, columns counting up from `firstColumn` by `columnStep`.
struct KeyRun {
    int row;
    int firstColumn;
    int columnStep;
    // The captions are split at single ASCII spaces, and one piece may be several characters, such
    // as "(兜)".
    std::string_view captions;
    // For a plain run this is a one-byte code, and for an escaped run it is the index written
    // after the escape byte: "が" is index 0.
    int firstCode;
    bool escaped;
};

constexpr bool Plain = false;
constexpr bool Escaped = true;

// Columns may leave gaps: the や run steps by 2, so や is code 244 at column 1, ゆ 245 at column 3
// and よ 246 at column 5. The runs need not be in column order, because BuildKeys sorts them
// afterwards.
constexpr KeyRun KeyRuns[] = {
    {1, 1, 1, "あ い う え お", 145, Plain},
    {1, 6, 1, "ア イ ウ エ オ", 177, Plain},
    {1, 11, 1, "が ぎ ぐ げ ご", 0, Escaped},
    {1, 16, 1, "ガ ギ グ ゲ ゴ", 32, Escaped},
    {2, 1, 1, "か き く け こ", 150, Plain},
    {2, 6, 1, "カ キ ク ケ コ", 182, Plain},
    {2, 11, 1, "ざ じ ず ぜ ぞ", 5, Escaped},
    {2, 16, 1, "ザ ジ ズ ゼ ゾ", 37, Escaped},
    {3, 1, 1, "さ し す せ そ", 155, Plain},
    {3, 6, 1, "サ シ ス セ ソ", 187, Plain},
    {3, 11, 1, "だ ぢ づ で ど", 10, Escaped},
    {3, 16, 1, "ダ ヂ ヅ デ ド", 42, Escaped},
    {4, 1, 1, "た ち つ て と", 224, Plain},
    {4, 6, 1, "タ チ ツ テ ト", 192, Plain},
    {4, 11, 1, "ば び ぶ べ ぼ", 16, Escaped},
    {4, 16, 1, "バ ビ ブ ベ ボ", 48, Escaped},
    {5, 1, 1, "な に ぬ ね の", 229, Plain},
    {5, 6, 1, "ナ ニ ヌ ネ ノ", 197, Plain},
    {5, 11, 1, "ぱ ぴ ぷ ぺ ぽ", 24, Escaped},
    {5, 16, 1, "パ ピ プ ペ ポ", 56, Escaped},
    {6, 1, 1, "は ひ ふ へ ほ", 234, Plain},
    {6, 6, 1, "ハ ヒ フ ヘ ホ", 202, Plain},
    {6, 11, 1, "ゃ ゅ ょ っ ー", 140, Plain},
    {6, 16, 1, "ャ ュ ョ ッ", 172, Plain},
    {6, 20, 1, "ヴ", 47, Escaped},
    {7, 1, 1, "ま み む め も", 239, Plain},
    {7, 6, 1, "マ ミ ム メ モ", 207, Plain},
    {7, 11, 1, "ぁ ぃ ぅ ぇ ぉ", 135, Plain},
    {7, 16, 1, "ァ ィ ゥ ェ ォ", 167, Plain},
    {8, 1, 2, "や ゆ よ", 244, Plain},
    {8, 6, 2, "ヤ ユ ヨ", 212, Plain},
    {8, 11, 1, "0 1 2 3 4 5 6 7 8 9", 48, Plain},
    {9, 1, 1, "ら り る れ ろ", 247, Plain},
    {9, 6, 1, "ラ リ ル レ ロ", 215, Plain},
    {9, 11, 1, "% ＆", 37, Plain},
    {9, 13, 1, "+ ， －", 43, Plain},
    {9, 16, 1, "． /", 46, Plain},
    {9, 18, 1, ":", 58, Plain},
    {9, 19, 1, "= ｜", 61, Plain},
    {10, 1, 1, "わ", 252, Plain},
    {10, 3, 1, "を", 134, Plain},
    {10, 5, 1, "ん", 253, Plain},
    {10, 6, 1, "ワ", 220, Plain},
    {10, 8, 1, "ヲ", 166, Plain},
    {10, 10, 1, "ン", 221, Plain},
    {10, 11, 1, "?", 63, Plain},
    {10, 12, 1, "‥", 127, Plain},
    {10, 13, 1, "。 『 』 、 ・", 161, Plain},
    {11, 1, 1, "A B C D E F G H I J K L M N O P Q R S T", 65, Plain},
    {12, 1, 1, "U V W X Y Z", 85, Plain},
    {12, 8, 1, "(兜) (鎧) (盾) (手)", 39, Plain},
    {12, 12, 1, "(腕) (ア)", 59, Plain},
    {12, 14, 1, "(剣) (槍) (斧) (弓) (杖) (具)", 128, Plain},
};

std::array<NameKey, NameKeyCount> BuildKeys()
{
    std::array<NameKey, NameKeyCount> keys{};
    std::size_t n = 0;
    for (const KeyRun& run : KeyRuns) {
        int column = run.firstColumn;
        int code = run.firstCode;
        std::size_t pos = 0;
        // Once the array is full, any further captions are not read.
        while (pos < run.captions.size() && n < keys.size()) {
            std::size_t end = run.captions.find(' ', pos);
            if (end == std::string_view::npos)
                end = run.captions.size();
            // The code is narrowed to one byte, and every run here stays within 0..255.
            keys[n++] = NameKey{run.captions.substr(pos, end - pos), static_cast<std::uint8_t>(code), run.escaped,
                                run.row, column};
            column += run.columnStep;
            ++code;
            // After the last caption, end is the text's size, so pos moves one past it and the
            // loop ends.
            pos = end + 1;
        }
    }
    // Only the filled keys are sorted, and any slots after n stay value-initialised at the end.
    // The sort is stable, so keys sharing a row and column keep their run order.
    std::stable_sort(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(n), [](const NameKey& a, const NameKey& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    return keys;
}

} // namespace

std::span<const NameKey> NameKeys()
{
    // A function-local static is initialised once, on the first call, even with concurrent
    // callers. The returned span stays valid for the rest of the run.
    static const std::array<NameKey, NameKeyCount> keys = BuildKeys();
    return keys;
}

} // namespace valgard
