#include "platform/CaptionLook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>
#include <cmath>
#include <functional>

namespace CaptionLook {

QString escapeAccessKeys(const QString &name)
{
    QString escaped = name;
    return escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

namespace {
const QChar kEllipsis(0x2026);

// The path with only `kept` of its characters: the start and the end, the end holding
// the file name where it can, with the ellipsis between them.
QString keepEnds(const QString &path, qsizetype kept)
{
    const qsizetype fileName = path.size() - path.lastIndexOf(QLatin1Char('/'));
    qsizetype tail = std::max(kept / 2, std::min(fileName, kept - kept / 4));
    qsizetype head = kept - tail;
    // Never split a surrogate pair.
    if (head > 0 && path.at(head - 1).isHighSurrogate())
        --head;
    if (tail > 0 && path.at(path.size() - tail).isLowSurrogate())
        --tail;
    return path.left(head) + kEllipsis + path.right(tail);
}

// Whether the text, wrapped as the label wraps it, lies inside the label's room.
bool fitsIn(const QLabel *label, const QString &text, const QFont &font)
{
    const int margin = label->margin();
    const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect needed = QFontMetrics(font)
                             .boundingRect(QRect(0, 0, room.width(), 1 << 20),
                                           flags, text);
    return needed.width() <= room.width() && needed.height() <= room.height();
}

bool fitsIn(const QLabel *label, const QString &text)
{
    return fitsIn(label, text, label->font());
}

double luminance(const QColor &colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

// From 1 (alike) to 21 (black on white).
double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool isDark(const QColor &colour)
{
    return qGray(colour.rgb()) < 128;
}

// The contrast that normal text needs to be read with ease.
constexpr double kReadableContrast = 4.5;

// The path as it is when it fits, else with the most of its characters that still fit.
QString fittingPath(const QString &path, const std::function<bool(const QString &shown)> &fits)
{
    if (fits(path))
        return path;
    qsizetype low = 0;
    qsizetype high = path.size() - 1;
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (fits(keepEnds(path, middle)))
            low = middle;
        else
            high = middle - 1;
    }
    return keepEnds(path, low);
}

// A frame's caption with a path: its parts, shown again whenever the frame's size or
// font changes, since the room for the path changes with them.
class FrameTitle final : public QObject
{
public:
    static constexpr const char *kName = "CaptionLook::FrameTitle";

    explicit FrameTitle(QGroupBox *frame) : QObject(frame), m_frame(frame)
    {
        setObjectName(QLatin1String(kName));
        frame->installEventFilter(this);
    }

    void set(const QString &before, const QString &path, const QString &after)
    {
        m_before = before;
        m_path = path;
        m_after = after;
        show();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_frame && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
            show();
        return false;
    }

private:
    void show()
    {
        // The room a style leaves a caption: the frame less its margins.
        const int room = m_frame->width() - 16;
        const QFontMetrics metrics(m_frame->font());
        const QString shown = fittingPath(m_path, [&](const QString &p) {
            return metrics.horizontalAdvance(m_before + p + m_after) <= room;
        });
        m_frame->setTitle(m_before + escapeAccessKeys(shown) + m_after);
        m_frame->setToolTip(shown == m_path ? QString() : m_path);
    }

    QGroupBox *m_frame;
    QString m_before;
    QString m_path;
    QString m_after;
};
} // namespace

void showPathInLabel(QLabel *label, const QString &before, const QString &path, const QString &after)
{
    label->setToolTip(path);
    label->setText(before + fittingPath(path, [&](const QString &shown) { return fitsIn(label, before + shown + after); })
                   + after);
}

void showPathInFrameTitle(QGroupBox *frame, const QString &before, const QString &path, const QString &after)
{
    // Found by name: the class has no meta-object of its own for findChild to tell it by.
    QObject *found = frame->findChild<QObject *>(QLatin1String(FrameTitle::kName), Qt::FindDirectChildrenOnly);
    auto *title = found ? static_cast<FrameTitle *>(found) : new FrameTitle(frame);
    title->set(before, path, after);
}

void shrinkToFit(QLabel *label, qreal smallestPoints)
{
    const QString shown = label->text();
    QFont font = label->font();
    while (!fitsIn(label, shown, font) && font.pointSizeF() - 0.25 >= smallestPoints)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    label->setFont(font);
}

void shrinkToFit(QAbstractButton *button, qreal smallestPoints)
{
    QString shown = button->text();
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QLatin1Char('\x01'), QLatin1Char('&'));
    // The room a style's frame and margins leave a caption.
    const int room = button->width() - 8;
    QFont font = button->font();
    while (QFontMetrics(font).horizontalAdvance(shown) > room && font.pointSizeF() - 0.25 >= smallestPoints)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    button->setFont(font);
}

QColor readableCaptionColour(const QColor &design, const QPalette &palette)
{
    const QColor window = palette.color(QPalette::Window);
    if (!isDark(window))
        return design;
    // A dark desktop's own text colour reads best there; a lightened blue, thin and
    // smoothed at the edges, falls short of the contrast it was chosen for.
    const QColor text = palette.color(QPalette::WindowText);
    if (contrastRatio(text, window) >= kReadableContrast)
        return text;
    // Towards white in small steps: the caption stays recognisably the design's blue.
    for (int step = 1; step <= 10; ++step) {
        const double t = step / 10.0;
        const QColor lighter = QColor::fromRgbF(float(design.redF() + t * (1 - design.redF())),
                                                float(design.greenF() + t * (1 - design.greenF())),
                                                float(design.blueF() + t * (1 - design.blueF())));
        if (contrastRatio(lighter, window) >= kReadableContrast)
            return lighter.toRgb();
    }
    return QColor(Qt::white);
}

void setCaptionColour(QWidget *widget, const QColor &design)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, readableCaptionColour(design, palette));
    widget->setPalette(palette);
}

QPalette paletteOnBackground(const QColor &background)
{
    // Qt's own palette made from this background gives the text and shades that go
    // with it; the rest (buttons, boxes) stays the desktop's.
    const QPalette made(background, background);
    QPalette palette = QApplication::palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (const auto role : {QPalette::Window, QPalette::WindowText, QPalette::Light, QPalette::Midlight,
                                QPalette::Mid, QPalette::Dark, QPalette::Shadow})
            palette.setColor(group, role, made.color(group, role));
    return palette;
}

} // namespace CaptionLook
