/*
 * Works out the interface language from a settings value or from the process environment, and
 * gives each language's code and display name. Settings text is trimmed and compared with ASCII
 * case folding. The environment is read through a lookup passed in as a parameter, and the
 * overload without one reads the real environment with std::getenv.
 */
#include "vocab/InterfaceLanguageChoice.h"

#include <cstdlib>

namespace valgard {

namespace {

std::string_view Trimmed(std::string_view text)
{
    // Only ASCII blanks are trimmed, so other whitespace such as a full-width space stays part of
    // the value.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool SameLetters(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only ASCII capitals are lowered, so multibyte UTF-8 text is compared byte for byte.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// The language of a locale name (language[_territory][.codeset][@modifier])
// when it is one of ours.
std::optional<UiLanguage> LocaleLanguage(std::string_view locale)
{
    // With no separator, find_first_of gives npos and substr keeps the whole name: "ja_JP.UTF-8"
    // gives "ja", and "jav" matches neither language.
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    if (language == "ja")
        return UiLanguage::Japanese;
    if (language == "en")
        return UiLanguage::English;
    return std::nullopt;
}

} // namespace

std::optional<UiLanguage> LanguageFromSetting(std::string_view text)
{
    text = Trimmed(text);
    // The Japanese name is compared exactly because case means nothing for it, while "ENGLISH"
    // matches through SameLetters.
    if (SameLetters(text, "ja") || SameLetters(text, "Japanese") || text == LanguageName(UiLanguage::Japanese))
        return UiLanguage::Japanese;
    if (SameLetters(text, "en") || SameLetters(text, LanguageName(UiLanguage::English)))
        return UiLanguage::English;
    return std::nullopt;
}

UiLanguage LanguageFromEnvironment(const EnvironmentLookup& variable)
{
    const auto value = [&variable](const char* name) {
        const char* v = variable(name);
        return std::string_view(v ? v : "");
    };
    std::string_view locale;
    // An empty value counts as unset, so LANG is still reached when LC_ALL is "".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = value(name);
        if (!locale.empty())
            break;
    }
    // A C or POSIX locale overrides LANGUAGE, so LANGUAGE=ja with LANG=C gives English.
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C."))
        return UiLanguage::English;
    std::string_view list = value("LANGUAGE");
    while (!list.empty()) {
        // Entries are separated by colons, and an empty entry names no language and is skipped.
        // For "fr:ja_JP:en" the loop returns Japanese at the second entry.
        const std::size_t end = list.find(':');
        if (const auto language = LocaleLanguage(list.substr(0, end)))
            return *language;
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
    }
    // A nonempty LANGUAGE with no Japanese or English entry ends at English rather than falling
    // back to the locale.
    if (!value("LANGUAGE").empty())
        return UiLanguage::English;
    return LocaleLanguage(locale).value_or(UiLanguage::English);
}

UiLanguage LanguageFromEnvironment()
{
    return LanguageFromEnvironment([](const char* name) -> const char* { return std::getenv(name); });
}

std::string_view LanguageCode(UiLanguage language) { return language == UiLanguage::English ? "en" : "ja"; }

std::string_view LanguageName(UiLanguage language)
{
    return language == UiLanguage::English ? "English" : "日本語";
}

} // namespace valgard
