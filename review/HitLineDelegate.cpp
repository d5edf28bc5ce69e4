/*
 * Fits a hit's line to its cell: initStyleOption lets the base class fill the option, then puts
 * shownText's version in place of the text. The part to keep whole comes from the model under
 * HitSpanRole; a row without such a span keeps its text.
 */
#include "review/HitLineDelegate.h"

#include "review/ReviewModel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>

QString HitLineDelegate::shownText(const QModelIndex &index, const QFontMetrics &metrics, int width)
{
    QString text = index.data().toString();
    const QVariant span = index.data(ReviewModel::HitSpanRole);
    if (!span.isValid() || metrics.horizontalAdvance(text) <= width)
        return text;
    // The point is a range, not a place: x is where the hit starts, y the position just past its
    // end.
    const QPoint hitSpan = span.toPoint();
    const QString before = text.left(hitSpan.x());
    const QString hit = text.mid(hitSpan.x(), hitSpan.y() - hitSpan.x());
    const QString after = text.mid(hitSpan.y());
    const QString ellipsis(QChar(0x2026));
    // As much text on either side as fits, the same on both while both have it.
    for (qsizetype keep = qMax(before.size(), after.size()); keep >= 0; --keep) {
        // With 10 characters before and 4 after, keep starts at 10; down to 4 only the front
        // shrinks, below that both sides do.
        const qsizetype keepBefore = qMin(keep, before.size()), keepAfter = qMin(keep, after.size());
        QString shown = (keepBefore < before.size() ? ellipsis : QString()) + before.right(keepBefore) + hit
                        + after.left(keepAfter) + (keepAfter < after.size() ? ellipsis : QString());
        if (metrics.horizontalAdvance(shown) <= width)
            return shown;
    }
    // Not even the hit alone between its ellipses fits, so now its own end is cut.
    return metrics.elidedText(hit, Qt::ElideRight, width);
}

void HitLineDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!index.data(ReviewModel::HitSpanRole).isValid())
        return;
    const QStyle *style = option->widget ? option->widget->style() : QApplication::style();
    // The same margin Qt's common style leaves on either side of an item's text; fitted to the
    // full width, the line could be elided a second time.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, option, option->widget) + 1;
    option->text = shownText(index, option->fontMetrics, option->rect.width() - 2 * margin);
}
