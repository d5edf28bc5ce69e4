#pragma once

#include <QStyledItemDelegate>

// Draws a hit's line in the review's tree so that the hit and what takes its place stay
// in sight: when the line is too wide, its text around the hit is cut on both sides, not
// the hit in its middle.
class HitLineDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The text shown for a row in the given width (a hit's line fitted around its hit).
    static QString shownText(const QModelIndex &index, const QFontMetrics &metrics, int width);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
