/*
 * Tests Settings, the ini-backed store for editor options, language, recent files and window
 * geometry, along with its path lookup. Each test writes its own ini inside a QTemporaryDir. Table
 * cases use a new file name every time because the ini reader caches by name. Expectations are
 * checked through Settings and also through a raw QSettings view of the same file. Further cases
 * cover the version gate on reads, files Settings refuses to touch, and how defaultPath chooses
 * between an environment override, a file beside the program and the XDG configuration folder.
 */
#include "store/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include <sys/stat.h>
#include <optional>
#include <ostream>

namespace valgard {

// gtest finds this printer by argument-dependent lookup and uses it in failure messages. Fields
// are printed in the same order as the brace initializers below: autoRead, autoReadFile, backUp,
// dblClick.
void PrintTo(const EditorOptions& o, std::ostream* out)
{
    *out << "{autoRead " << o.autoRead << ", \"" << o.autoReadFile.toStdString() << "\", backUp " << o.backUp
         << ", dblClick " << o.dblClick << "}";
}

namespace {

class SettingsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // ini depends on dir being constructed first, so dir has to stay declared above it.
    QString ini = dir.filePath("valgard-editor.ini");

    // Opening with WriteOnly truncates, so each call replaces the whole file. A failed open ends
    // only this helper.
    void writeIni(const char* text)
    {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
};

TEST(SettingsNumber, DecimalOrHexAfterPrefix)
{
    struct Case {
        const char* text;
        std::optional<long long> value;
    };
    // Accepted are plain decimals with an optional sign, a 0x or 0X hex prefix, and blanks around
    // the value. Rejected are empty text, words, a bare prefix, bad hex digits, fractions, a sign
    // after the prefix, trailing letters and other prefixes.
    const Case cases[] = {
        {"0", 0},          {"1", 1},        {"12", 12},         {"-1", -1},
        {"0x1", 1},        {"0X1f", 31},    {"0x0", 0},         {" 1 ", 1},
        {"", std::nullopt}, {"yes", std::nullopt}, {"0x", std::nullopt}, {"0xg", std::nullopt},
        {"1.0", std::nullopt}, {"0x-1", std::nullopt}, {"1x", std::nullopt}, {"$1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Settings::parseNumber(QString::fromUtf8(c.text)), c.value);
    }
}

TEST_F(SettingsTest, MissingFileGivesTheBuiltInOptions)
{
    // The built-in values are autoRead off, no file, backUp off and dblClick on.
    const EditorOptions builtIn{false, "", false, true};
    EXPECT_EQ(Settings(ini).read(), builtIn);
}

TEST_F(SettingsTest, ReadCases)
{
    struct Case {
        const char* name;
        const char* text;
        EditorOptions expected;
    };
    // Rules covered here: any version other than v1.11 discards every key, while a missing version
    // counts as current. AutoReadFile is kept only when AutoRead is set. Any nonzero number is
    // true, so 0X10 gives true. A non-number falls back to the default. Section and key names
    // match in any letter case.
    const Case cases[] = {
        {"all set", "[Option]\nVersion=v1.11\nAutoRead=1\nAutoReadFile=/x/a.srm\nBackUp=1\nDblClick=0\n",
         {true, "/x/a.srm", true, false}},
        {"other version ignores everything",
         "[Option]\nVersion=v1.10\nAutoRead=1\nAutoReadFile=/x/a.srm\nBackUp=1\nDblClick=0\n", {}},
        {"no version reads as current", "[Option]\nAutoRead=0\nBackUp=1\nDblClick=0\n", {false, "", true, false}},
        {"auto-read off leaves the file unread", "[Option]\nAutoRead=0\nAutoReadFile=/x/a.srm\n", {}},
        {"hex flags", "[Option]\nAutoRead=0x1\nBackUp=0X10\nDblClick=0x0\n", {true, "", true, false}},
        {"no number gives the default", "[Option]\nAutoRead=on\nBackUp=yes\nDblClick=no\n", {}},
        {"missing keys give the defaults", "[Option]\nVersion=v1.11\n", {}},
        {"another section only", "[Other]\nBackUp=1\n", {}},
        {"empty auto-read file", "[Option]\nAutoRead=1\nAutoReadFile=\n", {true, "", false, true}},
        {"keys in any letter case", "[option]\nautoread=1\nAUTOREADFILE=/x/a.srm\nbackup=1\nDBLCLICK=0\n",
         {true, "/x/a.srm", true, false}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A file of its own for each case: the ini reader caches by name.
        ini = dir.filePath(QStringLiteral("case%1.ini").arg(++n));
        writeIni(c.text);
        EXPECT_EQ(Settings(ini).read(), c.expected);
    }
}

TEST_F(SettingsTest, WriteThenReadRoundTrips)
{
    // The path has non-ASCII characters and a comma, so the stored value has to survive ini
    // quoting exactly.
    const EditorOptions options{true, dir.filePath("セーブ, 1.srm"), true, false};
    {
        Settings settings(ini);
        QString error;
        ASSERT_TRUE(settings.write(options, &error)) << error.toStdString();
    }
    EXPECT_EQ(Settings(ini).read(), options);

    // The raw view shows that the flags are stored as the text 1 or 0 and that the version is
    // written out.
    QSettings raw(ini, QSettings::IniFormat);
    EXPECT_EQ(raw.value("Option/Version").toString(), "v1.11");
    EXPECT_EQ(raw.value("Option/AutoRead").toString(), "1");
    EXPECT_EQ(raw.value("Option/BackUp").toString(), "1");
    EXPECT_EQ(raw.value("Option/DblClick").toString(), "0");
}

TEST_F(SettingsTest, LanguageOnlyOnceChosenAndKeptByTheExitWrite)
{
    // No key gives an empty string, which the editor treats as following the system language.
    EXPECT_EQ(Settings(ini).language(), "");
    {
        Settings settings(ini);
        ASSERT_TRUE(settings.setLanguage("en"));
        // The options written at exit leave the choice alone.
        ASSERT_TRUE(settings.write(EditorOptions{}));
    }
    EXPECT_EQ(Settings(ini).language(), "en");
    // Back to following the system: the key goes.
    ASSERT_TRUE(Settings(ini).setLanguage(QString()));
    // A null QString removes the key instead of storing an empty value.
    EXPECT_FALSE(QSettings(ini, QSettings::IniFormat).contains("Option/Language"));

    struct Case {
        const char* name;
        const char* text;
        const char* language;
    };
    // The value is trimmed but not checked against any list, and a file of another version hides
    // it.
    const Case cases[] = {
        {"japanese", "[Option]\nLanguage=ja\n", "ja"},
        // The value as written; which language it names is the editor's call.
        {"a name, blanks around it", "[Option]\nLanguage = English \n", "English"},
        {"a language the editor lacks", "[Option]\nLanguage=fr\n", "fr"},
        {"another version", "[Option]\nVersion=v1.00\nLanguage=en\n", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ini = dir.filePath(QStringLiteral("language%1.ini").arg(++n));
        writeIni(c.text);
        EXPECT_EQ(Settings(ini).language(), c.language);
    }
}

TEST_F(SettingsTest, WriteReplacesAnOtherVersion)
{
    // A v1.00 file reads as defaults. Writing then stamps v1.11 and overwrites BackUp with 0.
    writeIni("[Option]\nVersion=v1.00\nBackUp=1\n");
    Settings settings(ini);
    EXPECT_EQ(settings.read(), EditorOptions{});
    ASSERT_TRUE(settings.write(EditorOptions{}));
    QSettings raw(ini, QSettings::IniFormat);
    EXPECT_EQ(raw.value("Option/Version").toString(), "v1.11");
    EXPECT_EQ(raw.value("Option/BackUp").toString(), "0");
    EXPECT_EQ(raw.value("Option/AutoReadFile").toString(), "");
}

TEST_F(SettingsTest, WriteKeepsOneSpellingAndAnAbsolutePath)
{
    // The section and keys are in lower or upper case, and there is a comment and a second
    // section. After the write each key exists under exactly one spelling and the other section is
    // kept.
    writeIni("; mine\n[option]\nbackup=1\nDBLCLICK=0\n[Other]\nkept=yes\n");
    Settings settings(ini);
    EXPECT_TRUE(settings.problem().isEmpty()) << settings.problem().toStdString();
    const EditorOptions read = settings.read();
    EXPECT_TRUE(read.backUp);
    EXPECT_FALSE(read.dblClick);
    // A relative name is remembered for the folder it was opened from.
    ASSERT_TRUE(settings.write({true, "game.srm", read.backUp, read.dblClick}));

    QSettings raw(ini, QSettings::IniFormat);
    QStringList keys = raw.allKeys();
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"Option/AutoRead", "Option/AutoReadFile", "Option/BackUp", "Option/DblClick",
                                 "Option/Version", "Other/kept"}));
    EXPECT_EQ(raw.value("Option/AutoReadFile").toString(), QDir::current().absoluteFilePath("game.srm"));
    EXPECT_EQ(raw.value("Option/BackUp").toString(), "1");
}

TEST_F(SettingsTest, OnlyAPlainIniFileIsReadOrWritten)
{
    // Each is left exactly as it was, the built-in options are used, and
    // the reason names the file.
    const QByteArray save(8192, '\0');
    struct Case {
        const char* name;
        std::function<QString()> make;
        const char* reason;
    };
    const Case cases[] = {
        {"a save named as the settings", [&] {
             QFile f(ini);
             f.open(QIODevice::WriteOnly);
             f.write(save);
             return ini;
         }, "binary"},
        {"a text that is no ini", [&] { writeIni("[Option]\nBackUp=1\nsome words\n"); return ini; }, "line 3"},
        {"larger than 1 MiB", [&] {
             // kMaxSize semicolons plus a newline puts the file one byte over the limit.
             writeIni("");
             QFile f(ini);
             f.open(QIODevice::WriteOnly);
             f.write(QByteArray(Settings::kMaxSize, ';'));
             f.write("\n");
             return ini;
         }, "1 MiB"},
        {"a named pipe", [&] { ::mkfifo(QFile::encodeName(ini).constData(), 0600); return ini; }, "not a plain file"},
        {"a folder", [&] { QDir().mkdir(ini); return ini; }, "not a plain file"},
        {"a device", [] { return QStringLiteral("/dev/null"); }, "not a plain file"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ini = dir.filePath(QStringLiteral("refused%1.ini").arg(++n));
        const QString path = c.make();
        const QFileInfo before(path);
        QByteArray content;
        // Only regular files are opened. Opening the named pipe for reading would block until some
        // writer appeared.
        if (QFile f(path); before.isFile() && f.open(QIODevice::ReadOnly))
            content = f.readAll();

        Settings settings(path);
        // The problem text starts with the path, reads give the defaults, and a refused write
        // reports that same text as its error.
        EXPECT_NE(settings.problem().indexOf(QLatin1String(c.reason)), -1) << settings.problem().toStdString();
        EXPECT_TRUE(settings.problem().startsWith(path));
        EXPECT_EQ(settings.read(), EditorOptions{});
        QString error;
        EXPECT_FALSE(settings.write({true, "/x.srm", true, false}, &error));
        EXPECT_EQ(error, settings.problem());

        // The path keeps its kind, and a regular file keeps its exact bytes.
        const QFileInfo after(path);
        EXPECT_EQ(after.isFile(), before.isFile());
        EXPECT_EQ(after.isDir(), before.isDir());
        if (after.isFile()) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), content);
        }
    }
}

