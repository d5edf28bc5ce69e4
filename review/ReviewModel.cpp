/*
 * Presents the reviewed pages as a tree of two levels, pages on top and their hits below, for a
 * view that shows and toggles checks. Pages, hits and checks stay in the ReviewedPages object
 * given to the constructor, which must outlive the model; an index holds only numbers that lead
 * back into it. The text around a hit is not stored there: lineOfHit reads it from the page's file
 * and keeps the decoded text of one page at a time. A check set through setData goes to
 * ReviewedPages first and is then announced for the rows whose boxes depend on it.
 */
#include "review/ReviewModel.h"

#include "document/DocumentLimits.h"
#include "engine/ReviewedPages.h"
#include "platform/DocumentCodec.h"
#include "storage/SafeWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QPoint>

namespace {

// Rows of pages carry 0 as their internal id, hit rows their page's index + 1.
constexpr quintptr kPageRow = 0;

// A line's text shown on one line: breaks and tabs made visible or blank.
QString oneLine(QString text)
{
    // The pair goes first: replaced singly, one Windows line break would show as two marks.
    text.replace(QLatin1String("\r\n"), QStringLiteral("\u23CE"));
    text.replace(QLatin1Char('\n'), QChar(0x23CE)).replace(QLatin1Char('\r'), QChar(0x23CE));
    return text.replace(QLatin1Char('\t'), QLatin1Char(' '));
}

// Text around a hit is cut to this many characters on each side.
constexpr qsizetype kContext = 60;

bool isBreak(QChar c)
{
    return c == u'\n' || c == u'\r';
}

} // namespace

ReviewModel::ReviewModel(ReviewedPages &pages, QObject *parent) : QAbstractItemModel(parent), m_pages(pages) {}

QModelIndex ReviewModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || column >= ColumnCount)
        return {};
    if (!parent.isValid())
        return row < m_pages.pageCount() ? createIndex(row, column, kPageRow) : QModelIndex();
    // Hits have no children, so a parent that is itself a hit row gives no index.
    if (parent.internalId() != kPageRow || row >= qsizetype(m_pages.page(parent.row()).hits.size()))
        return {};
    // The 1 added keeps the first page's hits apart from page rows: hits of page 0 carry 1, those
    // of page 2 carry 3, and parent() and pageOf() take it off again.
    return createIndex(row, column, quintptr(parent.row()) + 1);
}

QModelIndex ReviewModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == kPageRow)
        return {};
    // A parent is in column 0, the one column for which rowCount() reports children.
    return createIndex(int(child.internalId() - 1), 0, kPageRow);
}

int ReviewModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_pages.pageCount());
    if (parent.internalId() != kPageRow || parent.column() != 0)
        return 0;
    return int(m_pages.page(parent.row()).hits.size());
}

int ReviewModel::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

int ReviewModel::pageOf(const QModelIndex &index)
{
    if (!index.isValid())
        return -1;
    return index.internalId() == kPageRow ? index.row() : int(index.internalId() - 1);
}

QVariant ReviewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int pageIndex = pageOf(index);
    const ReviewedPages::Page &page = m_pages.page(pageIndex);
    if (index.internalId() == kPageRow) {
        // Zero is tested first, so a page without hits shows as unchecked although its count also
        // equals its number of hits. With 2 of 3 hits checked the box is partial.
        if (role == Qt::CheckStateRole && index.column() == NameOrLine)
            return page.checkedCount == 0 ? Qt::Unchecked
                : page.checkedCount == qsizetype(page.hits.size()) ? Qt::Checked
                                                                   : Qt::PartiallyChecked;
        if (role == Qt::ToolTipRole)
            return QDir::toNativeSeparators(page.path);
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
            return {};
        const QFileInfo info(page.path);
        switch (index.column()) {
        case NameOrLine: return info.fileName();
        case FolderOrText: return QDir::toNativeSeparators(info.path());
        default: return QString::number(page.hits.size());
        }
    }
    const PageHit &hit = page.hits[size_t(index.row())];
    if (role == Qt::CheckStateRole && index.column() == NameOrLine)
        return page.checked[size_t(index.row())] ? Qt::Checked : Qt::Unchecked;
    // The span counts in the text shown in this column, not in the file, so it must come from the
    // same lineOfHit() result as that text.
    if (role == HitSpanRole && index.column() == FolderOrText) {
        const HitLine line = lineOfHit(pageIndex, index.row());
        return QPoint(int(line.hitStart), int(line.hitEnd));
    }
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case NameOrLine: return QString::number(hit.line);
    case FolderOrText: return lineOfHit(pageIndex, index.row()).text;
    default: return oneLine(hit.match) + QStringLiteral(" \u2192 ") + oneLine(hit.replacement);
    }
}

