/*
 * Supplies toolbar icons by key, looking each up in a table that pairs a theme icon name with a
 * drawing function. The drawing functions paint on a common 32 by 32 grid, and render() scales
 * that grid to several pixmap sizes within one icon. icon() offers the theme's picture with the
 * drawing as fallback, while drawn() skips the theme. Shapes are painted back to front, so the
 * order of calls inside a drawing decides what covers what.
 */
#include "textwin/ToolbarIcons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>

namespace {
const QColor kInk(60, 60, 70);
const QColor kBlue(0, 0, 192);
const QColor kGold(230, 170, 30);

using Drawing = std::function<void(QPainter &)>;

// Each picture is drawn on a 32 x 32 grid and rendered at the sizes toolbars ask for.
QIcon render(const Drawing &draw)
{
    QIcon icon;
    for (int size : {16, 20, 24, 32, 48}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // Drawing code stays in grid units at every size: at 16 pixels the factor is 0.5, so a pen
        // 1.5 wide becomes 0.75 pixel, and at 48 it is 2.25.
        p.scale(size / 32.0, size / 32.0);
        draw(p);
        icon.addPixmap(pm);
    }
    return icon;
}

// Draws a sheet with its top right corner folded over, the fold being 32% of the width: 6.08 units
// on a sheet 19 wide. It leaves its own pen and brush set on the painter, so a caller must choose
// new ones before drawing on.
void page(QPainter &p, const QRectF &r, const QColor &fill)
{
    const qreal fold = r.width() * 0.32;
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setPen(QPen(kInk, 1.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(fill);
    p.drawPath(path);
    // Left open on purpose of the outline: the fill still closes the triangle, but only two edges
    // are stroked, since the sheet's path has already drawn the diagonal.
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    p.setBrush(QColor(215, 215, 225));
    p.drawPath(corner);
}

void textLines(QPainter &p, const QRectF &r, int count)
{
    p.setPen(QPen(QColor(120, 130, 170), 1.5));
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(r.left(), r.top() + i * 4), QPointF(r.right(), r.top() + i * 4));
}

void drawNew(QPainter &p)
{
    page(p, QRectF(7, 3, 19, 26), Qt::white);
    // A spark: the page is fresh.
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    QPainterPath star;
    const QPointF c(9, 9);
    // Eight points 45 degrees apart alternate between radius 6.5 and 2.2, which makes a star with
    // four tips. Point 0 lies at (15.5, 9), point 1 at about (10.56, 10.56).
    for (int i = 0; i < 8; ++i) {
        const qreal radius = (i % 2) ? 2.2 : 6.5;
        const qreal angle = i * M_PI / 4;
        const QPointF pt(c.x() + radius * std::cos(angle), c.y() + radius * std::sin(angle));
        // The first point only starts the path; the rest are joined by lines.
        i ? star.lineTo(pt) : star.moveTo(pt);
    }
    star.closeSubpath();
    p.drawPath(star);
}

void drawOpen(QPainter &p)
{
    p.setPen(QPen(QColor(150, 100, 10), 1.5, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    p.setBrush(QColor(240, 200, 90));
    QPainterPath back;
    back.moveTo(3, 8);
    back.lineTo(11, 8);
    back.lineTo(13, 11);
    back.lineTo(26, 11);
    back.lineTo(26, 26);
    back.lineTo(3, 26);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(QColor(255, 225, 120));
    // The front flap is painted over the back and shares its bottom corners, (3, 26) and (26, 26),
    // so the folder looks open.
    QPainterPath flap;
    flap.moveTo(3, 26);
    flap.lineTo(8, 15);
    flap.lineTo(30, 15);
    flap.lineTo(26, 26);
    flap.closeSubpath();
    p.drawPath(flap);
}

void drawSave(QPainter &p)
{
    p.setPen(QPen(QColor(20, 30, 90), 1.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(QColor(60, 90, 190));
    QPainterPath body;
    body.moveTo(4, 4);
    body.lineTo(25, 4);
    body.lineTo(28, 7);
    body.lineTo(28, 28);
    body.lineTo(4, 28);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 4, 15, 10));
    p.setBrush(QColor(200, 205, 215));
    p.drawRect(QRectF(9, 19, 14, 9));
    // The small bar is filled without an outline, which would thicken it by the pen's width.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 30, 90));
    p.drawRect(QRectF(18, 6, 3, 6));
}

void drawCut(QPainter &p)
{
    p.setPen(QPen(QColor(110, 115, 125), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 4), QPointF(20, 21));
    p.drawLine(QPointF(22, 4), QPointF(12, 21));
    p.setPen(QPen(QColor(190, 30, 30), 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(9.5, 24.5), 4.2, 4.2);
    p.drawEllipse(QPointF(22.5, 24.5), 4.2, 4.2);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    // The pivot sits where the blades cross: 60% of the way down, both lines reach x = 16 and y =
    // 4 + 0.6 * 17 = 14.2.
    p.drawEllipse(QPointF(16, 14.2), 1.3, 1.3);
}

void drawPaste(QPainter &p)
{
    p.setPen(QPen(QColor(100, 60, 20), 1.5));
    p.setBrush(QColor(190, 130, 60));
    p.drawRoundedRect(QRectF(4, 5, 20, 24), 2, 2);
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(200, 200, 210));
    p.drawRoundedRect(QRectF(9, 2.5, 10, 5), 1.5, 1.5);
    // Painted last so that the sheet overlaps the board's lower right part.
    page(p, QRectF(13, 11, 16, 19), Qt::white);
    textLines(p, QRectF(16, 19, 9, 0), 3);
}

void drawCopy(QPainter &p)
{
    page(p, QRectF(4, 3, 16, 20), QColor(235, 240, 255));
    textLines(p, QRectF(7, 10, 9, 0), 3);
    // The front sheet starts at x = 12 and hides the right end of the rear sheet's lines, which
    // run from 7 to 16.
    page(p, QRectF(12, 10, 16, 20), Qt::white);
    textLines(p, QRectF(15, 18, 9, 0), 3);
}

void drawView(QPainter &p)
{
    const QPointF c(16, 16);
    p.setPen(QPen(kBlue.darker(120), 1.6));
    p.setBrush(QColor(120, 170, 240));
    p.drawEllipse(c, 12.5, 12.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(235, 245, 255), 1.3));
    p.drawEllipse(c, 5.5, 12.5);
    p.drawLine(QPointF(16, 3.5), QPointF(16, 28.5));
    p.drawLine(QPointF(3.5, 16), QPointF(28.5, 16));
    // At 6.5 units from the centre the globe reaches about 10.7 to each side, so a line from 6 to
    // 26 stays inside it.
    p.drawLine(QPointF(6, 9.5), QPointF(26, 9.5));
    p.drawLine(QPointF(6, 22.5), QPointF(26, 22.5));
    p.setPen(QPen(kBlue.darker(120), 1.6));
    // The rim is drawn again to cover the ends of the grid lines. The brush must still be empty
    // here, or the disc would hide the grid.
    p.drawEllipse(c, 12.5, 12.5);
}

struct Entry
{
    const char *themeName;
    Drawing draw;
};

const QHash<QString, Entry> &entries()
{
    // Built on the first call and kept. It holds functions, not pictures, so each request renders
    // anew.
    static const QHash<QString, Entry> table = {
        {QStringLiteral("New"), {"document-new", drawNew}},
        {QStringLiteral("Open"), {"document-open", drawOpen}},
        {QStringLiteral("Save"), {"document-save-as", drawSave}},
        {QStringLiteral("Cut"), {"edit-cut", drawCut}},
        {QStringLiteral("Paste"), {"edit-paste", drawPaste}},
        {QStringLiteral("Copy"), {"edit-copy", drawCopy}},
        {QStringLiteral("View"), {"internet-web-browser", drawView}},
    };
    return table;
}
} // namespace

QIcon ToolbarIcons::drawn(const QString &key)
{
    const auto it = entries().constFind(key);
    // An unknown key gives a null icon, as it does in icon().
    return it == entries().constEnd() ? QIcon() : render(it->draw);
}

QIcon ToolbarIcons::icon(const QString &key)
{
    const auto it = entries().constFind(key);
    if (it == entries().constEnd())
        return QIcon();
    // The fallback is an ordinary argument, so it is rendered even when the theme has the icon.
    return QIcon::fromTheme(QString::fromLatin1(it->themeName), render(it->draw));
}
