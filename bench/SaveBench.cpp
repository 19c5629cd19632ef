// The save model and the vocabulary as the editor uses them: open and decode
// a slot, change slot, commit and save, the name lookup over every code and
// the unit check. The disk is in memory except in SaveToDisk.
#include "DemoSave.h"

#include "model/EditHistory.h"
#include "editor/SaveSession.h"
#include "model/UnitCheck.h"
#include "store/PosixFileStore.h"
#include "tests/model/FakeFileStore.h"
#include "vocab/Names.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace valgard;

namespace {

const std::string kPath = "/saves/demo.srm";

// A session over an in-memory disk that holds the demo save; its forms
// hold what the editor's pages show.
struct Editor {
    test::FakeFileStore disk;
    SaveSession session{disk};

    Editor() { disk.files[kPath] = fuzz::DemoSave().bytes(); }
    const std::string& firstName() { return session.characterForm().names()[0]; }
};

// "開く": read the file, find the slots in use, decode the first into the
// forms (100 names, the unit and its formation, the stock, 14 cards, 62
// items, the leader's name, the four numbers).
void OpenAndDecodeSlot(benchmark::State& state)
{
    Editor editor;
    for (auto _ : state) {
        const Outcome out = editor.session.open(kPath);
        benchmark::DoNotOptimize(out.warning);
        benchmark::DoNotOptimize(editor.firstName());
    }
}
BENCHMARK(OpenAndDecodeSlot);

// The decode alone (decodeSlot), as after a revert.
void DecodeSlot(benchmark::State& state)
{
    Editor editor;
    editor.session.open(kPath);
    for (auto _ : state) {
        editor.session.decodeSlot();
        benchmark::DoNotOptimize(editor.firstName());
    }
}
BENCHMARK(DecodeSlot);

// A slot change: commit into the slot left, decode the next.
void ChangeSlot(benchmark::State& state)
{
    Editor editor;
    editor.session.open(kPath);
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(editor.session.selectSlot(SlotIndex(++n % SlotIndex::count)));
}
BENCHMARK(ChangeSlot);

// "保存" with an edit: commit, three checksums, the check against the file
// on disk, the write.
void CommitAndSave(benchmark::State& state)
{
    Editor editor;
    editor.session.open(kPath);
    std::uint8_t value = 0;
    for (auto _ : state) {
        editor.session.campaignForm().setFunds(++value);
        const Outcome out = editor.session.save({});
        benchmark::DoNotOptimize(out.warning);
    }
}
BENCHMARK(CommitAndSave);

// The same save onto a real disk: a temporary file, flushed, synced and
// renamed over the save.
void SaveToDisk(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("demo.srm"));
    QFile::copy(QStringLiteral(VALGARD_DEMO_SAVE), path);
    PosixFileStore store;
    SaveSession session(store);
    if (!session.open(path.toStdString()).ok()) {
        state.SkipWithError("cannot open the copy of the demo save");
        return;
    }
    std::uint8_t value = 0;
    for (auto _ : state) {
        session.campaignForm().setFunds(++value);
        if (!session.save({}).ok())
            state.SkipWithError("save failed");
    }
}
BENCHMARK(SaveToDisk)->Unit(benchmark::kMicrosecond);

// FuncName over all 65,536 codes.
void NameOfEveryCode(benchmark::State& state)
{
    for (auto _ : state) {
        std::size_t length = 0;
        for (std::uint32_t code = 0; code <= 0xFFFF; ++code)
            length += FuncName(code).size();
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * 65536);
}
BENCHMARK(NameOfEveryCode)->Unit(benchmark::kMicrosecond);

// "チェック" on the unit page.
void UnitCheck(benchmark::State& state)
{
    Editor editor;
    editor.session.open(kPath);
    for (auto _ : state) {
        const UnitProblems found = editor.session.unitForm().findProblems();
        benchmark::DoNotOptimize(found.registration.size());
    }
}
BENCHMARK(UnitCheck);

} // namespace

// The floor for the history: one copy of the whole image, as every recorded
// change makes of the image before it.
void CopyImage(benchmark::State& state)
{
    const SaveImage image = fuzz::DemoSave();
    for (auto _ : state) {
        SaveImage copy = image;
        benchmark::DoNotOptimize(copy.bytes().data());
    }
}
BENCHMARK(CopyImage);

// A change recorded (the two images compared), then undone and redone.
void RecordUndoRedo(benchmark::State& state)
{
    SaveImage image = fuzz::DemoSave();
    EditHistory history;
    std::uint8_t value = 0;
    for (auto _ : state) {
        const SaveImage before = image;
        image.setU8(SlotIndex(0), kRosterRegion.first + 3, ++value);
        history.record(ChangeSubject::ofChara("lv"), EditPlace{}, before, image);
        history.undo(image);
        history.redo(image);
    }
}
BENCHMARK(RecordUndoRedo);

// A full history of the largest ordinary step: 1,000 reverts of the roster
// page (1,800 bytes each). Reports the bytes the history holds.
void HistoryOfRosterReverts(benchmark::State& state)
{
    for (auto _ : state) {
        SaveImage image = fuzz::DemoSave();
        EditHistory history;
        for (int n = 0; n < 1000; ++n) {
            const SaveImage before = image;
            for (int r = kRosterRegion.first; r <= kRosterRegion.last(); ++r)
                image.setU8(SlotIndex(0), r, static_cast<std::uint8_t>(image.u8(SlotIndex(0), r) + 1));
            history.record(ChangeSubject::of(ChangeSubject::Kind::RevertAll), EditPlace{}, before, image);
        }
        state.counters["steps"] = static_cast<double>(history.count());
        state.counters["MiB"] = static_cast<double>(history.memoryBytes()) / (1024.0 * 1024.0);
    }
}
BENCHMARK(HistoryOfRosterReverts)->Unit(benchmark::kMillisecond);
