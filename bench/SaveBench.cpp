// The save model and the vocabulary as the editor uses them: open and decode
// a slot, change slot, commit and save, the name lookup over every code and
// the unit check. The disk is in memory except in SaveToDisk.
#include "DemoSave.h"
#include "EditorPages.h"

#include "model/SaveSession.h"
#include "model/UnitCheck.h"
#include "store/QtFileStore.h"
#include "tests/model/FakeFileStore.h"
#include "vocab/Names.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace valgard;

namespace {

const std::string kPath = "/saves/demo.srm";

// A session over an in-memory disk that holds the demo save, with the
// editor's pages attached.
struct Editor {
    test::FakeFileStore disk;
    SaveSession session{disk};
    fuzz::EditorPages pages{session};

    Editor()
    {
        disk.files[kPath] = fuzz::DemoSave().bytes();
        session.setPages(&pages);
    }
};

// "開く": read the file, find the slots in use, decode the first into the
// pages (100 names, the unit and its formation, the stock, 14 cards, 62
// items, the leader's name, the four numbers).
void OpenAndDecodeSlot(benchmark::State& state)
{
    Editor editor;
    for (auto _ : state) {
        const Outcome out = editor.session.SRMFileOpen(kPath);
        benchmark::DoNotOptimize(out.warning);
        benchmark::DoNotOptimize(editor.pages.shown);
    }
}
BENCHMARK(OpenAndDecodeSlot);

// The decode alone (InputValue), as after a revert.
void DecodeSlot(benchmark::State& state)
{
    Editor editor;
    editor.session.SRMFileOpen(kPath);
    for (auto _ : state) {
        editor.session.InputValue();
        benchmark::DoNotOptimize(editor.pages.shown);
    }
}
BENCHMARK(DecodeSlot);

// A slot change: commit into the slot left, decode the next.
void ChangeSlot(benchmark::State& state)
{
    Editor editor;
    editor.session.SRMFileOpen(kPath);
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(editor.session.N1Click(SlotIndex(++n % SlotIndex::count)));
}
BENCHMARK(ChangeSlot);

// "保存" with an edit: commit, three checksums, the check against the file
// on disk, the write.
void CommitAndSave(benchmark::State& state)
{
    Editor editor;
    editor.session.SRMFileOpen(kPath);
    std::uint8_t value = 0;
    for (auto _ : state) {
        editor.pages.funds = ++value;
        const Outcome out = editor.session.Save1Click({});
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
    QtFileStore store;
    SaveSession session(store);
    fuzz::EditorPages pages(session);
    session.setPages(&pages);
    if (!session.SRMFileOpen(path.toStdString()).ok()) {
        state.SkipWithError("cannot open the copy of the demo save");
        return;
    }
    std::uint8_t value = 0;
    for (auto _ : state) {
        pages.funds = ++value;
        if (!session.Save1Click({}).ok())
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
    editor.session.SRMFileOpen(kPath);
    for (auto _ : state) {
        const UnitCheckReport report =
            CheckUnits(editor.session.WorkingImage(), editor.session.slotIndex(), editor.pages.names);
        benchmark::DoNotOptimize(report.registration.size());
    }
}
BENCHMARK(UnitCheck);

} // namespace
