#pragma once

#include <QString>

namespace valgard {

// The language of the editor's own texts. The texts in the code are
// Japanese; English comes from a Qt translation compiled into the program.
// Catalogue texts (names, classes, items, stages) are never translated.
class InterfaceLanguage {
public:
    enum class Language { Japanese, English };

    // The setting's code ("ja" or "en") when the user has chosen one;
    // otherwise the system's language.
    static Language choose(const QString& settingCode);
    // English when the first of LANGUAGE (its first entry), LC_ALL,
    // LC_MESSAGES and LANG that is set starts with "en"; else Japanese.
    static Language fromSystem();

    static QString code(Language language);

    // Loads the texts of the language into the application: the editor's
    // English translation, or Qt's own Japanese catalogue for its dialogs.
    // Call once, after QApplication and before any window. False when a
    // catalogue could not be loaded (the texts stay as they are).
    static bool install(Language language);
    // The language installed last (Japanese before any install).
    static Language current();
};

} // namespace valgard
