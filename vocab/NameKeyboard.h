#pragma once

#include "vocab/NameKey.h"

#include <array>
#include <cstdint>
#include <string>

namespace valgard {

// The name composed on the keyboard: up to 8 characters in 16 game-text
// bytes, zero-padded, and the keys' captions as the display text.
class NameKeyboard {
public:
    // Ignored when 8 characters are present.
    void AddKey(const NameKey& key);
    // Ignored when there is no character.
    void RemoveLast();

    const std::array<std::uint8_t, 16>& bytes() const { return bytes_; }
    int byteCount() const { return byteCount_; }
    int charCount() const { return charCount_; }
    const std::string& charText(int n) const;
    std::string displayText() const;

private:
    std::array<std::uint8_t, 16> bytes_{};
    std::array<std::string, 8> texts_{};
    int byteCount_ = 0;
    int charCount_ = 0;
};

} // namespace valgard
