#pragma once

#include <string>
#include <string_view>

namespace valgard {

// Search text for finding a name or a class by part of it, as a user types
// it: full-width letters, digits and signs read as their ASCII forms, Latin
// letters in either case alike, half-width katakana as full-width (a
// following voicing mark joins its kana: ｶﾞ is ガ), and hiragana as
// katakana. Returns the folded text as code points; bytes that are not
// UTF-8 are left out.
std::u32string FoldForSearch(std::string_view utf8);

// Whether text contains query, both folded; an empty query is in every text.
bool MatchesSearch(std::string_view text, std::string_view query);

} // namespace valgard
