#include "gather/ReplaceList.h"

#include "gather/BrowserLists.h"
#include "gather/ReplaceEntry.h"
#include "platform/Questions.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QHash>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace {

Questions::Answer askRemove(ReplaceListHost &host, const QString &text)
{
    return Questions::ask(host.controls().window, text, Questions::Buttons::YesNoCancel, Questions::Icon::Question,
                          QCoreApplication::translate("ReplaceList", "Warning"));
}

// Removes one entry and leaves no entry current, so that removing raises no
// preview of a neighbour that nobody selected.
void removeEntryAt(QListWidget *list, int row)
{
    list->selectionModel()->clearCurrentIndex();
    delete list->takeItem(row);
}

// Where the duplicate walk of Add Selected stops: the walk compares the candidate with
// each entry from the first, and the entry it stops on ends selected and previewed.
// Only that entry can be seen (the walk lets no events through), so the comparison
// runs on the entries' texts and only its result is selected.
class DuplicateWalk
{
public:
    explicit DuplicateWalk(const QListWidget *list) : m_list(list) { reindex(); }

    // The row the walk stops on (the first equal entry, else the last entry; -1 for
    // an empty list), and whether it stopped on an equal entry.
    int stopRow(const QString &candidate, bool *equal)
    {
        if (m_list->count() != m_indexed)
            reindex(); // the list changed while a question let events through
        const auto found = m_firstRow.constFind(candidate);
        *equal = found != m_firstRow.cend();
        return *equal ? found.value() : m_list->count() - 1;
    }

    // An entry appended at the end.
    void appended(const QString &entry)
    {
        remember(entry, m_indexed++);
    }

private:
    void reindex()
    {
        m_firstRow.clear();
        m_indexed = m_list->count();
        m_firstRow.reserve(m_indexed);
        for (int row = 0; row < m_indexed; ++row)
            remember(m_list->item(row)->text(), row);
    }

    // Keeps the first row of an entry listed more than once: there the walk stops.
    void remember(const QString &entry, int row)
    {
        if (!m_firstRow.contains(entry))
            m_firstRow.insert(entry, row);
    }

    const QListWidget *m_list;
    QHash<QString, int> m_firstRow;
    int m_indexed = 0;
};

bool isFirstEntrySelected(const QListWidget *list)
{
    const QListWidgetItem *first = list->item(0);
    return first && first->isSelected();
}

// Adds one file as Add Selected does, asking first when it is already listed; false
// when the command ends there ("No", a full list, or the program closing).
bool addOneFile(ReplaceListHost &host, const QString &candidate)
{
    QListWidget *list = host.controls().List1;
    DuplicateWalk walk(list);
    bool equal = false;
    const int row = walk.stopRow(candidate, &equal);
    if (row >= 0)
        list->setCurrentRow(row);
    if (equal) {
        const auto answer = Questions::ask(
            host.controls().window,
            QCoreApplication::translate("ReplaceList", "File already on the Extended List. Add it anyway?"),
            Questions::Buttons::YesNo, Questions::Icon::Question,
            QCoreApplication::translate("ReplaceList", "Add File..."));
        if (answer != Questions::Answer::Yes || host.isClosing())
            return false; // "No" ends the whole command
    }
    return appendReplaceEntry(list, candidate); // a full list ends it without a word
}

QStringList localPaths(const QMimeData *data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl &url : data->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    return paths;
}

// Takes drops of files and folders on the replace list's viewport. The adding runs
// after the drop has ended: its questions and the folder walk must not run inside
// the drag's own event handling.
class ReplaceListDrops final : public QObject
{
public:
    explicit ReplaceListDrops(ReplaceListHost &host) : QObject(host.controls().List1), m_host(host) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto *drag = static_cast<QDragMoveEvent *>(event);
            if (localPaths(drag->mimeData()).isEmpty())
                return false;
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
            return true;
        }
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            const QStringList paths = localPaths(drop->mimeData());
            if (paths.isEmpty())
                return false;
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            ReplaceListHost &host = m_host;
            QTimer::singleShot(0, this, [&host, paths] { addDroppedPaths(host, paths); });
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    ReplaceListHost &m_host;
};

} // namespace

