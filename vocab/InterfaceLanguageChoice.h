#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace valgard {

// The two languages of the programs' own texts (the catalogue texts are
// never translated).
enum class UiLanguage { Japanese, English };

// The language a settings value names: its code, "ja" or "en", or its name
// as the editor's language menu shows it, "日本語" or "English" (also
// "Japanese"); ASCII letter case and surrounding blanks are ignored.
// nullopt for any other text, the empty one too.
std::optional<UiLanguage> LanguageFromSetting(std::string_view text);

// The system's language, read as gettext reads it: the locale is the first
// of LC_ALL, LC_MESSAGES and LANG that is set, and a "C" or "POSIX" locale
// (or none) gives English. Otherwise the list LANGUAGE, when set, decides by
// its first entry that is Japanese or English (English when none is); else
// the locale does. Japanese for a Japanese name ("ja", "ja_JP.UTF-8"),
// English for every other. variable reads the environment.
using EnvironmentLookup = std::function<const char*(const char*)>;
UiLanguage LanguageFromEnvironment(const EnvironmentLookup& variable);
UiLanguage LanguageFromEnvironment();

// "ja" or "en", as the settings file stores the choice.
std::string_view LanguageCode(UiLanguage language);
// The language's name in itself, as the language menu shows it.
std::string_view LanguageName(UiLanguage language);

} // namespace valgard
