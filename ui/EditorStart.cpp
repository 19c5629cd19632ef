#include "ui/EditorStart.h"

#include "store/Settings.h"
#include "ui/AppFont.h"
#include "ui/AppIdentity.h"
#include "ui/InterfaceLanguage.h"
#include "ui/MainWindow.h"
#include "ui/Prompt.h"
#include "vocab/CataloguePack.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <iostream>

#ifndef VALGARD_VERSION
#define VALGARD_VERSION "0"
#endif

namespace valgard {

namespace {

std::filesystem::path fsPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// A pack that fails its checks leaves the built-in texts in use.
void reportPack(const PackResult& result, const QString& dir)
{
    if (result.ok)
        return;
    const QString text =
        QCoreApplication::translate("EditorStart", "カタログを読み込めません。組み込みのカタログを使います\n%1\n%2");
    Prompt::warning(nullptr, text.arg(dir, QString::fromStdString(result.error)));
}

} // namespace

EditorStart::Arguments EditorStart::parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Valgard save editor: edits the battery save (.srm) of the "
                                                    "strategy RPG Valgard."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version."));
    const QCommandLineOption catalogue(QStringLiteral("catalogue"),
                                       QStringLiteral("Read the catalogue texts from the pack in DIR."),
                                       QStringLiteral("DIR"));
    parser.addOption(help);
    parser.addOption(version);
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
    if (parser.isSet(version)) {
        result.action = Arguments::Action::Version;
        result.message = QStringLiteral("valgard-editor " VALGARD_VERSION "\n");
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

std::optional<EditorStart::Arguments> EditorStart::printOnlyAnswer(int argc, char* argv[])
{
    QStringList raw;
    for (int i = 0; i < argc; ++i)
        raw.append(QString::fromLocal8Bit(argv[i]));
    const Arguments early = parse(raw);
    if (early.action != Arguments::Action::Help && early.action != Arguments::Action::Version)
        return std::nullopt;
    // A core application needs no display; it gives the usage line the
    // program's name.
    QCoreApplication core(argc, argv);
    return parse(QCoreApplication::arguments());
}

std::unique_ptr<MainWindow> EditorStart::start(const Arguments& arguments, const QString& settingsPath,
                                               bool hiddenPagesAfterFirstPaint)
{
    // The catalogues come first: the auto-read already shows names.
    if (!arguments.catalogueDir.isEmpty()) {
        reportPack(LoadCataloguePack(fsPath(arguments.catalogueDir)), arguments.catalogueDir);
    } else {
        const QString beside = QCoreApplication::applicationDirPath();
        if (const auto result = LoadCataloguePackBeside(fsPath(beside)))
            reportPack(*result, beside + QLatin1Char('/') + QString::fromLatin1(CataloguePackFolderName.data(),
                                                                                CataloguePackFolderName.size()));
    }
    auto window = std::make_unique<MainWindow>(settingsPath, nullptr, hiddenPagesAfterFirstPaint);
    if (!arguments.file.isEmpty())
        window->openPath(arguments.file);
    return window;
}

int EditorStart::run(int argc, char* argv[], const std::function<void(QWidget&)>& beforeShow)
{
    // --help and --version are answered before QApplication, which needs a display.
    if (const auto answer = printOnlyAnswer(argc, argv)) {
        std::cout << answer->message.toLocal8Bit().constData();
        return 0;
    }

    QApplication app(argc, argv);
    AppIdentity::install();

    const Arguments arguments = parse(QApplication::arguments());
    if (arguments.action == Arguments::Action::Help || arguments.action == Arguments::Action::Version) {
        std::cout << arguments.message.toLocal8Bit().constData();
        return 0;
    }
    if (arguments.action == Arguments::Action::Error) {
        std::cerr << "valgard-editor: " << arguments.message.toLocal8Bit().constData() << std::endl;
        return 2;
    }

    AppFont::install();
    // The language is chosen before any window exists: the windows take
    // their texts once, when they are built.
    const QString chosen = Settings(Settings::defaultPath(QCoreApplication::applicationFilePath())).language();
    InterfaceLanguage::install(InterfaceLanguage::choose(chosen));
    // The first paint comes before the pages nobody sees yet.
    const auto window = start(arguments, QString(), true);
    if (beforeShow)
        beforeShow(*window);
    window->show();
    return app.exec();
}

} // namespace valgard
