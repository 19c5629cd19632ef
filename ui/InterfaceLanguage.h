#pragma once

#include "vocab/InterfaceLanguageChoice.h"

#include <QString>

namespace valgard {

// The language of the editor's own texts. The texts in the code are
// Japanese; English comes from a Qt translation compiled into the program.
// Catalogue texts (names, classes, items, stages) are never translated.
class InterfaceLanguage {
public:
    using Language = UiLanguage;

    // The language the settings value names (LanguageFromSetting: "en",
    // "ja", "English", "日本語"); for an empty or unknown value, the system's
    // language (LanguageFromEnvironment).
    static Language choose(const QString& settingText);
    // Whether a settings value names a language; false for the empty one.
    static bool names(const QString& settingText);

    static QString code(Language language);
    // The language's name in itself, as the language menu shows it.
    static QString name(Language language);

    // Loads the texts of the language into the application: the editor's
    // English translation, or Qt's own Japanese catalogue for its dialogs.
    // Call once, after QApplication and before any window. False when a
    // catalogue could not be loaded (the texts stay as they are).
    static bool install(Language language);
    // The language installed last (Japanese before any install).
    static Language current();
};

} // namespace valgard
