// The editor's windows on Qt Widgets, each step measured until the window
// has painted its result, as the user waits for it: the picker's lists (the
// 550 names of a pool among them), the main window's first open of a save,
// an open of other content, a page switch, a slot switch and a save; and
// what the byte view costs an open and an edit: never opened, opened and
// closed again, and open. Each benchmark checks that its step changed and
// painted what its name says, and stops with an error when it did not.
#include "CountedStep.h"
#include "DemoSave.h"

#include "model/Checksum.h"
#include "model/RecordLayout.h"
#include "model/SlotLayout.h"
#include "ui/AppFont.h"
#include "ui/ByteView.h"
#include "ui/Prompt.h"
#include "ui/NumberField.h"
#include "ui/MainWindow.h"
#include "ui/PickerDialog.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTemporaryDir>

#include <memory>

#include <benchmark/benchmark.h>

using namespace valgard;

namespace {

// Notes every paint of a widget of one top-level window.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget& window) : window_(window) { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }

    // Runs the event loop until the window has painted since the last call;
    // false when nothing was painted within the limit.
    bool wait()
    {
        for (int round = 0; round < 1000 && !painted_; ++round)
            QCoreApplication::processEvents();
        const bool painted = painted_;
        painted_ = false;
        return painted;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window() == &window_)
            painted_ = true;
        return false;
    }

private:
    QWidget& window_;
    bool painted_ = false;
};

// Two saves with different content: the demo save, and the same with its
// first two slots exchanged, so that every open changes what the pages show.
struct TwoSaves {
    QTemporaryDir dir;
    QString first = dir.filePath(QStringLiteral("demo.srm"));
    QString second = dir.filePath(QStringLiteral("turned.srm"));
    QString settings = dir.filePath(QStringLiteral("settings.ini"));

    TwoSaves()
    {
        QFile::copy(QStringLiteral(VALGARD_DEMO_SAVE), first);
        SaveImage image = fuzz::DemoSave();
        const SlotIndex a(0), b(1);
        for (int r = 0; r < kSlotStride - 1; ++r) {
            const std::uint8_t byte = image.u8(a, r);
            image.setU8(a, r, image.u8(b, r));
            image.setU8(b, r, byte);
        }
        UpdateSlotChecksums(image);
        QFile out(second);
        if (out.open(QIODevice::WriteOnly))
            out.write(reinterpret_cast<const char*>(image.bytes().data()), static_cast<qint64>(image.size()));
    }
};

// A shown main window with the demo save open and painted.
struct OpenWindow {
    TwoSaves saves;
    MainWindow window{saves.settings};
    PaintWatch paints{window};

    OpenWindow()
    {
        window.show();
        paints.wait();
        window.openPath(saves.first);
        paints.wait();
    }
};

void PickerNameMode(benchmark::State& state)
{
    for (auto _ : state) {
        PickerDialog picker;
        picker.setMode(PickerMode::Name);
        benchmark::DoNotOptimize(picker.selectedIndex());
    }
}
BENCHMARK(PickerNameMode)->Unit(benchmark::kMillisecond);

// The same, shown and painted once, as the user first sees it.
void PickerNameModeShown(benchmark::State& state)
{
    for (auto _ : state) {
        PickerDialog picker;
        PaintWatch paints(picker);
        picker.setMode(PickerMode::Name);
        picker.show();
        paints.wait();
        benchmark::DoNotOptimize(picker.selectedIndex());
    }
}
BENCHMARK(PickerNameModeShown)->Unit(benchmark::kMillisecond);

