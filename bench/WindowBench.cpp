// The editor's windows on Qt Widgets: the picker's lists (the 550 names of
// a pool among them) and the main window's open of a save.
#include "DemoSave.h"

#include "ui/AppFont.h"
#include "ui/Prompt.h"
#include "ui/TForm1.h"
#include "ui/TForm2.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The picker as a page creates it for a name: every list filled, the name
// pool shown.
void PickerNameMode(benchmark::State& state)
{
    for (auto _ : state) {
        TForm2 picker;
        picker.setMode(valgard::PickerMode::Name);
        benchmark::DoNotOptimize(picker.selectedIndex());
    }
}
BENCHMARK(PickerNameMode)->Unit(benchmark::kMillisecond);

// The same, shown and laid out once, as the user first sees it.
void PickerNameModeShown(benchmark::State& state)
{
    for (auto _ : state) {
        TForm2 picker;
        picker.setMode(valgard::PickerMode::Name);
        picker.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(picker.selectedIndex());
    }
}
BENCHMARK(PickerNameModeShown)->Unit(benchmark::kMillisecond);

// "開く" in the main window: the model's open and every page filled.
void MainWindowOpen(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString save = dir.filePath(QStringLiteral("demo.srm"));
    QFile::copy(QStringLiteral(VALGARD_DEMO_SAVE), save);
    TForm1 window(dir.filePath(QStringLiteral("settings.ini")));
    window.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        window.openPath(save);
        QCoreApplication::processEvents();
    }
    if (!window.session().loaded())
        state.SkipWithError("the demo save did not open");
}
BENCHMARK(MainWindowOpen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[])
{
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    valgard::AppFont::install();
    // No box may wait for an answer in the middle of a measurement.
    Prompt::setHandler([](const Prompt::Request&) { return Prompt::Answer{}; });
    Prompt::setDialogHandler([](QDialog&) { return 0; });
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
