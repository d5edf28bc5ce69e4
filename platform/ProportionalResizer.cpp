/*
 * Scales hand-placed widgets along with their container. The constructor records the design
 * geometry and fonts, and an event filter calls apply() on each resize of the container. The
 * scaling starts from the recorded values and not the current ones, so rounding errors don't add
 * up.
 */
#include "platform/ProportionalResizer.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>
#include <algorithm>
#include <cmath>

ProportionalResizer::ProportionalResizer(QWidget *container, bool resizeFonts)
    : QObject(container), m_container(container), m_resizeFonts(resizeFonts),
      m_designSize(container->size())
{
    // The search is recursive; nested widgets scale correctly because their geometry is relative
    // to a parent.
    const auto children = container->findChildren<QWidget *>();
    for (QWidget *child : children)
        track(child);
    container->installEventFilter(this);
}

void ProportionalResizer::track(QWidget *child)
{
    // Only widgets placed by hand; a layout's children move with their layout, and
    // top-level windows parented here are not part of the design.
    QWidget *parent = child->parentWidget();
    if (child->isWindow() || !parent || parent->layout())
        return;
    // A widget tracked twice keeps its first record.
    for (const Design &d : std::as_const(m_children))
        if (d.widget == child)
            return;
    const QFont font = child->font();
    m_children.append({child, child->geometry(), font.pointSizeF(), font.pixelSize()});
}

void ProportionalResizer::apply()
{
    // An empty design size would mean dividing by zero below.
    if (m_designSize.isEmpty())
        return;
    const qreal rx = qreal(m_container->width()) / m_designSize.width();
    const qreal ry = qreal(m_container->height()) / m_designSize.height();
    // The smaller ratio keeps text within both directions: 400x300 grown to 800x450 gives 2 and
    // 1.5, so 10 points become 15.
    const qreal fontRatio = std::min(rx, ry);
    for (const Design &d : std::as_const(m_children)) {
        if (!d.widget)
            continue;
        const QRect g = d.geometry;
        const int left = qRound(g.x() * rx);
        const int top = qRound(g.y() * ry);
        // Rounds edges, not widths, so neighbours still meet: at ratio 1.5, x = 5 and width 5 give
        // 8 to 15, where a rounded width of 8 would end at 16.
        d.widget->setGeometry(left, top, std::max(1, qRound((g.x() + g.width()) * rx) - left),
                              std::max(1, qRound((g.y() + g.height()) * ry) - top));
        if (m_resizeFonts) {
            QFont font = d.widget->font();
            if (d.pointSize > 0)
                font.setPointSizeF(std::max<qreal>(1.0, d.pointSize * fontRatio));
            else if (d.pixelSize > 0)
                font.setPixelSize(std::max(1, qRound(d.pixelSize * fontRatio)));
            d.widget->setFont(font);
        }
    }
}

bool ProportionalResizer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_container && event->type() == QEvent::Resize)
        apply();
    // The event is passed on, so the container still handles its own resize.
    return QObject::eventFilter(watched, event);
}
