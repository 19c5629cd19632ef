#include "store/Settings.h"

#include "model/NumberText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace valgard {

namespace {

constexpr const char* kGroup = "Option";

QString key(const char* name) { return QString::fromLatin1(kGroup) + QLatin1Char('/') + QLatin1String(name); }

// An unquoted value with a comma comes back from the ini reader as a list;
// the file's text is what counts, so put it back together.
QString text(const QVariant& value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

constexpr const char* kKeys[] = {"Version", "AutoRead", "AutoReadFile", "BackUp", "DblClick", "Language"};

// Why a text is no ini file, or an empty text: every line is blank, a
// comment, a [section] or a key=value, and there is no binary byte.
QString IniProblem(const QByteArray& text)
{
    int number = 0;
    for (const QByteArray& line : text.split('\n')) {
        ++number;
        for (const char c : line) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 && byte != '\t' && byte != '\r')
                return QStringLiteral("holds binary data");
        }
        const QByteArray t = line.trimmed();
        if (t.isEmpty() || t.startsWith(';') || t.startsWith('#') || (t.startsWith('[') && t.endsWith(']'))
            || t.contains('='))
            continue;
        return QStringLiteral("line %1 is no ini line").arg(number);
    }
    return {};
}

} // namespace

Settings::Settings(const QString& path) : path_(path), problem_(check())
{
    if (problem_.isEmpty())
        file_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
}

QString Settings::check() const
{
    const auto refuse = [this](const QString& why) {
        return QStringLiteral("%1: %2; the built-in options are used and the file is left as it is").arg(path_, why);
    };
    const QByteArray name = QFile::encodeName(path_);
    // Look before opening: a named pipe would wait for a writer, and the
    // writer replaces the name, which must never happen to a device.
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return errno == ENOENT ? QString() : refuse(QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISREG(info.st_mode))
        return refuse(QStringLiteral("not a plain file"));
    if (info.st_size > kMaxSize)
        return refuse(QStringLiteral("larger than 1 MiB"));
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return refuse(QString::fromLocal8Bit(std::strerror(errno)));
    QByteArray text;
    char buffer[65536];
    ssize_t n = 0;
    while (text.size() <= kMaxSize && (n = ::read(fd, buffer, sizeof buffer)) != 0) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        text.append(buffer, n);
    }
    const int readError = n < 0 ? errno : 0;
    ::close(fd);
    if (readError)
        return refuse(QString::fromLocal8Bit(std::strerror(readError)));
    if (text.size() > kMaxSize)
        return refuse(QStringLiteral("larger than 1 MiB"));
    const QString problem = IniProblem(text);
    return problem.isEmpty() ? QString() : refuse(QStringLiteral("not a settings file (%1)").arg(problem));
}

QVariant Settings::value(const char* name) const
{
    if (!file_)
        return {};
    const QString wanted = key(name);
    if (file_->contains(wanted))
        return file_->value(wanted);
    for (const QString& k : file_->allKeys())
        if (k.compare(wanted, Qt::CaseInsensitive) == 0)
            return file_->value(k);
    return {};
}

Settings::~Settings() = default;

QString Settings::defaultPath(const QString& programPath)
{
    const QString fromEnvironment = qEnvironmentVariable(kPathVariable);
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;

    // A portable install is one whose folder already holds the file: the
    // program never creates one there, as its folder may be shared by every
    // user (/usr/bin) and the file names the last save opened.
    const QFileInfo program(programPath);
    const QString base = program.completeBaseName();
    const QString name = base + QStringLiteral(".ini");
    const QString beside = program.absoluteDir().filePath(name);
    if (QFileInfo::exists(beside))
        return beside;
    // $XDG_CONFIG_HOME, or ~/.config, in a folder named after the program.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty())
        return beside;
    return QDir(config).filePath(base + QLatin1Char('/') + name);
}

std::optional<long long> Settings::parseNumber(const QString& raw)
{
    // A flag is on for any number but 0, a negative one too.
    return ParseNumber(raw.trimmed().toStdString(), Sign::Allowed);
}

bool Settings::readFlag(const char* name, bool fallback) const
{
    const QVariant stored = value(name);
    if (!stored.isValid())
        return fallback;
    const auto number = parseNumber(text(stored));
    return number ? *number != 0 : fallback;
}

