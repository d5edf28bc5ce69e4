#include "gather/BrowserLists.h"

#include "gather/FolderReading.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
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
    if (root == QLatin1String("/"))
        return false;
    if (pseudoTypes.contains(volume.fileSystemType()))
        return true;
    for (const char *system : {"/proc", "/sys", "/dev", "/run", "/snap", "/var/run", "/var/lock"}) {
        const QString s = QString::fromLatin1(system);
        if ((root == s || root.startsWith(s + QLatin1Char('/')))
            && !root.startsWith(QLatin1String("/run/media/")))
            return true;
    }
    // Containers bind single files (/etc/hosts) as mounts.
    return !QFileInfo(root).isDir();
}

bool isAtOrBelow(const QString &path, const QString &root)
{
    if (root == QLatin1String("/"))
        return path.startsWith(QLatin1Char('/'));
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

// Indents each folder by its depth, as a tree without branches.
class FolderDepthDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr int kDepthRole = Qt::UserRole + 1;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem indented = option;
        indented.rect.setLeft(option.rect.left() + indent(index));
        QStyledItemDelegate::paint(painter, indented, index);
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(indent(index), 0);
    }
private:
    static int indent(const QModelIndex &index)
    {
        return std::min(index.data(kDepthRole).toInt(), 12) * 8;
    }
};

} // namespace

DriveList::DriveList(QWidget *parent) : QComboBox(parent)
{
    refresh();
    connect(this, &QComboBox::activated, this, [this] { emit driveChosen(drive()); });
}

QString DriveList::drive() const
{
    return currentData().toString();
}

void DriveList::refresh()
{
    const QString chosen = drive();
    QStringList roots;
    QStringList captions;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || isPseudoVolume(volume) || roots.contains(volume.rootPath()))
            continue;
        const QString root = volume.rootPath();
        const QString name = volume.name();
        const QString caption = name.isEmpty() ? root : root + QStringLiteral("  [") + name + QLatin1Char(']');
        if (root == QLatin1String("/")) {
            roots.prepend(root);
            captions.prepend(caption);
        } else {
            roots.append(root);
            captions.append(caption);
        }
    }
    if (!roots.contains(QStringLiteral("/"))) {
        roots.prepend(QStringLiteral("/"));
        captions.prepend(QStringLiteral("/"));
    }
    clear();
    for (int i = 0; i < roots.size(); ++i)
        addItem(captions.at(i), roots.at(i));
    const int index = findData(chosen.isEmpty() ? QStringLiteral("/") : chosen);
    setCurrentIndex(index >= 0 ? index : 0);
}

QString DriveList::volumeOf(const QString &path) const
{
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
    setUniformItemSizes(true);
    setIconSize(QSize(14, 14));
    setItemDelegate(new FolderDepthDelegate(this));
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) { open(item); });
}

void FolderList::open(const QListWidgetItem *item)
{
    if (!item)
        return;
    const QString target = item->data(Qt::UserRole).toString();
    if (target == m_path)
        refresh(); // opening the open folder again shows what changed in it
    else
        setPath(target);
}

void FolderList::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        open(currentItem());
        return;
    }
    QListWidget::keyPressEvent(event);
}

void FolderList::setPath(const QString &path)
{
    if (path.isEmpty())
        return;
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    if (clean == m_path)
        return;
    m_path = clean;
    fill();
    emit pathChanged(m_path);
}

void FolderList::refresh()
{
    if (m_path.isEmpty())
        return;
    fill();
    emit pathChanged(m_path);
}

int FolderList::subfolderCount() const
{
    return count() - m_firstSubfolderRow;
}

QString FolderList::subfolderPath(int index) const
{
    const QListWidgetItem *it = item(m_firstSubfolderRow + index);
    return index >= 0 && it ? it->data(Qt::UserRole).toString() : QString();
}

bool FolderList::subfolderIsLink(int index) const
{
    return index >= 0 && index < m_subfolderIsLink.size() && m_subfolderIsLink.at(index);
}

void FolderList::fill()
{
    clear();
    // The ancestors come from the path alone, so an unreadable folder still shows
    // where it is.
    const QStringList parts = m_path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    auto addRow = [this](const QString &caption, const QString &full, int depth, const QIcon &icon) {
        auto *it = new QListWidgetItem(icon, caption, this);
        it->setData(Qt::UserRole, full);
        it->setData(FolderDepthDelegate::kDepthRole, depth);
    };
    addRow(QStringLiteral("/"), QStringLiteral("/"), 0, style()->standardIcon(QStyle::SP_DriveHDIcon));
    QString full;
    for (int i = 0; i < parts.size(); ++i) {
        full += QLatin1Char('/') + parts.at(i);
        addRow(parts.at(i), full, i + 1, openIcon);
    }
    const int openRow = count() - 1;
    m_firstSubfolderRow = count();

    const FolderListing subfolders = readSubfolders(m_path);
    m_readable = subfolders.readable;
    m_subfolderIsLink = subfolders.isLink;
    const QString prefix = m_path == QLatin1String("/") ? m_path : m_path + QLatin1Char('/');
    const int depth = int(parts.size()) + 1;
    for (const QString &name : subfolders.names)
        addRow(name, prefix + name, depth, closedIcon);
    setCurrentRow(openRow);
    // Show the open folder's subfolders, with its parent above for orientation.
    scrollToItem(item(std::max(0, openRow - 1)), QAbstractItemView::PositionAtTop);
}

FileList::FileList(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true);
}

void FileList::setFolder(const QString &folder)
{
    m_folder = folder;
    refresh();
}

void FileList::setPattern(const QString &pattern)
{
    m_pattern = pattern;
    refresh();
}

void FileList::refresh()
{
    clear();
    if (m_folder.isEmpty())
        return;
    addItems(readFiles(m_folder, NameMask(m_pattern)).names);
}

QString FileList::fileName(int index) const
{
    const QListWidgetItem *it = item(index);
    return it ? it->text() : QString();
}

bool FileList::isFileSelected(int index) const
{
    const QListWidgetItem *it = item(index);
    return it && it->isSelected();
}
