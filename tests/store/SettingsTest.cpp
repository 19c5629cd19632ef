#include "store/Settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>

namespace valgard {

void PrintTo(const EditorOptions& o, std::ostream* out)
{
    *out << "{autoRead " << o.autoRead << ", \"" << o.autoReadFile.toStdString() << "\", backUp " << o.backUp
         << ", dblClick " << o.dblClick << "}";
}

namespace {

class SettingsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString ini = dir.filePath("valgard-editor.ini");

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
    const EditorOptions options{true, dir.filePath("セーブ, 1.srm"), true, false};
    {
        Settings settings(ini);
        QString error;
        ASSERT_TRUE(settings.write(options, &error)) << error.toStdString();
    }
    EXPECT_EQ(Settings(ini).read(), options);

    QSettings raw(ini, QSettings::IniFormat);
    EXPECT_EQ(raw.value("Option/Version").toString(), "v1.11");
    EXPECT_EQ(raw.value("Option/AutoRead").toString(), "1");
    EXPECT_EQ(raw.value("Option/BackUp").toString(), "1");
    EXPECT_EQ(raw.value("Option/DblClick").toString(), "0");
}

TEST_F(SettingsTest, WriteReplacesAnOtherVersion)
{
    writeIni("[Option]\nVersion=v1.00\nBackUp=1\n");
    Settings settings(ini);
    EXPECT_EQ(settings.read(), EditorOptions{});
    ASSERT_TRUE(settings.write(EditorOptions{}));
    QSettings raw(ini, QSettings::IniFormat);
    EXPECT_EQ(raw.value("Option/Version").toString(), "v1.11");
    EXPECT_EQ(raw.value("Option/BackUp").toString(), "0");
    EXPECT_EQ(raw.value("Option/AutoReadFile").toString(), "");
}

TEST_F(SettingsTest, WriteFailureIsReportedNotThrown)
{
    // A folder that cannot exist: its parent is a file.
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Settings settings(dir.filePath("blocker/valgard-editor.ini"));
    QString error;
    EXPECT_FALSE(settings.write(EditorOptions{}, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(SettingsTest, DefaultPathBesideTheProgram)
{
    const QByteArray saved = qgetenv(Settings::kPathVariable);
    qunsetenv(Settings::kPathVariable);
    EXPECT_EQ(Settings::defaultPath(dir.filePath("valgard-editor")), dir.filePath("valgard-editor.ini"));
    EXPECT_EQ(Settings::defaultPath(dir.filePath("tool.exe")), dir.filePath("tool.ini"));

    qputenv(Settings::kPathVariable, dir.filePath("elsewhere.ini").toLocal8Bit());
    EXPECT_EQ(Settings::defaultPath(dir.filePath("valgard-editor")), dir.filePath("elsewhere.ini"));
    if (saved.isNull())
        qunsetenv(Settings::kPathVariable);
    else
        qputenv(Settings::kPathVariable, saved);
}

} // namespace
} // namespace valgard
