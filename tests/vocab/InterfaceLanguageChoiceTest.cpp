/*
 * Tests how the interface language is chosen, both from the locale environment variables and from
 * a stored setting or a menu name. Lookups go through a lambda over each case's map, so the real
 * process environment is never read.
 */
#include "vocab/InterfaceLanguageChoice.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace valgard {
namespace {

constexpr auto ja = UiLanguage::Japanese;
constexpr auto en = UiLanguage::English;

TEST(LanguageFromEnvironment, JapaneseOnlyForAJapaneseSystem)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> environment;
        UiLanguage expected;
    };
    // The cases fix this order: LC_ALL, then LC_MESSAGES, then LANG decide the locale. LANGUAGE
    // overrides them only when some non-C locale is set, and its first entry that is a supported
    // language wins. Japanese needs the language part "ja", so "jv" gives English, and anything
    // else falls to English.
    const Case cases[] = {
        {"nothing set", {}, en},
        {"Japanese LANG", {{"LANG", "ja_JP.UTF-8"}}, ja},
        {"bare ja", {{"LANG", "ja"}}, ja},
        {"English LANG", {{"LANG", "en_GB.UTF-8"}}, en},
        {"German", {{"LANG", "de_DE.UTF-8"}}, en},
        {"French", {{"LANG", "fr_FR"}}, en},
        {"Javanese is not Japanese", {{"LANG", "jv_ID.UTF-8"}}, en},
        {"C", {{"LANG", "C"}}, en},
        {"C.UTF-8", {{"LANG", "C.UTF-8"}}, en},
        {"empty LANG", {{"LANG", ""}}, en},
        {"LC_ALL before LANG", {{"LC_ALL", "ja_JP.UTF-8"}, {"LANG", "en_US.UTF-8"}}, ja},
        {"LC_MESSAGES before LANG", {{"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, en},
        {"LC_ALL before LC_MESSAGES", {{"LC_ALL", "de_DE"}, {"LC_MESSAGES", "ja_JP"}}, en},
        {"LANGUAGE before the locale", {{"LANGUAGE", "ja"}, {"LANG", "en_US.UTF-8"}}, ja},
        {"LANGUAGE: first entry of ours", {{"LANGUAGE", "de:ja:en"}, {"LANG", "de_DE.UTF-8"}}, ja},
        {"LANGUAGE: none of ours", {{"LANGUAGE", "de:fr"}, {"LANG", "ja_JP.UTF-8"}}, en},
        {"LANGUAGE ignored in the C locale", {{"LANGUAGE", "ja"}, {"LANG", "C.UTF-8"}}, en},
        {"LANGUAGE ignored without a locale", {{"LANGUAGE", "ja"}}, en},
        {"empty LANGUAGE", {{"LANGUAGE", ""}, {"LANG", "ja_JP.UTF-8"}}, ja},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An unset name gives a null pointer, as getenv does, while an empty value counts as set
        // but empty.
        const auto lookup = [&c](const char* name) -> const char* {
            const auto it = c.environment.find(name);
            return it == c.environment.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(LanguageFromEnvironment(lookup), c.expected);
    }
}

TEST(LanguageFromSetting, CodesAndTheMenusNames)
{
    struct Case {
        const char* text;
        std::optional<UiLanguage> expected;
    };
    // Codes and full names are matched without regard to case and with surrounding blanks trimmed.
    // Prefixes such as "Eng" and "日本" and region forms such as "en_US" give nullopt.
    const Case cases[] = {
        {"ja", ja},          {"en", en},           {"EN", en},          {" en ", en},
        {"English", en},     {"english", en},      {"ENGLISH", en},     {"日本語", ja},
        {"Japanese", ja},    {"", std::nullopt},   {"fr", std::nullopt}, {"en_US", std::nullopt},
        {"Eng", std::nullopt}, {"日本", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LanguageFromSetting(c.text), c.expected);
    }
    // What the menu shows and the file stores reads back as the same language.
    for (const UiLanguage language : {ja, en}) {
        // Both the menu name and the stored code of each language read back as that language.
        EXPECT_EQ(LanguageFromSetting(LanguageName(language)), language);
        EXPECT_EQ(LanguageFromSetting(LanguageCode(language)), language);
    }
}

} // namespace
} // namespace valgard