ReviewModel::HitLine ReviewModel::lineOfHit(int pageIndex, int hitIndex) const
{
    const ReviewedPages::Page &page = m_pages.page(pageIndex);
    // Rows of one page are asked for again and again while painting; the file is read only when
    // the page differs from the last one.
    if (m_textPage != pageIndex) {
        const ReadResult read = readWholeFile(page.path, kMaxDocumentBytes);
        // A failed read is remembered as empty text, so it is not tried again for every row.
        m_text = read.ok() ? decodeDocument(read.bytes).text : QString();
        m_textPage = pageIndex;
    }
    const PageHit &hit = page.hits[size_t(hitIndex)];
    const qsizetype start = hit.sourceStart, end = start + hit.length;
    // The positions date from the search, and the text may be shorter by now; going on would index
    // past its end.
    if (end > m_text.size())
        return {};
    qsizetype lineStart = start;
    // For a hit at 200 in a line that starts at 100, this stops at 140, with 60 characters of
    // context.
    while (lineStart > 0 && start - lineStart < kContext && !isBreak(m_text.at(lineStart - 1)))
        --lineStart;
    qsizetype lineEnd = end;
    while (lineEnd < m_text.size() && lineEnd - end < kContext && !isBreak(m_text.at(lineEnd)))
        ++lineEnd;
    // Asks for the character beyond the cut, not the count: a line start exactly 60 characters
    // away gets no ellipsis.
    const bool cutBefore = lineStart > 0 && !isBreak(m_text.at(lineStart - 1));
    const bool cutAfter = lineEnd < m_text.size() && !isBreak(m_text.at(lineEnd));
    const QStringView text(m_text);
    HitLine line;
    line.text = (cutBefore ? QStringLiteral("\u2026") : QString()) + oneLine(text.mid(lineStart, start - lineStart).toString());
    // Measured on the text as built, brackets included: after an ellipsis and 60 characters the
    // hit starts at 61, and "[cat → dog]" makes it end at 72.
    line.hitStart = line.text.size();
    line.text += QStringLiteral("[") + oneLine(hit.match) + QStringLiteral(" \u2192 ") + oneLine(hit.replacement)
        + QStringLiteral("]");
    line.hitEnd = line.text.size();
    line.text += oneLine(text.mid(end, lineEnd - end).toString()) + (cutAfter ? QStringLiteral("\u2026") : QString());
    return line;
}

bool ReviewModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || index.column() != NameOrLine)
        return false;
    // Partially checked counts as checked too.
    const bool checked = value.toInt() != Qt::Unchecked;
    const int pageIndex = pageOf(index);
    const QModelIndex pageRow = createIndex(pageIndex, NameOrLine, kPageRow);
    if (index.internalId() == kPageRow) {
        m_pages.setPageChecked(pageIndex, checked);
        const int hits = rowCount(pageRow);
        // Without hits the last row would be -1, which gives no valid index to announce.
        if (hits > 0)
            emit dataChanged(this->index(0, NameOrLine, pageRow), this->index(hits - 1, NameOrLine, pageRow),
                             {Qt::CheckStateRole});
    } else {
        m_pages.setChecked(pageIndex, index.row(), checked);
        emit dataChanged(index, index, {Qt::CheckStateRole});
    }
    // The page's box is worked out from its hits, so it is announced even when just one hit
    // changed.
    emit dataChanged(pageRow, pageRow, {Qt::CheckStateRole});
    emit checksChanged(pageIndex);
    return true;
}

Qt::ItemFlags ReviewModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Not user-tristate: the partial state is only shown, and a click on such a page checks all
    // its hits.
    if (index.column() == NameOrLine)
        f |= Qt::ItemIsUserCheckable;
    if (index.internalId() != kPageRow)
        f |= Qt::ItemNeverHasChildren;
    return f;
}

QVariant ReviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case NameOrLine: return tr("File / Line");
    case FolderOrText: return tr("Folder / Text");
    case HitsOrChange: return tr("Hits / Change");
    default: return {};
    }
}
