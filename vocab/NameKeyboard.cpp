#include "vocab/NameKeyboard.h"

#include "vocab/GameText.h"

namespace valgard {

void NameKeyboard::AddKey(const NameKey& key)
{
    if (charCount_ >= NameFieldChars)
        return;
    // Eight characters of at most two bytes each always fit in 16 bytes.
    if (key.escaped) {
        bytes_[byteCount_++] = GameTextEscape;
        bytes_[byteCount_++] = key.code;
    } else {
        bytes_[byteCount_++] = key.code;
    }
    texts_[charCount_++] = std::string(key.caption);
}

void NameKeyboard::RemoveLast()
{
    if (charCount_ == 0)
        return;
    // Walk from the start: an escape byte begins a two-byte character, and
    // its second byte is an index even when it is 25 itself.
    int last = 0;
    for (int i = 0; i < byteCount_; i += bytes_[i] == GameTextEscape ? 2 : 1)
        last = i;
    for (int i = last; i < byteCount_; ++i)
        bytes_[i] = 0;
    byteCount_ = last;
    texts_[--charCount_].clear();
}

const std::string& NameKeyboard::charText(int n) const
{
    static const std::string empty;
    return n >= 0 && n < static_cast<int>(texts_.size()) ? texts_[n] : empty;
}

std::string NameKeyboard::displayText() const
{
    std::string text;
    for (const std::string& part : texts_)
        text += part;
    return text;
}

} // namespace valgard
