#pragma once

#include "support/PromptRecorder.h"

#include <QString>
#include <QStringList>

#include <memory>

class QTemporaryDir;

namespace valgard {
class MainWindow;
class SaveImage;
} // namespace valgard

namespace valgard::test {

// What every test of the main window starts from: a fresh temporary folder,
// a recorder that answers every box and dialog, and a MainWindow whose settings
// file lies in that folder. A test class derives from it beside QObject and
// calls setUp() from init() and tearDown() from cleanup().
class MainWindowHarness {
protected:
    MainWindowHarness();
    ~MainWindowHarness();
    MainWindowHarness(const MainWindowHarness&) = delete;
    MainWindowHarness& operator=(const MainWindowHarness&) = delete;

    // The folder and the recorder, with no window: for tests that create
    // their windows themselves.
    void setUpFolder();
    // The folder, the recorder and the window on "settings.ini" there.
    void setUp();
    // The window first: it writes its settings file as it goes.
    void tearDown();

    MainWindow& w();
    PromptRecorder& prompts();
    QString path(const QString& name) const;

    void closeWindow();
    void setWindow(std::unique_ptr<MainWindow> window);

    // Opens file through the window, which must then hold a save.
    void openFile(const QString& file);
    // Writes image to name in the folder and opens it.
    void openImage(const SaveImage& image, const QString& name = QStringLiteral("a.srm"));
    void showWindow();
    // Clicks the tab of page index, as the user changes pages.
    void clickTab(int index);
    // Opens a save whose slot 1 has a wrong checksum and shows every hint of
    // every page in the status bar, as a move over its control does; returns
    // each one that does not fit beside the checksum notice, or that makes
    // the window wider, with its width.
    QStringList hintsCutShortBesideTheNotice();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<PromptRecorder> prompts_;
    std::unique_ptr<MainWindow> window_;
};

} // namespace valgard::test
