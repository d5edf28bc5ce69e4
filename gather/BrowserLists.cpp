/*
 * Fills the lists of a file browser: the mounted volumes, the folders around the open one, and the
 * files of a folder that match a pattern. The folder and file lists work in two steps: a reading
 * renews the paths or names at once and marks the rows stale, then showRows() puts them into the
 * widget, unless the rows are held. During a hold the data can therefore be newer than the rows on
 * the screen. The lists do not call each other; DriveList and FolderList report a choice or a new
 * folder by signal.
 */
#include "gather/BrowserLists.h"

#include "gather/FolderReading.h"
#include "platform/AccessibleRoles.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QPen>
#include <QStorageInfo>
#include <QStyledItemDelegate>

namespace {

// File systems that hold no user files, for the few the storage query lets through.
bool isPseudoVolume(const QStorageInfo &volume)
{
    static const QByteArrayList pseudoTypes = {
        "proc", "sysfs", "devtmpfs", "devpts", "cgroup", "cgroup2", "mqueue", "debugfs",
        "tracefs", "securityfs", "pstore", "bpf", "autofs", "fusectl", "configfs",
        "hugetlbfs", "binfmt_misc", "nsfs", "efivarfs", "rpc_pipefs", "overlay", "squashfs"};
    const QString root = volume.rootPath();
    // Tested before the types, because the root of a container is often an overlay itself and must
    // stay in the list.
    if (root == QLatin1String("/"))
        return false;
    if (pseudoTypes.contains(volume.fileSystemType()))
        return true;
    for (const char *system : {"/proc", "/sys", "/dev", "/run", "/snap", "/var/run", "/var/lock"}) {
        const QString s = QString::fromLatin1(system);
        // The added slash keeps a root such as "/devices" from counting as "/dev". Removable disks
        // are commonly mounted below /run/media/, so those stay although the rest of /run is left
        // out.
        if ((root == s || root.startsWith(s + QLatin1Char('/')))
            && !root.startsWith(QLatin1String("/run/media/")))
            return true;
    }
    // Containers bind single files (/etc/hosts) as mounts.
    return !QFileInfo(root).isDir();
}

bool isAtOrBelow(const QString &path, const QString &root)
{
    // The general test would look for "//" here and find nothing. For other roots the slash
    // matters: "/home2" is not below "/home".
    if (root == QLatin1String("/"))
        return path.startsWith(QLatin1Char('/'));
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

} // namespace

// The row that the keyboard is on, in a list that has the focus, framed in the
// selection's colour: the style's dotted focus line is hard to see, and a list without
// the focus would otherwise look the same as with it.
class FocusedRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        paintRow(painter, option, index);
        // Drawn last, so that the row's background does not cover it, and with the option as it
        // came, before any indenting.
        frameIfFocused(painter, option, index);
    }

protected:
    // The row's own drawing; the frame then goes around the whole row.
    virtual void paintRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
    {
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    // Around the whole row, whatever part of it the row's own drawing takes.
    static void frameIfFocused(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index)
    {
        const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
        if (!view || !view->hasFocus() || view->currentIndex() != index)
            return;
        painter->save();
        painter->setPen(QPen(option.palette.color(QPalette::Active, QPalette::Highlight), 2));
        painter->setBrush(Qt::NoBrush);
        // A pen two wide reaches one unit to each side of its line. Moved in by one, the frame
        // stays inside the row and leaves nothing behind on its neighbours.
        painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
        painter->restore();
    }
};

// Draws each row of the folder list: indented by its depth, with the icon of its kind.
// Rows hold only their captions, so that a folder of thousands of subfolders fills
// the list in one insertion.
class FolderRowDelegate : public FocusedRowDelegate
{
public:
    explicit FolderRowDelegate(FolderList *list) : FocusedRowDelegate(list), m_list(list) {}
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(indent(index), 0);
    }

protected:
    void paintRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem indented = option;
        // Only the left edge moves, so the row still ends where the others do.
        indented.rect.setLeft(option.rect.left() + indent(index));
        FocusedRowDelegate::paintRow(painter, indented, index);
    }
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->icon = m_list->rowIcon(index.row());
        // The base class sets this only for items that carry an icon of their own, and these rows
        // have none; without it the style would leave the icon out.
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->decorationSize = m_list->iconSize();
    }

private:
    int indent(const QModelIndex &index) const
    {
        // Eight pixels for each level, up to twelve: depth 3 gives 24, depth 12 and anything
        // deeper 96, so that a long path still leaves room for the captions.
        return std::min(m_list->rowDepth(index.row()), 12) * 8;
    }
    FolderList *m_list;
};


