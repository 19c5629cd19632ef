#pragma once

#include "model/Campaign.h"

#include <string>
#include <string_view>
#include <variant>

namespace valgard {

// A name typed as text, entered key by key as the name keyboard would: each
// character must be the caption of one of its keys. The fullwidth forms of
// the halfwidth captions (digits, letters, "%", "+", "(兜)", ...) are taken
// too, so a name copied from a decoded save can be typed back. At most 8
// characters. The result is the keyboard's 16 bytes, or why it was refused.
std::variant<LeaderNameBytes, std::string> EnterNameOnKeyboard(std::string_view text);

} // namespace valgard
