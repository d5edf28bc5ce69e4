#pragma once

#include <QFont>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

class QWidget;

// The windows' resize control: it records every child's design geometry (and font
// size when fonts are scaled) and, when the window is resized, scales them all by
// the window's size ratio. The windows have no resize logic of their own.
class ProportionalResizer : public QObject
{
    Q_OBJECT
public:
    // Records the children of `container` as they stand now; its current size is the
    // design size.
    ProportionalResizer(QWidget *container, bool resizeFonts);

    // Records a child added after construction, at its current geometry.
    void track(QWidget *child);
    // Scales every recorded child for the container's current size.
    void apply();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Design
    {
        QPointer<QWidget> widget;
        QRect geometry;
        qreal pointSize;
        int pixelSize;
    };
    QWidget *m_container;
    bool m_resizeFonts;
    QSize m_designSize;
    QList<Design> m_children;
};