TEST_F(SettingsTest, WriteFailureIsReportedNotThrown)
{
    // A folder that cannot exist: its parent is a file.
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Settings settings(dir.filePath("blocker/valgard-editor.ini"));
    QString error;
    // The failure comes back as false plus a message, so the caller can show it.
    EXPECT_FALSE(settings.write(EditorOptions{}, &error));
    EXPECT_FALSE(error.isEmpty());
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedVariable {
public:
    // A null value unsets the variable. The old value is read before the change so the destructor
    // can restore it, or unset it if it was null.
    ScopedVariable(const char* name, const QString& value) : name_(name), saved_(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, QFile::encodeName(value));
    }
    ~ScopedVariable()
    {
        if (saved_.isNull())
            qunsetenv(name_);
        else
            qputenv(name_, saved_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object. Every use here passes a
    // literal or a constant.
    const char* name_;
    QByteArray saved_;
};

TEST_F(SettingsTest, BesideTheProgramOnlyWhenTheFileIsThere)
{
    // The override is removed and XDG_CONFIG_HOME points into the temporary folder, so defaultPath
    // can only pick the beside-the-program file or the configuration file.
    const ScopedVariable noOverride(Settings::kPathVariable, QString());
    const ScopedVariable config("XDG_CONFIG_HOME", dir.filePath("config"));
    const QString inConfig = dir.filePath("config/valgard-editor/valgard-editor.ini");
    // A folder of installed programs, writable or not: its write permission
    // decides nothing (root could write into it anyway).
    for (const bool writable : {true, false}) {
        SCOPED_TRACE(writable ? "writable program folder" : "read-only program folder");
        const QString bin = dir.filePath(writable ? "bin" : "bin-ro");
        ASSERT_TRUE(QDir().mkpath(bin));
        const QString program = bin + "/valgard-editor";
        const QString beside = bin + "/valgard-editor.ini";

        // The folder becomes 0555 when locked and 0755 otherwise. An ASSERT failure returns only
        // from the lambda.
        const auto lock = [&bin](bool locked) {
            ASSERT_EQ(::chmod(QFile::encodeName(bin).constData(), locked ? 0555 : 0755), 0);
        };
        // With no file beside the program, the path is the configuration folder plus the program's
        // base name, used both as a folder and as the file name with .ini.
        EXPECT_EQ(Settings::defaultPath(program), inConfig);
        lock(!writable);
        // The options go to the configuration folder, which is made for
        // them; nothing appears beside the program.
        EXPECT_TRUE(Settings(Settings::defaultPath(program)).write(EditorOptions{}));
        EXPECT_TRUE(QFileInfo::exists(inConfig));
        EXPECT_FALSE(QFileInfo::exists(beside));

        // A portable install: the file is there, so it is the one used, and
        // the program's other name finds its own.
        lock(false);
        QFile portable(beside);
        ASSERT_TRUE(portable.open(QIODevice::WriteOnly));
        portable.write("[Option]\nBackUp=1\n");
        portable.close();
        lock(!writable);
        EXPECT_EQ(Settings::defaultPath(program), beside);
        EXPECT_TRUE(Settings(Settings::defaultPath(program)).read().backUp);
        // The .exe suffix is dropped: tool.exe maps to config/tool/tool.ini.
        EXPECT_EQ(Settings::defaultPath(bin + "/tool.exe"), dir.filePath("config/tool/tool.ini"));
        // The folder is unlocked so the next iteration, and removal of the temporary folder, can
        // write into it again.
        lock(false);
    }
    {
        const ScopedVariable chosen(Settings::kPathVariable, dir.filePath("elsewhere.ini"));
        // The environment variable wins even though a file exists beside the program.
        EXPECT_EQ(Settings::defaultPath(dir.filePath("bin/valgard-editor")), dir.filePath("elsewhere.ini"));
    }
}

TEST_F(SettingsTest, RecentFilesKeptInTheirOwnSectionAndCapped)
{
    QStringList paths;
    // Twelve paths containing commas and '=' test that list entries are escaped. Only the first
    // kRecentCount of them are expected back.
    for (int i = 0; i < 12; ++i)
        paths.append(dir.filePath(QStringLiteral("save, %1=x.srm").arg(i)));
    {
        Settings settings(ini);
        ASSERT_TRUE(settings.setRecentFiles(paths));
        // The options written at exit leave the list alone.
        ASSERT_TRUE(settings.write(EditorOptions{}));
    }
    const QStringList read = Settings(ini).recentFiles();
    EXPECT_EQ(read, paths.mid(0, Settings::kRecentCount));
    ASSERT_TRUE(Settings(ini).setRecentFiles(paths.mid(3, 2)));
    // Storing two entries must drop the longer list that was there before.
    EXPECT_EQ(Settings(ini).recentFiles(), paths.mid(3, 2)) << "a shorter list leaves no old entry behind";
}

TEST_F(SettingsTest, WindowGeometryKeptPerWindowBesideTheOptions)
{
    // Arbitrary bytes that include a zero byte, so the length is given explicitly.
    const QByteArray main("\x01\xD9\xD0\xCB\x00\x03=main", 12);
    {
        Settings settings(ini);
        EXPECT_TRUE(settings.windowGeometry(QStringLiteral("MainWindow")).isEmpty());
        ASSERT_TRUE(settings.setWindowGeometry(QStringLiteral("MainWindow"), main));
        ASSERT_TRUE(settings.setWindowGeometry(QStringLiteral("ByteView"), "bytes"));
        ASSERT_TRUE(settings.write(EditorOptions{}));
    }
    const Settings read(ini);
    EXPECT_EQ(read.windowGeometry(QStringLiteral("MainWindow")), main);
    EXPECT_EQ(read.windowGeometry(QStringLiteral("ByteView")), QByteArray("bytes"));
    // Writing geometry keys leaves the options at their defaults.
    EXPECT_FALSE(read.read().autoRead);
}

} // namespace
} // namespace valgard