DriveList::DriveList(QWidget *parent) : QComboBox(parent)
{
    AccessibleRoles::nameByAccessibleName("DriveList");
    refresh();
    // QComboBox sends activated only for a choice by the user. The setCurrentIndex() calls in
    // setVolumes() and noteFolderOpened() thus never emit driveChosen, and following a folder
    // cannot open another one.
    connect(this, &QComboBox::activated, this,
            [this](int index) { Q_EMIT driveChosen(itemData(index).toString()); });
}

QString DriveList::drive() const
{
    return currentData().toString();
}

void DriveList::refresh()
{
    QList<QPair<QString, QString>> volumes; // root, caption
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || isPseudoVolume(volume))
            continue;
        const QString root = volume.rootPath();
        const QString name = volume.name();
        volumes.append({root, name.isEmpty() ? root : root + QStringLiteral("  [") + name + QLatin1Char(']')});
    }
    setVolumes(volumes);
}

void DriveList::setVolumes(QList<QPair<QString, QString>> volumes)
{
    // Read before clear(), which takes the current entry away.
    const QString chosen = drive();
    // "/" first, each root once, the others in the order the system lists them.
    std::stable_partition(volumes.begin(), volumes.end(),
                          [](const auto &v) { return v.first == QLatin1String("/"); });
    // The root is put in even if the system does not list it: volumeOf() falls back on "/", and so
    // does the choice below, as index 0.
    if (volumes.isEmpty() || volumes.first().first != QLatin1String("/"))
        volumes.prepend({QStringLiteral("/"), QStringLiteral("/")});
    clear();
    // Of several mounts at one root, the first keeps its caption.
    for (const auto &[root, caption] : std::as_const(volumes))
        if (findData(root) < 0)
            addItem(caption, root);
    // The choice survives a new reading by its path, not its position. If that volume is gone, "/"
    // is chosen.
    const int index = findData(chosen.isEmpty() ? QStringLiteral("/") : chosen);
    setCurrentIndex(index >= 0 ? index : 0);
}

QString DriveList::volumeOf(const QString &path) const
{
    // With "/", "/media" and "/media/disk" listed, "/media/disk/a" goes to "/media/disk". Only
    // text is compared, so `path` should be absolute and clean, and a link counts for the volume
    // it lies on, not the one it leads to.
    QString best = QStringLiteral("/");
    for (int i = 0; i < count(); ++i) {
        const QString root = itemData(i).toString();
        if (root.size() > best.size() && isAtOrBelow(path, root))
            best = root;
    }
    return best;
}

void DriveList::noteFolderOpened(const QString &path)
{
    const QString root = volumeOf(path);
    m_lastFolder.insert(root, path);
    const int index = findData(root);
    // A volume that is already shown is left alone.
    if (index >= 0 && index != currentIndex())
        setCurrentIndex(index);
}

QString DriveList::folderToOpen(const QString &root) const
{
    const QString last = m_lastFolder.value(root);
    return !last.isEmpty() && QFileInfo(last).isDir() ? last : root;
}

void DriveList::showPopup()
{
    // A volume mounted since the last look shows up when the list is opened.
    refresh();
    QComboBox::showPopup();
}

FolderList::FolderList(QWidget *parent) : QListWidget(parent)
{
    // The view measures one row and takes that size for all, which keeps folders with thousands of
    // entries quick.
    setUniformItemSizes(true);
    setIconSize(QSize(14, 14));
    // The view does not own its delegate; the list deletes it as the delegate's parent.
    setItemDelegate(new FolderRowDelegate(this));
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) { open(item); });
}

void FolderList::open(const QListWidgetItem *item)
{
    const int r = item ? row(item) : -1;
    if (r < 0 || r >= m_rowPaths.size())
        return;
    const QString target = m_rowPaths.at(r);
    if (target == m_path)
        refresh(); // opening the open folder again shows what changed in it
    else
        setPath(target);
}

void FolderList::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The key is not handed on, so it stops here and does not also press the default button of
        // a dialog around the list. Without a current row, open() does nothing.
        open(currentItem());
        return;
    }
    QListWidget::keyPressEvent(event);
}

void FolderList::setPath(const QString &path)
{
    if (path.isEmpty())
        return;
    // "/usr/../tmp/" becomes "/tmp", so the same folder written in another way is not opened
    // again, and fill() can split the path into its ancestors. Links are not resolved.
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    if (clean == m_path)
        return;
    m_path = clean;
    const OneLook look; // the file list follows at the signal
    fill();
    // Sent after fill(), so that a receiver already finds the new subfolders, even while the rows
    // are held.
    Q_EMIT pathChanged(m_path);
}

void FolderList::refresh()
{
    if (m_path.isEmpty())
        return;
    const OneLook look;
    fill();
    Q_EMIT pathChanged(m_path);
}

int FolderList::subfolderCount() const
{
    return int(m_rowPaths.size()) - m_firstSubfolderRow;
}

