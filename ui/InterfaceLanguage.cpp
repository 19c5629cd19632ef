/*
 * Maps a settings value to an interface language and installs it. choose falls back to the
 * environment's language when the setting names none; install records the choice, switches the
 * language of error reasons and command-line texts, then loads Qt's Japanese catalogue or the
 * editor's English translation from resources. current reports what install last recorded.
 */
#include "ui/InterfaceLanguage.h"

#include "cli/CliLanguage.h"
#include "store/SystemError.h"
#include "ui/QtTranslations.h"

#include <QCoreApplication>
#include <QTranslator>

namespace valgard {

namespace {

// Japanese until install runs, so current() has an answer before it.
InterfaceLanguage::Language installed = InterfaceLanguage::Language::Japanese;

std::optional<UiLanguage> Named(const QString& settingText) { return LanguageFromSetting(settingText.toStdString()); }

QString FromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

} // namespace

InterfaceLanguage::Language InterfaceLanguage::choose(const QString& settingText)
{
    // LanguageFromEnvironment is called even when the setting names a language, since value_or
    // takes its argument already evaluated.
    return Named(settingText).value_or(LanguageFromEnvironment());
}

bool InterfaceLanguage::names(const QString& settingText) { return Named(settingText).has_value(); }

QString InterfaceLanguage::code(Language language) { return FromView(LanguageCode(language)); }

QString InterfaceLanguage::name(Language language) { return FromView(LanguageName(language)); }

bool InterfaceLanguage::install(Language language)
{
    installed = language;
    SetReasonLanguage(language == Language::English ? ReasonLanguage::English : ReasonLanguage::Japanese);
    // The documents the windows read (a pasted slot or character) give
    // their refusals in the command line's words: in the same language.
    SetCliLanguage(language);
    if (language == Language::Japanese)
        return QtTranslations::install();
    // Parented to the application, so the translator lives as long as it does; on a failed load it
    // is deleted and nothing is installed.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral(":/i18n/valgard-editor_en.qm"))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

InterfaceLanguage::Language InterfaceLanguage::current() { return installed; }

} // namespace valgard
