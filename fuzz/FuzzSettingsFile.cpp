// Any text as the settings file: reading it never fails, and writing the
// options over it and reading them back from the file gives the same
// options, whatever else the file held and whatever the remembered path is.
#include "FuzzCheck.h"

#include "store/Settings.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fuzzer/FuzzedDataProvider.h>

using namespace valgard;

namespace {

void Put(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    FUZZ_REQUIRE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_REQUIRE(file.write(bytes) == bytes.size());
}

QByteArray Get(const QString& name)
{
    QFile file(name);
    FUZZ_REQUIRE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// A new name for every file: the ini reader keeps files it has parsed, and
// a name seen before could be answered from memory instead of the disk.
QString FreshName()
{
    static QTemporaryDir dir;
    static unsigned long long n = 0;
    return dir.filePath(QStringLiteral("settings-%1.ini").arg(++n));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    EditorOptions wanted;
    wanted.autoRead = in.ConsumeBool();
    wanted.backUp = in.ConsumeBool();
    wanted.dblClick = in.ConsumeBool();
    // A path holds any character but NUL.
    wanted.autoReadFile = QString::fromUtf8(in.ConsumeRandomLengthString(80)).remove(QChar(0));
    const std::string text = in.ConsumeRemainingBytesAsString();

    const QString first = FreshName();
    Put(first, QByteArray::fromStdString(text));
    bool written = false;
    {
        Settings settings(first);
        const EditorOptions read = settings.read();
        FUZZ_REQUIRE(read.autoRead || read.autoReadFile.isEmpty());
        written = settings.write(wanted);
    }
    (void)Settings::parseNumber(QString::fromUtf8(text));
    if (written) {
        const QString second = FreshName();
        Put(second, Get(first));
        EditorOptions expected = wanted;
        if (!expected.autoRead)
            expected.autoReadFile.clear();
        else if (!expected.autoReadFile.isEmpty())
            expected.autoReadFile = QFileInfo(expected.autoReadFile).absoluteFilePath();
        FUZZ_REQUIRE(Settings(second).read() == expected);
        QFile::remove(second);
    }
    QFile::remove(first);
    return 0;
}
