#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace valgard {
class MainWindow;

// The editor's command line, valgard-editor [--catalogue DIR] [FILE] or
// --help / --version, and the start that follows it: the catalogue pack,
// then the main window with its settings (and the auto-read), then FILE.
class EditorStart {
public:
    struct Arguments {
        enum class Action { Run, Help, Version, Error };
        Action action = Action::Run;
        QString catalogueDir;
        QString file;
        // The text to print for Help and Version, the reason for Error.
        QString message;
    };

    // arguments as QCoreApplication::arguments() gives them, program first.
    static Arguments parse(const QStringList& arguments);
    // The answer to --help, --version or a command line in error, read
    // straight from main's argv (without the toolkit's own options, such as
    // -platform) before any QApplication exists: those only print, and must
    // work where no display is. nullopt for a command line that runs the
    // editor, which is parsed again once the application has taken its own
    // options.
    static std::optional<Arguments> printOnlyAnswer(int argc, char* argv[]);
    // settingsPath empty: the program's own settings file.
    // hiddenPagesAfterFirstPaint: see MainWindow; the program's own start sets it.
    static std::unique_ptr<MainWindow> start(const Arguments& arguments, const QString& settingsPath = QString(),
                                             bool hiddenPagesAfterFirstPaint = false);
    // The whole program from main's arguments to the end of its event loop:
    // the print-only answers, the application, the interface language, the
    // start and the window shown. beforeShow, when given, sees the main
    // window just before it is first shown (the start-up benchmark watches
    // for its first paint there). Returns the exit status.
    static int run(int argc, char* argv[], const std::function<void(QWidget&)>& beforeShow = {});
};

} // namespace valgard
