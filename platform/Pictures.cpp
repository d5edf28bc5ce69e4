/*
 * Draws the logo and the icons with QPainter on transparent pixmaps. paintLogo() measures
 * everything as a fraction of the area's shorter side, so logo() and programIcon() reuse it at any
 * size, while the other two icons have fixed pixel coordinates.
 */
#include "platform/Pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {
const QColor kBlue(0, 0, 192);
const QColor kGold(230, 170, 30);

// The fill is needed because a new pixmap's content is undefined.
QPixmap canvas(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    return pm;
}
} // namespace

void Pictures::paintLogo(QPainter &p, const QRectF &area)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = std::min(area.width(), area.height());
    // The largest centred square: an area 100 wide and 40 high gives s = 40 and a box starting 30
    // from the left.
    const QRectF box(area.left() + (area.width() - s) / 2, area.top() + (area.height() - s) / 2, s, s);
    // Two overlapping pages, the front one with a "V" swap mark.
    p.setPen(QPen(kBlue.darker(130), s * 0.03));
    p.setBrush(QColor(250, 250, 255));
    p.drawRoundedRect(box.adjusted(s * 0.08, s * 0.04, -s * 0.30, -s * 0.20), s * 0.04, s * 0.04);
    p.setBrush(Qt::white);
    // Drawn second, so it covers part of the back page. With s = 100 it spans 28 to 92 across and
    // 18 to 96 down.
    const QRectF front = box.adjusted(s * 0.28, s * 0.18, -s * 0.08, -s * 0.04);
    p.drawRoundedRect(front, s * 0.04, s * 0.04);
    QPainterPath v;
    v.moveTo(front.left() + front.width() * 0.18, front.top() + front.height() * 0.22);
    v.lineTo(front.center().x(), front.bottom() - front.height() * 0.18);
    v.lineTo(front.right() - front.width() * 0.18, front.top() + front.height() * 0.22);
    p.setPen(QPen(kGold, s * 0.09, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Without this, drawPath would also fill the area between the two arms.
    p.setBrush(Qt::NoBrush);
    p.drawPath(v);
    p.restore();
}

QPixmap Pictures::logo(const QSize &size)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    paintLogo(p, QRectF(QPointF(0, 0), QSizeF(size)));
    return pm;
}

QIcon Pictures::programIcon()
{
    // Each size is drawn afresh instead of scaled from one bitmap, so the strokes fit their size.
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128})
        icon.addPixmap(logo(QSize(size, size)));
    return icon;
}

QIcon Pictures::enlargeIcon()
{
    QPixmap pm = canvas(32);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kBlue, 2.5));
    p.setBrush(QColor(235, 240, 255));
    // The pen reaches 1.25 beyond the rectangle, to 1.75 and 30.25, which still lies inside the 32
    // pixels.
    p.drawRect(QRectF(3, 3, 26, 26));
    // Arrows out to two corners.
    p.setPen(QPen(kBlue, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 22), QPointF(22, 10));
    p.drawLine(QPointF(15, 10), QPointF(22, 10));
    p.drawLine(QPointF(22, 10), QPointF(22, 17));
    return QIcon(pm);
}

QIcon Pictures::templateIcon()
{
    QPixmap pm(64, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 2; ++i) {
        // The pages span 6 to 26 and 32 to 52 across; their text lines lie at heights 9, 14, 19
        // and 24, above the bottom edge at 29.
        const QRectF page(6 + i * 26, 3, 20, 26);
        p.setPen(QPen(kBlue, 1.5));
        p.setBrush(i ? QColor(255, 248, 220) : QColor(235, 240, 255));
        p.drawRect(page);
        p.setPen(QPen(i ? kGold.darker(120) : kBlue, 1.5));
        for (int line = 0; line < 4; ++line)
            p.drawLine(QPointF(page.left() + 4, page.top() + 6 + line * 5),
                       QPointF(page.right() - 4, page.top() + 6 + line * 5));
    }
    return QIcon(pm);
}
