#pragma once

#include "vocab/InterfaceLanguageChoice.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace valgard {

// The language of the tool's help, messages and text output, chosen once at
// the start of a run (English until then). JSON keys and codes never follow
// it; catalogue texts are the game's own in either.
void SetCliLanguage(UiLanguage language);
UiLanguage CliLanguage();

// A text of the tool in its language, each "{}" replaced by the next of
// args. The English text is the key of the tool's own table of Japanese
// texts; one the table lacks is shown in English.
std::string Say(std::string_view english, std::initializer_list<std::string_view> args = {});

// A long text (a help page) given in both languages where it is written.
std::string InLanguage(std::string_view english, std::string_view japanese);

} // namespace valgard
