#include "ui/InterfaceLanguage.h"

#include "store/SystemError.h"
#include "ui/QtTranslations.h"

#include <QCoreApplication>
#include <QTranslator>

namespace valgard {

namespace {

InterfaceLanguage::Language installed = InterfaceLanguage::Language::Japanese;

} // namespace

InterfaceLanguage::Language InterfaceLanguage::choose(const QString& settingCode)
{
    if (settingCode == code(Language::English))
        return Language::English;
    if (settingCode == code(Language::Japanese))
        return Language::Japanese;
    return fromSystem();
}

InterfaceLanguage::Language InterfaceLanguage::fromSystem()
{
    // gettext's order: LANGUAGE is a list of preferences; the locale
    // variables name one locale each.
    QString name = qEnvironmentVariable("LANGUAGE").section(QLatin1Char(':'), 0, 0);
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (!name.isEmpty())
            break;
        name = qEnvironmentVariable(variable);
    }
    return name.startsWith(QLatin1String("en")) ? Language::English : Language::Japanese;
}

QString InterfaceLanguage::code(Language language)
{
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("ja");
}

bool InterfaceLanguage::install(Language language)
{
    installed = language;
    SetReasonLanguage(language == Language::English ? ReasonLanguage::English : ReasonLanguage::Japanese);
    if (language == Language::Japanese)
        return QtTranslations::install();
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
