/*
 * Owns a temporary folder, a PromptRecorder and a MainWindow for one test, and is driven as setUp
 * (or setUpFolder plus setWindow), then the helpers, then tearDown. Each helper goes through the
 * window as a user would and reports problems with QVERIFY. That macro returns only from the
 * helper itself, so the calling test function keeps running after a helper's check fails.
 */
#include "support/MainWindowHarness.h"

#include "support/SaveFiles.h"
#include "ui/MainWindow.h"
#include "ui/StatusHints.h"

#include <QLabel>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace valgard::test {

MainWindowHarness::MainWindowHarness() = default;

MainWindowHarness::~MainWindowHarness() = default;

void MainWindowHarness::setUpFolder()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    prompts_ = std::make_unique<PromptRecorder>();
}

void MainWindowHarness::setUp()
{
    setUpFolder();
    // The recorder already exists here, so any prompt the window raises while it is built goes to
    // the recorder's handlers.
    window_ = std::make_unique<MainWindow>(path(QStringLiteral("settings.ini")));
}

void MainWindowHarness::tearDown()
{
    // The window goes first so it can write its settings file into a folder that still exists, and
    // while the recorder still answers its prompts.
    window_.reset();
    prompts_.reset();
    dir_.reset();
}

MainWindow& MainWindowHarness::w() { return *window_; }

PromptRecorder& MainWindowHarness::prompts() { return *prompts_; }

// The folder must exist first; called before setUpFolder, this dereferences a null pointer.
QString MainWindowHarness::path(const QString& name) const { return dir_->filePath(name); }

void MainWindowHarness::closeWindow() { window_.reset(); }

// Destroys any window already held, which then writes its settings as in tearDown.
void MainWindowHarness::setWindow(std::unique_ptr<MainWindow> window) { window_ = std::move(window); }

void MainWindowHarness::openFile(const QString& file)
{
    w().openPath(file);
    QVERIFY(w().session().loaded());
}

void MainWindowHarness::openImage(const SaveImage& image, const QString& name)
{
    const QString file = path(name);
    // If the write fails, the file is never opened.
    QVERIFY(SaveFiles::write(file, image));
    openFile(file);
}

void MainWindowHarness::showWindow()
{
    w().show();
    QVERIFY(QTest::qWaitForWindowExposed(&w()));
}

void MainWindowHarness::clickTab(int index)
{
    QTabBar* bar = w().pageControl().tabBar();
    // Clicks the centre of the tab, so the tab bar changes pages through its own mouse handling
    // rather than by setCurrentIndex.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

QStringList MainWindowHarness::hintsCutShortBesideTheNotice()
{
    SaveImage image = SaveFiles::image({0, 1});
    // The uint8_t cast wraps a 255 byte to 0.
    image.setU8(SlotIndex(0), 2729, static_cast<std::uint8_t>(image.u8(SlotIndex(0), 2729) + 1));
    openImage(image);
    showWindow();
    w().campaignPage(); // builds every page
    auto* notice = w().findChild<QLabel*>(QStringLiteral("ChecksumNotice"));
    QStringList cut;
    // A missing or empty notice comes back as one entry, so the caller's emptiness check still
    // fails.
    if (!notice || notice->isHidden() || notice->text().isEmpty())
        return {QStringLiteral("no checksum notice")};
    // Kept so that a hint which widens the window is caught below.
    const int width = w().width();
    QStringList hints;
    for (int page = 0; page < 3; ++page) {
        w().pageControl().setCurrentIndex(page);
        hints << w().hints().hintTexts();
    }
    hints.removeDuplicates();
    hints.removeAll(QString());
    auto* button = w().findChild<QWidget*>(QStringLiteral("Button6"));
    // The status bar's first QLabel child is taken as the line that shows hints.
    auto* line = w().statusBar()->findChild<QLabel*>();
    for (const QString& hint : hints) {
        // Shown through the hint machinery, as a move over a control shows
        // it (from the status bar, which leaves the line alone, so that the
        // move is a move wherever the mouse was).
        w().hints().setHint(button, hint);
        QTest::mouseMove(w().statusBar(), {5, 5});
        QTest::mouseMove(button, {5, 5});
        // Waits up to 1000 ms; a hint that never appears is reported even if it would fit.
        const bool shown = QTest::qWaitFor([line, &hint] { return line->text() == hint; }, 1000);
        const int needed = line->fontMetrics().horizontalAdvance(hint);
        // Placeholders are filled by number, not by position in the text: a 300-pixel hint in a
        // 250-pixel line reads "300 of 250 pixels", and %5 gets the line's actual text.
        if (!shown || needed > line->contentsRect().width() || w().width() != width)
            cut << QStringLiteral("%1 (shown \"%5\", %2 of %3 pixels, window %4)")
                       .arg(hint)
                       .arg(needed)
                       .arg(line->contentsRect().width())
                       .arg(w().width())
                       .arg(line->text());
        // The notice is checked again for each hint, because the notice shares its room with the
        // hint line.
        if (notice->fontMetrics().horizontalAdvance(notice->text()) > notice->contentsRect().width())
            cut << QStringLiteral("the notice beside ") + hint;
    }
    return cut;
}

} // namespace valgard::test