QString FolderList::subfolderPath(int index) const
{
    const int r = m_firstSubfolderRow + index;
    return index >= 0 && r < m_rowPaths.size() ? m_rowPaths.at(r) : QString();
}

int FolderList::rowDepth(int row) const
{
    // Ancestors are as deep as their row number, and subfolders all share one depth: with the
    // first subfolder in row 3, rows 0 to 2 have depths 0 to 2 and all later ones 3. It uses the
    // shown rows' count, since it is asked while they are painted.
    return row >= 0 && row < count() ? std::min(row, m_shownFirstSubfolderRow) : 0;
}

QIcon FolderList::rowIcon(int row) const
{
    if (row == 0)
        return m_icons[0];
    return row < m_shownFirstSubfolderRow ? m_icons[1] : m_icons[2];
}

bool FolderList::subfolderIsLink(int index) const
{
    // Counted from the first subfolder, like subfolderPath(), not from the first row.
    return index >= 0 && index < m_subfolderIsLink.size() && m_subfolderIsLink.at(index);
}

void FolderList::fill()
{
    // The ancestors come from the path alone, so an unreadable folder still shows
    // where it is.
    const QStringList parts = m_path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The captions and the paths grow in step, so that one row number serves both.
    m_captions = {QStringLiteral("/")};
    m_rowPaths = {QStringLiteral("/")};
    QString full;
    for (const QString &part : parts) {
        full += QLatin1Char('/') + part;
        m_captions << part;
        m_rowPaths << full;
    }
    // For "/usr/share" this is 3, after "/", "/usr" and "/usr/share"; for "/" it is 1. The row
    // before it is the open folder.
    m_firstSubfolderRow = int(m_captions.size());

    const FolderListing subfolders = readSubfolders(m_path);
    m_readable = subfolders.readable;
    m_subfolderIsLink = subfolders.isLink;
    // "/" already ends in the slash; another would give "//usr".
    const QString prefix = m_path == QLatin1String("/") ? m_path : m_path + QLatin1Char('/');
    m_rowPaths.reserve(m_rowPaths.size() + subfolders.names.size());
    for (const QString &name : subfolders.names)
        m_rowPaths << prefix + name;
    m_captions << subfolders.names;
    m_rowsStale = true;
    // However many folders are opened during a hold, the rows are filled once at its end, with the
    // last.
    if (!m_rowsHeld)
        showRows();
}

void FolderList::holdRows(bool hold)
{
    // Holds are not counted: one call with false ends them all.
    m_rowsHeld = hold;
    if (!hold)
        showRows();
}

void FolderList::showRows()
{
    if (!m_rowsStale)
        return;
    m_rowsStale = false;
    if (m_icons[0].isNull())
        m_icons = {style()->standardIcon(QStyle::SP_DriveHDIcon), style()->standardIcon(QStyle::SP_DirOpenIcon),
                   style()->standardIcon(QStyle::SP_DirClosedIcon)};
    // Taken over before the new rows go in, because measuring and painting them asks for
    // rowDepth() and rowIcon().
    m_shownFirstSubfolderRow = m_firstSubfolderRow;
    const int openRow = m_firstSubfolderRow - 1;
    clear();
    addItems(m_captions);
    setCurrentRow(openRow);
    // Show the open folder's subfolders, with its parent above for orientation.
    scrollToItem(item(std::max(0, openRow - 1)), QAbstractItemView::PositionAtTop);
}

FileList::FileList(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true);
    setItemDelegate(new FocusedRowDelegate(this));
}

void FileList::setFolder(const QString &folder)
{
    // Unlike FolderList::setPath(), this reads again even if the folder is the same.
    m_folder = folder;
    refresh();
}

void FileList::setPattern(const QString &pattern)
{
    // The names are filtered as they are read, so a new pattern needs a new reading.
    m_pattern = pattern;
    refresh();
}

void FileList::refresh()
{
    m_names.clear();
    if (!m_folder.isEmpty())
        m_names = readFiles(m_folder, NameMask(m_pattern)).names;
    m_rowsStale = true;
    if (!m_rowsHeld)
        showRows();
}

void FileList::holdRows(bool hold)
{
    m_rowsHeld = hold;
    if (!hold)
        showRows();
}

void FileList::showRows()
{
    if (!m_rowsStale)
        return;
    m_rowsStale = false;
    // The selection goes with the old rows, so every refill starts without one.
    clear();
    addItems(m_names);
}

QString FileList::fileName(int index) const
{
    // Read from the row and not from m_names, so during a hold this is the name still shown. An
    // index outside the list gives an empty string.
    const QListWidgetItem *it = item(index);
    return it ? it->text() : QString();
}

bool FileList::isFileSelected(int index) const
{
    const QListWidgetItem *it = item(index);
    return it && it->isSelected();
}