EditorOptions Settings::read() const
{
    EditorOptions options;
    const QVariant stored = value("Version");
    const QString version = stored.isValid() ? text(stored) : QString::fromLatin1(kVersion);
    if (version != QLatin1String(kVersion))
        return options;
    options.autoRead = readFlag("AutoRead", options.autoRead);
    if (options.autoRead)
        options.autoReadFile = text(value("AutoReadFile"));
    options.backUp = readFlag("BackUp", options.backUp);
    options.dblClick = readFlag("DblClick", options.dblClick);
    return options;
}

QString Settings::language() const
{
    const QVariant stored = value("Version");
    const QString version = stored.isValid() ? text(stored) : QString::fromLatin1(kVersion);
    if (version != QLatin1String(kVersion))
        return QString();
    return text(value("Language")).trimmed();
}

bool Settings::setLanguage(const QString& code, QString* error)
{
    const QString problem = problem_.isEmpty() ? check() : problem_;
    if (!problem.isEmpty() || !file_) {
        if (error)
            *error = problem;
        return false;
    }
    QDir().mkpath(QFileInfo(path_).absolutePath());
    for (const QString& k : file_->allKeys())
        if (k.compare(key("Language"), Qt::CaseInsensitive) == 0)
            file_->remove(k);
    if (!code.isEmpty())
        file_->setValue(key("Language"), code);
    return sync(error);
}

QStringList Settings::recentFiles() const
{
    QStringList paths;
    if (!file_)
        return paths;
    for (int i = 1; i <= kRecentCount; ++i) {
        const QString path = file_->value(QStringLiteral("Recent/File%1").arg(i)).toString();
        if (!path.isEmpty() && !paths.contains(path))
            paths.append(path);
    }
    return paths;
}

bool Settings::writable(QString* error)
{
    // Something else may have taken the name since the start.
    const QString problem = problem_.isEmpty() ? check() : problem_;
    if (!problem.isEmpty() || !file_) {
        if (error)
            *error = problem;
        return false;
    }
    // The folder of the user's configuration may not exist yet.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    return true;
}

bool Settings::setRecentFiles(const QStringList& paths, QString* error)
{
    if (!writable(error))
        return false;
    file_->remove(QStringLiteral("Recent"));
    for (int i = 0; i < std::min<int>(static_cast<int>(paths.size()), kRecentCount); ++i)
        file_->setValue(QStringLiteral("Recent/File%1").arg(i + 1), paths[i]);
    return sync(error);
}

QByteArray Settings::windowGeometry(const QString& window) const
{
    if (!file_)
        return {};
    const QString text = file_->value(QStringLiteral("Window/") + window).toString();
    return QByteArray::fromBase64(text.toLatin1());
}

bool Settings::setWindowGeometry(const QString& window, const QByteArray& geometry, QString* error)
{
    if (!writable(error))
        return false;
    file_->setValue(QStringLiteral("Window/") + window, QString::fromLatin1(geometry.toBase64()));
    return sync(error);
}

bool Settings::write(const EditorOptions& options, QString* error)
{
    if (!writable(error))
        return false;
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    // One spelling of each key: other spellings of ours go.
    for (const QString& k : file_->allKeys())
        for (const char* name : kKeys)
            if (k.compare(key(name), Qt::CaseInsensitive) == 0 && k != key(name))
                file_->remove(k);
    file_->setValue(key("Version"), QString::fromLatin1(kVersion));
    file_->setValue(key("AutoRead"), flag(options.autoRead));
    file_->setValue(key("AutoReadFile"), options.autoReadFile.isEmpty()
                                             ? QString()
                                             : QFileInfo(options.autoReadFile).absoluteFilePath());
    file_->setValue(key("BackUp"), flag(options.backUp));
    file_->setValue(key("DblClick"), flag(options.dblClick));
    return sync(error);
}

bool Settings::sync(QString* error)
{
    file_->sync();
    // A format error is the reader's finding about the old text; the file
    // was written all the same.
    if (file_->status() != QSettings::AccessError)
        return true;
    if (error)
        *error = QStringLiteral("%1: cannot write the settings file").arg(path_);
    return false;
}

} // namespace valgard
