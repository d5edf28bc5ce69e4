#pragma once

// A small folder tree for the browser and replace-list tests, and helpers to drive
// the lists as a user does.

#include "TestSupport.h"
#include "gather/BrowserLists.h"

#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

namespace BrowserFixture {

inline bool makeFile(const QString &path, const QByteArray &bytes = "x")
{
    return TestSupport::writeAll(path, bytes);
}

inline QStringList itemTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

inline QListWidgetItem *findItem(QListWidget *list, const QString &text)
{
    const auto found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

inline void clickItem(QListWidget *list, QListWidgetItem *item,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(item).center());
}

inline void doubleClickItem(QListWidget *list, QListWidgetItem *item)
{
    list->scrollToItem(item);
    const QPoint at = list->visualItemRect(item).center();
    // A real double-click is preceded by a press and release.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Selects exactly the named files of the file list.
inline void selectFiles(FileList *files, const QStringList &names)
{
    files->clearSelection();
    for (const QString &name : names)
        if (QListWidgetItem *item = findItem(files, name))
            item->setSelected(true);
}

} // namespace BrowserFixture
