#pragma once

#include <QAbstractItemModel>
#include <QString>

class ReviewedPages;

// The review's tree: the pages with hits (name, folder, hits), and under each its hits
// (line, the line with the hit and what takes its place, before → after), each with a
// check box; a page's box is checked, unchecked or partly checked as its hits are. It
// is a view of the hits as the run found them: no row is copied, and a page's text is
// read only while rows of that page are shown.
class ReviewModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Column { NameOrLine, FolderOrText, HitsOrChange, ColumnCount };
    // A hit row's text: where the hit and its change stand in it, as a QPoint (start, end).
    static constexpr int HitSpanRole = Qt::UserRole + 1;

    explicit ReviewModel(ReviewedPages &pages, QObject *parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The page a row belongs to (a page's own row or one of its hits); -1 for none.
    static int pageOf(const QModelIndex &index);
    ReviewedPages &pages() { return m_pages; }

signals:
    // A check was set: the counts and the page's diff change.
    void checksChanged(int page);

private:
    struct HitLine
    {
        QString text;
        qsizetype hitStart = 0, hitEnd = 0; // of the bracketed hit and change in text
    };
    HitLine lineOfHit(int page, int hit) const;

    ReviewedPages &m_pages;
    // The text of the page whose hit rows were shown last, read as the run reads it.
    mutable int m_textPage = -1;
    mutable QString m_text;
};