// "開く" in a window that has shown no save yet: the pages are built,
// filled and painted for the first time.
void MainWindowFirstOpen(benchmark::State& state)
{
    TwoSaves saves;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<MainWindow>(saves.settings);
        PaintWatch paints(*window);
        window->show();
        paints.wait();
        state.ResumeTiming();
        window->openPath(saves.first);
        if (!paints.wait())
            state.SkipWithError("no paint after the open");
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(MainWindowFirstOpen)->Unit(benchmark::kMillisecond);

// "開く" of a save with other content than the one shown, until painted.
void MainWindowOpenOther(benchmark::State& state)
{
    OpenWindow open;
    bool second = false;
    for (auto _ : state) {
        second = !second;
        open.window.openPath(second ? open.saves.second : open.saves.first);
        if (!open.paints.wait())
            state.SkipWithError("no paint after the open");
    }
    if (!open.window.session().loaded())
        state.SkipWithError("the saves did not open");
}
BENCHMARK(MainWindowOpenOther)->Unit(benchmark::kMillisecond);

// A click on the next page's tab, until that page is painted.
void PageSwitch(benchmark::State& state)
{
    OpenWindow open;
    QTabWidget& tabs = open.window.pageControl();
    int page = 0;
    for (auto _ : state) {
        page = (page + 1) % tabs.count();
        tabs.setCurrentIndex(page);
        if (!open.paints.wait())
            state.SkipWithError("no paint after the page switch");
    }
}
BENCHMARK(PageSwitch)->Unit(benchmark::kMillisecond);

// "データ選択" of the next slot (all three of the demo save are in use):
// the commit, the decode and the paint.
void SlotSwitch(benchmark::State& state)
{
    OpenWindow open;
    const char* items[] = {"N11", "N21", "N31"};
    int slot = 0;
    for (auto _ : state) {
        slot = (slot + 1) % 3;
        QAction* item = open.window.findChild<QAction*>(QString::fromLatin1(items[slot]));
        if (!item || !item->isEnabled()) {
            state.SkipWithError("slot item missing or disabled");
            break;
        }
        item->trigger();
        if (!open.paints.wait())
            state.SkipWithError("no paint after the slot switch");
    }
}
BENCHMARK(SlotSwitch)->Unit(benchmark::kMillisecond);

// "保存" after a change of one byte (a character's class, which no page
// holds in a control): the commit, the checksums, the atomic write to the
// disk with its syncs, and the events the save posts. The change bypasses
// the pages, so nothing on screen changes and there is no paint to wait for.
void SaveFromWindow(benchmark::State& state)
{
    OpenWindow open;
    QAction* save = open.window.findChild<QAction*>(QStringLiteral("Save1"));
    const SlotIndex slot = open.window.session().slotIndex();
    std::uint8_t value = 1;
    for (auto _ : state) {
        value = static_cast<std::uint8_t>(value % 101 + 1);
        open.window.session().workingImage().setU8(slot, layout::kCharaClass.first, value);
        save->trigger();
        QCoreApplication::processEvents();
    }
    if (open.window.session().pristineImage().u8(slot, layout::kCharaClass.first) != value)
        state.SkipWithError("the save did not write the change");
}
BENCHMARK(SaveFromWindow)->Unit(benchmark::kMillisecond);

// The main window on the demo save, shown, with the byte view in one of
// its three states. Each step waits until what it changed is painted: the
// main window, and the byte view too while it is open.
class EditorWithByteView {
public:
    enum class View { NeverOpened, Closed, Open };

    explicit EditorWithByteView(View view) : view_(view)
    {
        window_.show();
        mainPaints_.wait();
        window_.openPath(saves_.first);
        mainPaints_.wait();
        if (view != View::NeverOpened) {
            window_.showByteView();
            viewPaints_ = std::make_unique<PaintWatch>(*window_.byteView());
            viewPaints_->wait();
        }
        if (view == View::Closed)
            window_.byteView()->hide();
        // The user types into the main window, so it is the active one (the
        // byte view takes the activation when it opens): the same state in
        // all three cases, whatever window ran before in the process.
        window_.activateWindow();
        for (int round = 0; round < 1000 && QApplication::activeWindow() != &window_; ++round)
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        lv_ = window_.findChild<NumberField*>(QStringLiteral("ExEditChara1"));
    }

    bool ready() { return window_.session().loaded() && lv_ && QApplication::activeWindow() == &window_; }

    // A new Lv typed into its field as the keyboard delivers it (the text
    // selected, a digit pressed and released), until painted. The value
    // alternates, so every step changes the field; false when the field did
    // not take the value or nothing was painted.
    bool typeLv()
    {
        const int digit = lv_->value() == 5 ? 6 : 5;
        lv_->setFocus();
        lv_->selectAll();
        const QString text = QString::number(digit);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + digit, Qt::NoModifier, text);
        QCoreApplication::sendEvent(lv_, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_0 + digit, Qt::NoModifier, text);
        QCoreApplication::sendEvent(lv_, &release);
        return lv_->value() == digit && waitForPaints();
    }

    // "開く" of the other save, whose content differs from the one shown,
    // until painted; false when it did not open or nothing was painted.
    bool openOther()
    {
        second_ = !second_;
        const QString& path = second_ ? saves_.second : saves_.first;
        window_.openPath(path);
        return window_.session().loadedPath() == path.toStdString() && waitForPaints();
    }

    MainWindow& window() { return window_; }
    PaintWatch& viewPaints() { return *viewPaints_; }

private:
    bool waitForPaints()
    {
        const bool main = mainPaints_.wait();
        return view_ == View::Open ? viewPaints_->wait() && main : main;
    }

    View view_;
    TwoSaves saves_;
    MainWindow window_{saves_.settings};
    PaintWatch mainPaints_{window_};
    std::unique_ptr<PaintWatch> viewPaints_;
    NumberField* lv_ = nullptr;
    bool second_ = false;
};