void acceptDropsOnReplaceList(ReplaceListHost &host)
{
    QListWidget *list = host.controls().List1;
    list->setAcceptDrops(true);
    list->viewport()->setAcceptDrops(true);
    list->viewport()->installEventFilter(new ReplaceListDrops(host));
}

void addDroppedPaths(ReplaceListHost &host, const QStringList &paths)
{
    for (const QString &path : paths) {
        if (host.isClosing())
            return;
        const QFileInfo info(path);
        if (info.isDir()) {
            host.addFolderFiles(info.absoluteFilePath());
            continue;
        }
        if (!info.isFile())
            continue; // gone meanwhile, or no file to edit
        const bool goOn = addOneFile(host, replaceEntryFor(info.absolutePath(), info.fileName()));
        if (host.isClosing())
            return;
        host.showListCount();
        if (!goOn)
            return;
    }
}

bool appendReplaceEntry(QListWidget *list, const QString &entry)
{
    if (list->count() >= kReplaceListCapacity)
        return false;
    list->addItem(entry);
    return true;
}

void AddSelectedFiles(ReplaceListHost &host)
{
    const ReplaceListControls &form = host.controls();
    QListWidget *list = form.List1;
    if (list->count() > 0)
        list->setCurrentRow(0);
    DuplicateWalk walk(list);
    int stopped = list->currentRow();
    const QString folder = form.Dir1->path();
    const int files = form.File1->count();
    for (int i = 0; i < files; ++i) {
        const QString candidate = replaceEntryFor(folder, form.File1->fileName(i));
        if (form.File1->isFileSelected(i)) {
            bool equal = false;
            const int row = walk.stopRow(candidate, &equal);
            if (row >= 0)
                stopped = row;
            if (equal) {
                list->setCurrentRow(stopped); // the question shows the equal entry selected
                const auto answer = Questions::ask(
                    form.window,
                    QCoreApplication::translate("ReplaceList", "File already on the Extended List. Add it anyway?"),
                    Questions::Buttons::YesNo, Questions::Icon::Question,
                    QCoreApplication::translate("ReplaceList", "Add File..."));
                if (answer != Questions::Answer::Yes || host.isClosing())
                    return; // "No" ends the whole command
            }
            if (!appendReplaceEntry(list, candidate)) {
                list->setCurrentRow(stopped);
                return; // a full list ends the command without a word
            }
            walk.appended(candidate);
        }
        host.showListCount();
    }
    if (stopped >= 0)
        list->setCurrentRow(stopped);
    if (isFirstEntrySelected(list))
        list->setCurrentRow(-1);
}

void removeSelectedEntries(ReplaceListHost &host)
{
    QListWidget *list = host.controls().List1;
    if (list->count() == 0) {
        Questions::tell(host.controls().window,
                        QCoreApplication::translate("ReplaceList", "You have no files listed to remove!"));
        return;
    }
    if (askRemove(host, QCoreApplication::translate("ReplaceList", "Are you sure you want to remove the file(s)?"))
            != Questions::Answer::Yes
        || host.isClosing())
        return;
    // Start over after each removal until a pass finds nothing selected.
    for (bool removed = true; removed;) {
        removed = false;
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->isSelected()) {
                removeEntryAt(list, row);
                removed = true;
                break;
            }
        }
    }
    host.showListCount();
}

void clearReplaceList(ReplaceListHost &host)
{
    QListWidget *list = host.controls().List1;
    if (list->count() == 0) {
        Questions::tell(host.controls().window,
                        QCoreApplication::translate("ReplaceList", "You have no files on the List to Clear!"));
        return;
    }
    const auto answer =
        askRemove(host, QCoreApplication::translate("ReplaceList", "Are you sure you want to remove the file(s)?"));
    if (host.isClosing())
        return;
    if (answer == Questions::Answer::Yes)
        list->clear();
    host.showListCount();
}

void removeOneEntry(ReplaceListHost &host, QListWidgetItem *entry)
{
    QListWidget *list = host.controls().List1;
    const int row = entry ? list->row(entry) : -1;
    const auto answer =
        askRemove(host, QCoreApplication::translate("ReplaceList", "Are you sure you want to remove the file?"));
    if (host.isClosing())
        return;
    // The question lets events through; the entry is removed only if it is still there.
    if (answer == Questions::Answer::Yes && row >= 0 && row < list->count() && list->item(row) == entry)
        removeEntryAt(list, row);
    host.showListCount();
}
