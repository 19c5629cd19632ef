#include "cli/KeyboardName.h"

#include "cli/CliLanguage.h"

#include "vocab/GameText.h"
#include "vocab/NameKey.h"
#include "vocab/NameKeyboard.h"
#include "vocab/Utf8.h"

namespace valgard {

namespace {

// Fullwidth ASCII forms (U+FF01..U+FF5E) become their halfwidth originals;
// every other character stays. Applied to the keys' captions and to the
// text alike, so "Ａ" meets the key "A" and "（兜）" the key "(兜)".
std::string Halfwidth(std::string_view text)
{
    std::string out;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t n = Utf8SequenceLength(text, pos);
        if (n == 3) {
            const auto b0 = static_cast<unsigned char>(text[pos]);
            const auto b1 = static_cast<unsigned char>(text[pos + 1]);
            const auto b2 = static_cast<unsigned char>(text[pos + 2]);
            const unsigned cp = ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
            if (cp >= 0xFF01 && cp <= 0xFF5E) {
                out += static_cast<char>(cp - 0xFF01 + 0x21);
                pos += n;
                continue;
            }
        }
        out.append(text.substr(pos, n == 0 ? 1 : n));
        pos += n == 0 ? 1 : n;
    }
    return out;
}

} // namespace

std::variant<LeaderNameBytes, std::string> EnterNameOnKeyboard(std::string_view text)
{
    if (!IsUtf8(text))
        return Say("the name is not valid UTF-8");
    const std::string typed = Halfwidth(text);
    NameKeyboard keyboard;
    for (std::size_t pos = 0; pos < typed.size();) {
        // The longest caption that matches here; keys come in grid order,
        // so of two keys with one caption the first in the grid is pressed.
        const NameKey* best = nullptr;
        std::size_t bestLength = 0;
        for (const NameKey& key : NameKeys()) {
            const std::string caption = Halfwidth(key.caption);
            if (caption.size() > bestLength && typed.compare(pos, caption.size(), caption) == 0) {
                best = &key;
                bestLength = caption.size();
            }
        }
        if (!best) {
            const std::size_t n = Utf8SequenceLength(typed, pos);
            return Say("\"{}\" is not a key of the name keyboard", {typed.substr(pos, n == 0 ? 1 : n)});
        }
        if (keyboard.charCount() == NameFieldChars)
            return Say("a name has at most 8 characters");
        keyboard.AddKey(*best);
        pos += bestLength;
    }
    return keyboard.bytes();
}

} // namespace valgard