void EditWithByteView(benchmark::State& state)
{
    EditorWithByteView editor(static_cast<EditorWithByteView::View>(state.range(0)));
    if (!editor.ready()) {
        state.SkipWithError("the demo save did not open, or the main window did not become active");
        return;
    }
    for (auto _ : state)
        if (CountedStep step; !editor.typeLv()) {
            state.SkipWithError("the typed value was not taken or not painted");
            break;
        }
}
// 0: never opened (the floor), 1: opened and closed, 2: open.
BENCHMARK(EditWithByteView)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void OpenWithByteView(benchmark::State& state)
{
    EditorWithByteView editor(static_cast<EditorWithByteView::View>(state.range(0)));
    if (!editor.ready()) {
        state.SkipWithError("the demo save did not open, or the main window did not become active");
        return;
    }
    for (auto _ : state)
        if (!editor.openOther()) {
            state.SkipWithError("the other save did not open or was not painted");
            break;
        }
}
BENCHMARK(OpenWithByteView)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The view's own update after a change of one byte (a character's class,
// which no page shows in a control, so the main window has nothing to
// redraw): the save preview, the comparison, the cells and the list, and
// the repaint of the view. The byte alternates between a new value and the
// stored one, so the highlight comes and goes.
void ByteViewRefresh(benchmark::State& state)
{
    EditorWithByteView editor(EditorWithByteView::View::Open);
    if (!editor.ready()) {
        state.SkipWithError("the demo save did not open, or the main window did not become active");
        return;
    }
    SaveSession& session = editor.window().session();
    const SlotIndex slot = session.slotIndex();
    const int r = layout::kCharaClass.first;
    const std::uint8_t stored = session.pristineImage().u8(slot, r);
    bool changed = false;
    for (auto _ : state) {
        changed = !changed;
        session.workingImage().setU8(slot, r, changed ? static_cast<std::uint8_t>(stored ^ 1) : stored);
        editor.window().byteView()->refresh();
        if (!editor.viewPaints().wait() || editor.window().byteView()->highlighted(r) != changed) {
            state.SkipWithError("the view did not show the change or did not paint");
            break;
        }
    }
}
BENCHMARK(ByteViewRefresh)->Unit(benchmark::kMicrosecond);

