#include "app/DesignLook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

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

void widenToShow(QLineEdit *box, const QString &text)
{
    // What QLineEdit itself puts round its text: a margin of 2 pixels beside it and 1
    // above and below, the text margins, the cursor, and the style's frame.
    constexpr int kSideMargin = 2;
    constexpr int kTopMargin = 1;
    constexpr int kCursor = 1;
    const QMargins textMargins = box->textMargins();
    const QFontMetrics metrics = box->fontMetrics();
    const QSize contents(metrics.horizontalAdvance(text) + 2 * kSideMargin + kCursor + textMargins.left()
                             + textMargins.right(),
                         metrics.height() + 2 * kTopMargin + textMargins.top() + textMargins.bottom());
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->rect();
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    // A style may count its frame in the size it gives, or only its padding.
    const QSize framed = contents + QSize(2 * option.lineWidth, 2 * option.lineWidth);
    const QSize styled = box->style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, box);
    box->resize(std::max({box->width(), framed.width(), styled.width()}),
                std::max({box->height(), framed.height()}));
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
