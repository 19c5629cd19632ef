#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QSettings;

namespace valgard {

// The editor's options, as the settings file and the "オプション" menu hold them.
struct EditorOptions {
    bool autoRead = false;    // srmファイルを自動読込
    QString autoReadFile;     // the file last named, opened at start when autoRead is on
    bool backUp = false;      // バックアップファイルを作成
    bool dblClick = true;     // ダブルクリックで決定

    bool operator==(const EditorOptions&) const = default;
};

// The settings file: ini text with one section, [Option], and the keys
// Version, AutoRead, AutoReadFile, BackUp and DblClick, and Language once
// the user has chosen one. A file whose Version
// is another text is ignored as a whole (the built-in options are used) and
// rewritten at exit; a file without Version is read as the current one.
// Section and keys are found whatever their letter case, as ini readers do,
// and written back in the spelling above only.
//
// Only a plain ini file of at most 1 MiB (or none yet) is read and written:
// a device, pipe, folder or a file that is no ini text (a save named as the
// settings by mistake) is left alone, the built-in options are used, and
// problem() says why.
class Settings {
public:
    static constexpr const char* kVersion = "v1.11";
    // Overrides where the file lives (tests, several installations).
    static constexpr const char* kPathVariable = "VALGARD_SETTINGS";

    explicit Settings(const QString& path);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // Where the program at programPath keeps its settings: $VALGARD_SETTINGS
    // when set; else beside the program, its path with the extension ".ini",
    // when that file exists (a portable install); else the same name in a
    // folder of the program's name in the user's configuration folder
    // ($XDG_CONFIG_HOME, by default ~/.config).
    static QString defaultPath(const QString& programPath);

    const QString& path() const { return path_; }
    // Why the file is neither read nor written; empty when it is used.
    const QString& problem() const { return problem_; }
    static constexpr qint64 kMaxSize = 1024 * 1024;

    // AutoReadFile is read only when AutoRead is on.
    EditorOptions read() const;
    // Writes all five keys and flushes the file; AutoReadFile as an absolute
    // path, so that the next start opens the same file from any folder. On
    // failure returns false and sets error; the caller decides whether that
    // matters.
    bool write(const EditorOptions& options, QString* error = nullptr);

    // The Language value as stored, blanks trimmed: a code ("ja", "en") or a
    // language's name ("日本語", "English"), or any text a user wrote, which
    // the caller judges; empty when there is none or the file's Version is
    // another. setLanguage writes a code at once, the other keys staying as
    // they are; empty removes the key.
    QString language() const;
    bool setLanguage(const QString& code, QString* error = nullptr);

    // The files last opened or saved, newest first, at most kRecentCount:
    // section [Recent], keys File1, File2, ... (a section of their own, so
    // that a path needs no quoting). setRecentFiles writes them at once.
    static constexpr int kRecentCount = 10;
    QStringList recentFiles() const;
    bool setRecentFiles(const QStringList& paths, QString* error = nullptr);

    // Where a window stood and how large it was: section [Window], one key
    // per window ("MainWindow", "ByteView"), the window's saved geometry as
    // base64 text. Empty when none was written; the window checks what it
    // is given. setWindowGeometry writes at once.
    QByteArray windowGeometry(const QString& window) const;
    bool setWindowGeometry(const QString& window, const QByteArray& geometry, QString* error = nullptr);

    // A flag's text as a number: decimal, or hexadecimal after "0x"/"0X".
    // nullopt for text that is no number.
    static std::optional<long long> parseNumber(const QString& text);

private:
    // Why the file at path_ must not be used, or an empty text.
    QString check() const;
    QVariant value(const char* name) const;
    bool readFlag(const char* key, bool fallback) const;
    // Whether the file may be written now (problem otherwise in error); makes its folder.
    bool writable(QString* error);
    bool sync(QString* error);

    QString path_;
    QString problem_;
    std::unique_ptr<QSettings> file_;
};

} // namespace valgard
