/*
 * Checks a whole text sequence by sequence, failing at the first position whose length is zero.
 */
#include "vocab/Utf8.h"

namespace valgard {

bool IsUtf8(std::string_view text)
{
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, pos);
        if (length == 0)
            return false;
        pos += length;
    }
    return true;
}

} // namespace valgard