// The main window with the demo save open and one recorded change (Lv of
// the character shown) to undo and redo.
struct EditedWindow {
    static constexpr int kLv = layout::kCharaLv.first;
    static constexpr std::uint8_t kEdited = 77;

    QTemporaryDir dir;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<PaintWatch> paints;
    std::uint8_t stored = 0;

    EditedWindow()
    {
        const QString save = dir.filePath(QStringLiteral("demo.srm"));
        QFile::copy(QStringLiteral(VALGARD_DEMO_SAVE), save);
        window = std::make_unique<MainWindow>(dir.filePath(QStringLiteral("settings.ini")));
        paints = std::make_unique<PaintWatch>(*window);
        window->show();
        window->openPath(save);
        paints->wait();
        valgard::SaveSession& session = window->session();
        stored = session.workingImage().u8(session.slotIndex(), kLv);
        session.changeAndDecode(std::nullopt,
                                [&] { session.workingImage().setU8(session.slotIndex(), kLv, kEdited); });
        paints->wait();
    }

    std::uint8_t lv() const { return window->session().workingImage().u8(window->session().slotIndex(), kLv); }
};

// The floor: the redraw of every page from the image, which an undo ends with.
void RedrawPages(benchmark::State& state)
{
    EditedWindow edited;
    for (auto _ : state)
        edited.window->session().decodeSlot();
}
BENCHMARK(RedrawPages)->Unit(benchmark::kMicrosecond);

// The floor of an undo step: the same values set directly through the
// session's door (Lv of the character shown, to the stored value and back
// to the edited one, as one undo and one redo do), each recorded as a step,
// the pages redrawn and the field repainted; items are steps.
void SetValuesDirectly(benchmark::State& state)
{
    EditedWindow edited;
    valgard::SaveSession& session = edited.window->session();
    const SlotIndex slot = session.slotIndex();
    const auto set = [&](std::uint8_t value) {
        session.changeAndDecode(std::nullopt, [&] { session.workingImage().setU8(slot, EditedWindow::kLv, value); });
        return edited.paints->wait() && edited.lv() == value;
    };
    for (auto _ : state)
        if (CountedStep step; !set(edited.stored) || !set(EditedWindow::kEdited)) {
            state.SkipWithError("the value was not set or not painted");
            break;
        }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(SetValuesDirectly)->Unit(benchmark::kMicrosecond);

// One undo and one redo, each with its commit, the page it follows, the
// redraw and the repaint of the Lv field it changes; items are steps.
void UndoRedoStep(benchmark::State& state)
{
    EditedWindow edited;
    valgard::SaveSession& session = edited.window->session();
    if (!session.history().canUndo() || edited.stored == EditedWindow::kEdited) {
        state.SkipWithError("no step recorded");
        return;
    }
    for (auto _ : state) {
        CountedStep step;
        session.undo();
        const bool undone = edited.paints->wait() && edited.lv() == edited.stored;
        session.redo();
        if (!undone || !edited.paints->wait() || edited.lv() != EditedWindow::kEdited) {
            state.SkipWithError("the step was not undone and redone, or not painted");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(UndoRedoStep)->Unit(benchmark::kMicrosecond);

// What a typed value costs the window once the session announces it: the
// trial commit for typed values, the menu texts and the mark.
void AnnounceTypedValue(benchmark::State& state)
{
    EditedWindow edited;
    valgard::SaveSession& session = edited.window->session();
    for (auto _ : state)
        session.pendingChanged();
}
BENCHMARK(AnnounceTypedValue)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char* argv[])
{
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    AppFont::install();
    // No box may wait for an answer in the middle of a measurement.
    Prompt::setHandler([](const Prompt::Request&) { return Prompt::Answer{}; });
    Prompt::setDialogHandler([](QDialog&) { return 0; });
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CountedStep::printSteps();
    return 0;
}
