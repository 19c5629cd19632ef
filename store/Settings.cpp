#include "store/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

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

} // namespace

Settings::Settings(const QString& path) : path_(path), file_(std::make_unique<QSettings>(path, QSettings::IniFormat))
{
}

Settings::~Settings() = default;

QString Settings::defaultPath(const QString& programPath)
{
    const QString fromEnvironment = qEnvironmentVariable(kPathVariable);
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;

    const QFileInfo program(programPath);
    const QString name = program.completeBaseName() + QStringLiteral(".ini");
    const QString beside = program.absoluteDir().filePath(name);
    if (QFileInfo::exists(beside) || QFileInfo(program.absolutePath()).isWritable())
        return beside;
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return config.isEmpty() ? beside : QDir(config).filePath(name);
}

std::optional<long long> Settings::parseNumber(const QString& raw)
{
    const QString t = raw.trimmed();
    bool ok = false;
    long long value = 0;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const QString digits = t.mid(2);
        // toLongLong would also take a sign or a second prefix; a flag's hex
        // part is digits only.
        for (QChar c : digits)
            if (!c.isDigit() && !QStringLiteral("abcdefABCDEF").contains(c))
                return std::nullopt;
        value = digits.toLongLong(&ok, 16);
    } else {
        value = t.toLongLong(&ok, 10);
    }
    if (!ok)
        return std::nullopt;
    return value;
}

bool Settings::readFlag(const char* name, bool fallback) const
{
    const QVariant value = file_->value(key(name));
    if (!value.isValid())
        return fallback;
    const auto number = parseNumber(text(value));
    return number ? *number != 0 : fallback;
}

EditorOptions Settings::read() const
{
    EditorOptions options;
    const QString version = text(file_->value(key("Version"), QString::fromLatin1(kVersion)));
    if (version != QLatin1String(kVersion))
        return options;
    options.autoRead = readFlag("AutoRead", options.autoRead);
    if (options.autoRead)
        options.autoReadFile = text(file_->value(key("AutoReadFile"), QString()));
    options.backUp = readFlag("BackUp", options.backUp);
    options.dblClick = readFlag("DblClick", options.dblClick);
    return options;
}

bool Settings::write(const EditorOptions& options, QString* error)
{
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    // The folder of the user's configuration may not exist yet.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    file_->setValue(key("Version"), QString::fromLatin1(kVersion));
    file_->setValue(key("AutoRead"), flag(options.autoRead));
    file_->setValue(key("AutoReadFile"), options.autoReadFile);
    file_->setValue(key("BackUp"), flag(options.backUp));
    file_->setValue(key("DblClick"), flag(options.dblClick));
    file_->sync();
    if (file_->status() == QSettings::NoError)
        return true;
    if (error) {
        *error = file_->status() == QSettings::AccessError
                     ? QStringLiteral("%1: cannot write the settings file").arg(path_)
                     : QStringLiteral("%1: the settings file is malformed").arg(path_);
    }
    return false;
}

} // namespace valgard
