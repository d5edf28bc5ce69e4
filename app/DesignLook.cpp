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
    // A line edit draws its text in the style's contents rectangle, less its text
    // margins, a margin of 2 pixels on each side and 1 above and below; the cursor
    // needs a pixel more.
    constexpr int kSideMargin = 2;
    constexpr int kTopMargin = 1;
    constexpr int kCursor = 1;
    box->ensurePolished(); // a style may set its padding when it polishes the box
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->rect();
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    const QMargins margins = box->textMargins();
    const QFontMetrics metrics = box->fontMetrics();
    const int neededWidth = metrics.horizontalAdvance(text) + 2 * kSideMargin + kCursor + margins.left()
        + margins.right() + (box->width() - contents.width());
    const int neededHeight = metrics.height() + 2 * kTopMargin + margins.top() + margins.bottom()
        + (box->height() - contents.height());
    box->resize(std::max(box->width(), neededWidth), std::max(box->height(), neededHeight));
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
