#include "gather/BrowserLists.h"

#include <QDir>

// First versions; the browser is filled out with its own issue.

DriveList::DriveList(QWidget *parent) : QComboBox(parent)
{
    refresh();
    connect(this, &QComboBox::activated, this, [this] { emit driveChosen(drive()); });
}

QString DriveList::drive() const
{
    return currentText();
}

void DriveList::refresh()
{
    clear();
    addItem(QStringLiteral("/"));
}

FolderList::FolderList(QWidget *parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        setPath(item->data(Qt::UserRole).toString());
    });
}

void FolderList::setPath(const QString &path)
{
    const QString clean = QDir::cleanPath(path);
    if (clean == m_path)
        return;
    m_path = clean;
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
    return it ? it->data(Qt::UserRole).toString() : QString();
}

void FolderList::fill()
{
    clear();
    QStringList ancestors;
    for (QDir d(m_path);; ) {
        ancestors.prepend(d.absolutePath());
        if (!d.cdUp())
            break;
    }
    for (const QString &a : ancestors) {
        auto *it = new QListWidgetItem(a == QLatin1String("/") ? a : QDir(a).dirName(), this);
        it->setData(Qt::UserRole, a);
    }
    m_firstSubfolderRow = count();
    const QStringList subs = QDir(m_path).entryList(QDir::Dirs | QDir::NoDotAndDotDot,
                                                    QDir::Name | QDir::IgnoreCase);
    for (const QString &s : subs) {
        auto *it = new QListWidgetItem(s, this);
        it->setData(Qt::UserRole, QDir(m_path).filePath(s));
    }
}

FileList::FileList(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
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
    const QStringList names = QDir(m_folder).entryList(
        m_pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts), QDir::Files,
        QDir::Name | QDir::IgnoreCase);
    addItems(names);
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
