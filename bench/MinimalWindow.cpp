// The floors of the start-up measurement, which quit after their first
// paint exactly as valgard_startup_editor does (scripts/measure):
//   valgard_minimal_window         an empty main window of the editor's size;
//                                  it draws no text, so it never starts the
//                                  font machinery before its first paint
//   valgard_minimal_window --text  the least any window showing the editor's
//                                  kind of content costs: the editor's font,
//                                  set before any widget exists as the
//                                  editor's start sets it, a menu bar, three
//                                  tabs and a list of 100 rows of Japanese
//                                  text, a status line
// The editor is compared with the text floor; the empty one shows how much
// of any start is the toolkit's text and font set-up.
#include "ExitAfterShow.h"

#include "ui/AppFont.h"

#include <QApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>

namespace {

void AddTextContent(QMainWindow& window)
{
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("ファイル"));
    file->addAction(QStringLiteral("開く"));
    file->addAction(QStringLiteral("保存"));
    window.menuBar()->addMenu(QStringLiteral("データ選択"))->addAction(QStringLiteral("セーブデータ1"));
    window.menuBar()->addMenu(QStringLiteral("オプション"))->addAction(QStringLiteral("バージョン情報"));

    auto* client = new QWidget(&window);
    client->setFixedSize(358, 375);
    window.setCentralWidget(client);
    auto* tabs = new QTabWidget(client);
    tabs->setGeometry(0, 0, 358, 375);
    for (const QString& caption : {QStringLiteral("キャラクタ"), QStringLiteral("ユニット"), QStringLiteral("その他")})
        tabs->addTab(new QWidget, caption);
    auto* list = new QListWidget(tabs->widget(0));
    list->setGeometry(12, 8, 121, 328);
    list->setUniformItemSizes(true);
    for (int i = 1; i <= 100; ++i)
        list->addItem(QStringLiteral("登録キャラクタ%1").arg(i));
    window.statusBar()->showMessage(QStringLiteral("セーブデータを開いてください"));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const bool text = QApplication::arguments().contains(QStringLiteral("--text"));
    // A font set after widgets exist makes each of them resolve its font
    // again; the editor sets its font first, and so does its floor.
    if (text)
        valgard::AppFont::install();
    QMainWindow window;
    window.resize(358, 420);
    if (text)
        AddTextContent(window);
    valgard::ExitAfterShow::watch(window);
    window.show();
    return app.exec();
}
