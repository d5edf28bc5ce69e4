#include "platform/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <sys/stat.h>

QString PrivateFolder::path()
{
    std::lock_guard lock(m_mutex);
    const QString chosen = m_override.isEmpty() ? m_default() : m_override;
    if (chosen.isEmpty())
        return chosen;
    // Made again should someone remove it while the program runs; a mkdir that finds
    // it costs less than remembering whether it was made.
    const QByteArray native = QFile::encodeName(chosen);
    if (::mkdir(native.constData(), 0700) != 0 && errno == ENOENT) {
        QDir().mkpath(QFileInfo(chosen).absolutePath());
        ::mkdir(native.constData(), 0700);
    }
    return chosen;
}

void PrivateFolder::setOverride(const QString &folder)
{
    std::lock_guard lock(m_mutex);
    m_override = folder;
}
