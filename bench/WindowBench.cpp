// The editor's windows on Qt Widgets: the picker's lists (the 550 names of
// a pool among them), the main window's open of a save, and what the byte
// view costs an open and an edit: never opened, opened and closed again,
// and open.
#include "DemoSave.h"

#include "ui/AppFont.h"
#include "ui/ByteView.h"
#include "ui/Prompt.h"
#include "ui/TForm1.h"
#include "ui/TExEdit.h"
#include "ui/TForm2.h"

#include <QApplication>
#include <QKeyEvent>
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

// The main window on a copy of the demo save, shown, with the byte view in
// one of its three states.
class EditorWithByteView {
public:
    enum class View { NeverOpened, Closed, Open };

    explicit EditorWithByteView(View view)
        : save_(dir_.filePath(QStringLiteral("demo.srm"))), window_(dir_.filePath(QStringLiteral("settings.ini")))
    {
        QFile::copy(QStringLiteral(VALGARD_DEMO_SAVE), save_);
        window_.show();
        window_.openPath(save_);
        if (view != View::NeverOpened)
            window_.BinaryView1Click();
        QCoreApplication::processEvents();
        if (view == View::Closed)
            window_.byteView()->hide();
        lv_ = window_.findChild<TExEdit*>(QStringLiteral("ExEditChara1"));
    }

    bool ready() { return window_.session().loaded() && lv_; }

    // A value typed into the Lv field, as the keyboard delivers it: the
    // text changes, then the key is released; the events that follow run.
    void typeLv()
    {
        lv_->setValue(lv_->value() == 50 ? 51 : 50);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
        QCoreApplication::sendEvent(lv_, &release);
        QCoreApplication::processEvents();
    }

    void open()
    {
        window_.openPath(save_);
        QCoreApplication::processEvents();
    }

    TForm1& window() { return window_; }

private:
    QTemporaryDir dir_;
    QString save_;
    TForm1 window_;
    TExEdit* lv_ = nullptr;
};

void EditWithByteView(benchmark::State& state)
{
    EditorWithByteView editor(static_cast<EditorWithByteView::View>(state.range(0)));
    if (!editor.ready()) {
        state.SkipWithError("the demo save did not open");
        return;
    }
    for (auto _ : state)
        editor.typeLv();
}
// 0: never opened (the floor), 1: opened and closed, 2: open.
BENCHMARK(EditWithByteView)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void OpenWithByteView(benchmark::State& state)
{
    EditorWithByteView editor(static_cast<EditorWithByteView::View>(state.range(0)));
    if (!editor.ready()) {
        state.SkipWithError("the demo save did not open");
        return;
    }
    for (auto _ : state)
        editor.open();
}
BENCHMARK(OpenWithByteView)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The view's own update after an edit: the save preview, the comparison,
// the cells and the list, without the repaint.
void ByteViewRefresh(benchmark::State& state)
{
    EditorWithByteView editor(EditorWithByteView::View::Open);
    if (!editor.ready()) {
        state.SkipWithError("the demo save did not open");
        return;
    }
    for (auto _ : state) {
        editor.window().byteView()->refresh();
    }
}
BENCHMARK(ByteViewRefresh)->Unit(benchmark::kMicrosecond);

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
