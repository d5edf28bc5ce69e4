#pragma once

// Small folder trees for the scan and preview tests.

#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>

namespace ScanFixtures {

// Writes each "relative/path" → content below root, making folders as needed.
inline void makeTree(const QString &root, const QList<std::pair<QString, QByteArray>> &files)
{
    for (const auto &[path, content] : files) {
        const QString full = root + QLatin1Char('/') + path;
        QDir().mkpath(QFileInfo(full).path());
        TestSupport::writeAll(full, content);
    }
}

inline QStringList entries(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace ScanFixtures
