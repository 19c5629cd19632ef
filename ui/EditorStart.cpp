#include "ui/EditorStart.h"

#include "ui/TForm1.h"

#include <QCommandLineParser>

#include <iostream>

namespace valgard {

EditorStart::Arguments EditorStart::parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Valgard セーブデータ改造ツール"));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help."));
    const QCommandLineOption catalogue(QStringLiteral("catalogue"),
                                       QStringLiteral("Read the catalogue texts from the pack in DIR."),
                                       QStringLiteral("DIR"));
    parser.addOption(help);
    parser.addOption(catalogue);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The .srm file to open."), QStringLiteral("[FILE]"));

    Arguments result;
    if (!parser.parse(arguments)) {
        result.action = Arguments::Action::Error;
        result.message = parser.errorText();
        return result;
    }
    if (parser.isSet(help)) {
        result.action = Arguments::Action::Help;
        result.message = parser.helpText();
        return result;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        result.action = Arguments::Action::Error;
        result.message = QStringLiteral("only one FILE may be given");
        return result;
    }
    result.catalogueDir = parser.value(catalogue);
    if (!files.isEmpty())
        result.file = files.first();
    return result;
}

std::unique_ptr<TForm1> EditorStart::start(const Arguments& arguments, const QString& settingsPath)
{
    if (!arguments.catalogueDir.isEmpty()) {
        std::cerr << "valgard-editor: --catalogue " << arguments.catalogueDir.toLocal8Bit().constData()
                  << ": this build cannot read catalogue packs; the built-in catalogues are used" << std::endl;
    }
    auto window = std::make_unique<TForm1>(settingsPath);
    if (!arguments.file.isEmpty())
        window->openPath(arguments.file);
    return window;
}

} // namespace valgard
