#include "app/DesignLook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// The widest caption each kind of control can hold, beside its box or frame.
int captionRoom(const QWidget *w)
{
    if (qobject_cast<const QCheckBox *>(w))
        return w->width() - 22;
    if (qobject_cast<const QPushButton *>(w))
        return w->width() - 10;
    return w->width() - 4;
}

QString captionOf(const QWidget *w)
{
    QString text;
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        text = b->text();
    else if (auto *l = qobject_cast<const QLabel *>(w))
        text = l->text();
    return text.remove(QLatin1Char('&'));
}

// Whether every caption fits when the window's font is `pointSize`; controls with a
// font of their own keep their proportion to it.
bool captionsFit(const QList<QWidget *> &controls, qreal windowPointSize, qreal pointSize)
{
    for (const QWidget *w : controls) {
        QFont f = w->font();
        f.setPointSizeF(pointSize * w->font().pointSizeF() / windowPointSize);
        if (QFontMetrics(f).horizontalAdvance(captionOf(w)) > captionRoom(w))
            return false;
    }
    return true;
}

} // namespace

void fitFontToCaptions(QWidget *window, QWidget *container)
{
    QList<QWidget *> captioned;
    for (QWidget *w : container->findChildren<QWidget *>())
        if (!captionOf(w).isEmpty())
            captioned << w;
    const qreal design = window->font().pointSizeF();
    qreal size = design;
    while (size > 6.5 && !captionsFit(captioned, design, size))
        size -= 0.25;
    if (size == design)
        return;
    const qreal ratio = size / design;
    QFont fitted = window->font();
    fitted.setPointSizeF(size);
    window->setFont(fitted);
    // Controls with a font of their own (bold labels) shrink alike.
    for (QWidget *w : container->findChildren<QWidget *>()) {
        if (!w->testAttribute(Qt::WA_SetFont))
            continue;
        QFont own = w->font();
        own.setPointSizeF(own.pointSizeF() * ratio);
        w->setFont(own);
    }
}

void keepUsualTextColourInFrames(QWidget *container)
{
    const QColor usual = QApplication::palette().color(QPalette::WindowText);
    for (QGroupBox *frame : container->findChildren<QGroupBox *>()) {
        for (QWidget *child : frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (qobject_cast<QGroupBox *>(child))
                continue;
            QPalette palette = child->palette();
            palette.setColor(QPalette::WindowText, usual);
            child->setPalette(palette);
        }
    }
}
