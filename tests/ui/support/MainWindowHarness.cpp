#include "support/MainWindowHarness.h"

#include "support/SaveFiles.h"
#include "ui/MainWindow.h"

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
    window_ = std::make_unique<MainWindow>(path(QStringLiteral("settings.ini")));
}

void MainWindowHarness::tearDown()
{
    window_.reset();
    prompts_.reset();
    dir_.reset();
}

MainWindow& MainWindowHarness::w() { return *window_; }

PromptRecorder& MainWindowHarness::prompts() { return *prompts_; }

QString MainWindowHarness::path(const QString& name) const { return dir_->filePath(name); }

void MainWindowHarness::closeWindow() { window_.reset(); }

void MainWindowHarness::setWindow(std::unique_ptr<MainWindow> window) { window_ = std::move(window); }

void MainWindowHarness::openFile(const QString& file)
{
    w().openPath(file);
    QVERIFY(w().session().loaded());
}

void MainWindowHarness::openImage(const SaveImage& image, const QString& name)
{
    const QString file = path(name);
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
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

} // namespace valgard::test
