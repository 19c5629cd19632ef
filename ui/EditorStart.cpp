/*
 * Turns main's arguments into a running editor, or into a printed answer and an exit status. parse
 * reads one command line. printOnlyAnswer runs it before any QApplication exists, on argv with the
 * toolkit's own options removed, so help, version and usage errors need no display. run builds the
 * application, parses again on what Qt leaves, installs font and language, and calls start. start
 * loads the catalogue pack before building the main window and opening FILE.
 */
#include "ui/EditorStart.h"

#include "store/Settings.h"
#include "ui/AppFont.h"
#include "ui/AppIdentity.h"
#include "ui/ConsoleText.h"
#include "ui/InterfaceLanguage.h"
#include "ui/MainWindow.h"
#include "ui/Prompt.h"
#include "vocab/CataloguePack.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <string_view>

#ifndef VALGARD_VERSION
// A build that defines no version prints "valgard-editor 0" for --version.
#define VALGARD_VERSION "0"
#endif

namespace valgard {

namespace {

// Converts to the local 8-bit file-name encoding that QFile itself uses.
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

// Status 2, the convention for a command line in error.
int UsageError(const QString& message)
{
    PrintError(QStringLiteral("valgard-editor: ") + message);
    PrintError(QStringLiteral("Try 'valgard-editor --help' for more information."));
    return 2;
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
    // An unknown option or a missing DIR after --catalogue ends up here.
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
    // Any second positional argument is an error, so FILE is at most one path.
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

namespace {

// The options that Qt's application classes and the X11 platform take out
// of the command line themselves, with one dash or two. Those with a value
// take the next argument; "-style=NAME" and the like carry it in themselves.
constexpr std::string_view kToolkitOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry",
    "qwindowtitle", "title", "qwindowicon", "icon", "session", "style", "stylesheet", "display",
    "name", "visual", "qmljsdebugger"};
constexpr std::string_view kToolkitFlags[] = {"reverse", "widgetcount", "testability", "nograb", "dograb", "sync"};

// The command line without the options the toolkit takes.
QStringList WithoutToolkitOptions(int argc, char* argv[])
{
    QStringList kept;
    for (int i = 0; i < argc; ++i) {
        std::string_view arg = argv[i];
        // The program's name, a lone "-", plain words and "--" are always kept, never matched
        // against the toolkit's names.
        if (i == 0 || arg.size() < 2 || arg[0] != '-' || arg == "--") {
            kept.append(QString::fromLocal8Bit(argv[i]));
            continue;
        }
        // Strips one or two dashes: "--style=fusion" and "-style=fusion" both become
        // "style=fusion".
        arg.remove_prefix(arg[1] == '-' ? 2 : 1);
        const auto named = [arg](std::string_view name) {
            // A prefix counts only when "=" follows it: "stylesheet" is not taken as "style"
            // because its sixth character is 's'.
            return arg == name || (arg.size() > name.size() && arg.substr(0, name.size()) == name
                                   && arg[name.size()] == '=');
        };
        bool taken = false;
        for (const std::string_view name : kToolkitOptionsWithValue) {
            if (!named(name))
                continue;
            taken = true;
            // A value given as the next argument goes too: "-style fusion" drops both words.
            if (arg == name)
                ++i;
            break;
        }
        // Flags take no value, so only an exact match removes them.
        for (const std::string_view name : kToolkitFlags)
            taken = taken || arg == name;
        if (!taken)
            kept.append(QString::fromLocal8Bit(argv[i]));
    }
    return kept;
}

} // namespace

std::optional<EditorStart::Arguments> EditorStart::printOnlyAnswer(int argc, char* argv[])
{
    // A command line that would run the editor gives nullopt, so run parses it again after
    // QApplication has taken its options.
    const Arguments early = parse(WithoutToolkitOptions(argc, argv));
    if (early.action != Arguments::Action::Help && early.action != Arguments::Action::Version)
        return early.action == Arguments::Action::Error ? std::optional(early) : std::nullopt;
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
        // A pack beside the program is reported only when the loader returns a result, under the
        // pack folder's path.
        if (const auto result = LoadCataloguePackBeside(fsPath(beside)))
            reportPack(*result, beside + QLatin1Char('/') + QString::fromLatin1(CataloguePackFolderName.data(),
                                                                                CataloguePackFolderName.size()));
    }
    // The window comes after the pack, so the file it reads at start already shows catalogue
    // names.
    auto window = std::make_unique<MainWindow>(settingsPath, nullptr, hiddenPagesAfterFirstPaint);
    if (!arguments.file.isEmpty())
        window->openPath(arguments.file);
    return window;
}

int EditorStart::run(int argc, char* argv[], const std::function<void(QWidget&)>& beforeShow)
{
    // --help, --version and a usage error are answered before QApplication,
    // which needs a display.
    if (const auto answer = printOnlyAnswer(argc, argv)) {
        if (answer->action == Arguments::Action::Error)
            return UsageError(answer->message);
        PrintText(stdout, answer->message);
        return 0;
    }

    // QApplication removes the options it handles from argc and argv, so parsing
    // QApplication::arguments() sees only the editor's own.
    QApplication app(argc, argv);
    AppIdentity::install();

    const Arguments arguments = parse(QApplication::arguments());
    if (arguments.action == Arguments::Action::Help || arguments.action == Arguments::Action::Version) {
        PrintText(stdout, arguments.message);
        return 0;
    }
    if (arguments.action == Arguments::Action::Error)
        return UsageError(arguments.message);

    AppFont::install();
    // The language is chosen before any window exists: the windows take
    // their texts once, when they are built.
    const Settings settings(Settings::defaultPath(QCoreApplication::applicationFilePath()));
    const QString chosen = settings.language();
    // Only a non-empty setting that names no language gets the warning; an empty one quietly falls
    // to choose's default.
    if (!chosen.isEmpty() && !InterfaceLanguage::names(chosen))
        PrintError(QStringLiteral("valgard-editor: ") + settings.path() + QStringLiteral(": Language=") + chosen
                   + QStringLiteral(" names no language of the editor (en, ja, or a name the language menu shows);"
                                    " the system's language is used"));
    InterfaceLanguage::install(InterfaceLanguage::choose(chosen));
    // The first paint comes before the pages nobody sees yet.
    const auto window = start(arguments, QString(), true);
    if (beforeShow)
        beforeShow(*window);
    window->show();
    return app.exec();
}

} // namespace valgard
