// The floors of the start-up measurement, which quit after their first
// paint exactly as the editor does under scripts/measure-startup:
//   valgard_minimal_window         an empty main window of the editor's size
//   valgard_minimal_window --text  the same with the editor's font and one
//                                  Japanese menu title and status text, the
//                                  least a window showing the editor's text costs
#include "ui/AppFont.h"
#include "ui/ExitAfterShow.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(358, 420);
    if (QApplication::arguments().contains(QStringLiteral("--text"))) {
        valgard::AppFont::install();
        window.menuBar()->addMenu(QStringLiteral("ファイル"));
        window.statusBar()->showMessage(QStringLiteral("セーブデータ"));
    }
    valgard::ExitAfterShow::watch(window);
    window.show();
    return app.exec();
}
