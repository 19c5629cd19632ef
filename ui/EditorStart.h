#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class TForm1;

namespace valgard {

// The editor's command line, valgard-editor [--catalogue DIR] [FILE], and
// the start that follows it: the catalogue pack, then the main window with
// its settings (and the auto-read), then FILE.
class EditorStart {
public:
    struct Arguments {
        enum class Action { Run, Help, Error };
        Action action = Action::Run;
        QString catalogueDir;
        QString file;
        // The usage text for Help, the reason for Error.
        QString message;
    };

    // arguments as QCoreApplication::arguments() gives them, program first.
    static Arguments parse(const QStringList& arguments);
    // settingsPath empty: the program's own settings file.
    static std::unique_ptr<TForm1> start(const Arguments& arguments, const QString& settingsPath = QString());
};

} // namespace valgard
