#include "platform/AppFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString g_override;

QString chooseFolder()
{
    const QString exeFolder = QCoreApplication::applicationDirPath();
    if (!exeFolder.isEmpty() && QFileInfo(exeFolder).isWritable())
        return exeFolder;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(data);
    return data;
}
} // namespace

QString AppFolder::path()
{
    if (!g_override.isEmpty())
        return g_override;
    static const QString folder = chooseFolder();
    return folder;
}

QString AppFolder::file(const QString &name)
{
    const QString folder = path();
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

void AppFolder::setOverride(const QString &folder)
{
    g_override = folder;
    if (!folder.isEmpty())
        QDir().mkpath(folder);
}
