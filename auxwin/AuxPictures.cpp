/*
 * Paints the banner from proportions of the requested size: a square mark on the left, then the
 * name, a rule and the tag line stacked beside it. The height sets the vertical places and
 * starting font sizes; the width only limits how far the texts may run.
 */
#include "auxwin/AuxPictures.h"

#include "platform/Pictures.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

QPixmap AuxPictures::logoBanner(const QSize &size)
{
    const qreal ratio = 2.0; // drawn at twice the size, so it stays sharp on dense screens
    // For 240 x 90 this makes 480 x 180 pixels; with the ratio set, the painter still works in 240
    // x 90.
    QPixmap pm(size * ratio);
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal h = size.height();
    const qreal w = size.width();

    const int mark = int(h);
    p.drawPixmap(QRectF(0, 0, mark, mark), Pictures::logo(QSize(mark * 2, mark * 2)),
                 QRectF(0, 0, mark * 2, mark * 2));

    const QRectF textArea(mark + h * 0.08, 0, w - mark - h * 0.08, h);
    // The name and the tag line shrink until they fit beside the mark.
    const auto fitted = [&textArea](QFont font, int pixels, const QString &text) {
        font.setPixelSize(std::max(6, pixels));
        // Stops at 6 pixels even if the text is still too wide, so the loop ends for any width.
        while (font.pixelSize() > 6 && QFontMetricsF(font).horizontalAdvance(text) > textArea.width() - 4)
            font.setPixelSize(font.pixelSize() - 1);
        return font;
    };
    const QString nameText = QStringLiteral("Valdrix");
    const QString tagText = QCoreApplication::translate("AuxPictures", "Find & replace across web pages");
    QFont name(QStringLiteral("DejaVu Sans"));
    name.setBold(true);
    p.setFont(fitted(name, int(h * 0.42), nameText));
    QLinearGradient ink(0, h * 0.15, 0, h * 0.62);
    ink.setColorAt(0, QColor(0, 0, 160));
    ink.setColorAt(1, QColor(0, 0, 96));
    p.setPen(QPen(QBrush(ink), 1));
    // At a height of 90 the name's box ends at 52.2, the rule lies at 57.6 and the tag line starts
    // at 62.1.
    p.drawText(textArea.adjusted(0, h * 0.10, 0, -h * 0.42), Qt::AlignLeft | Qt::AlignBottom, nameText);

    // A gold rule and the tag line under the name.
    p.setPen(QPen(QColor(230, 170, 30), h * 0.035, Qt::SolidLine, Qt::RoundCap));
    const qreal ruleY = h * 0.64;
    p.drawLine(QPointF(textArea.left() + 2, ruleY), QPointF(textArea.right() - h * 0.1, ruleY));
    p.setFont(fitted(QFont(QStringLiteral("DejaVu Sans")), int(h * 0.13), tagText));
    p.setPen(QColor(70, 70, 90));
    p.drawText(textArea.adjusted(2, ruleY + h * 0.05, 0, 0), Qt::AlignLeft | Qt::AlignTop, tagText);
    return pm;
}
