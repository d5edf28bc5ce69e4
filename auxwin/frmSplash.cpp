#include "auxwin/frmSplash.h"

#include "auxwin/AuxPictures.h"
#include "auxwin/ProgramInfo.h"
#include "platform/CaptionLook.h"
#include "platform/Questions.h"
#include "platform/Twips.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace {
constexpr int kWidth = 6300;
constexpr int kHeight = 3900;

QLabel *label(QWidget *parent, const char *name, const QString &text, const QFont &font)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    // A click on a label or the picture is not a click on the frame.
    l->setAttribute(Qt::WA_NoMousePropagation);
    return l;
}

QFont arial(qreal points, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}
} // namespace

frmSplash::frmSplash(qint16 &splashTicks, QWidget *parent)
    // A plain frameless dialog rather than a splash-type window: window managers do not
    // give splash windows the keyboard focus, and a key must close this one.
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_ticks(splashTicks)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(Twips::px(kWidth), Twips::px(kHeight));
    // Light grey whatever the desktop's colours, so the text is dark whatever they are.
    setPalette(CaptionLook::paletteOnBackground(QColor(224, 224, 224)));
    setAutoFillBackground(true);

    buildControls();
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(750);
    connect(Timer1, &QTimer::timeout, this, &frmSplash::tick);
    Timer1->start();
}

void frmSplash::buildControls()
{
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Frame1->setLineWidth(2);
    Frame1->setGeometry(rect());
    Frame1->installEventFilter(this);

    Image2 = label(Frame1, "Image2", QString(), font());
    const QSize bannerSize(Twips::px(4800), Twips::px(1800));
    Image2->setPixmap(AuxPictures::logoBanner(bannerSize));
    Image2->setGeometry(Twips::px(300), Twips::px(300), bannerSize.width(), bannerSize.height());

    // Sized to its text and right-aligned against the frame's right margin.
    lblVersion = label(Frame1, "lblVersion", ProgramInfo::splashVersion(), arial(12, true));
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblVersion->adjustSize();
    lblVersion->move(Twips::px(kWidth - 300) - lblVersion->width(), Twips::px(2220));

    lblProductName = label(Frame1, "lblProductName", Questions::kAppTitle, arial(14.25, true));
    lblProductName->hide();

    const QString texts[] = {
        tr("Valdrix and its logo are the property of the Valdrix team."),
        tr("\u00A9 2026 The Valdrix team"),
        tr("Warning: copying this software, and using such copies, is against the law."),
    };
    for (int i = 0; i < 3; ++i) {
        const QByteArray name = "lblNotice(" + QByteArray::number(i) + ")";
        notices[i] = label(Frame1, name.constData(), texts[i], arial(8.25, false));
        notices[i]->setGeometry(Twips::px(300), Twips::px(2880 + i * 255), Twips::px(kWidth - 600),
                                Twips::px(240));
        // The design's box holds the warning in Arial; DejaVu Sans, which stands in for
        // it on a fresh desktop, is wider.
        CaptionLook::shrinkToFit(notices[i]);
    }
}

void frmSplash::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    activateWindow();
}

void frmSplash::tick()
{
    m_ticks = qint16(m_ticks + 1);
    if (m_ticks > 5) {
        Timer1->stop();
        accept();
    }
}

void frmSplash::keyPressEvent(QKeyEvent *event)
{
    // Only a key that gives a character closes it: Enter, Escape and letters do,
    // arrows, function keys and Shift alone do not.
    if (!event->text().isEmpty()) {
        Timer1->stop();
        accept();
        return;
    }
    event->ignore();
}

bool frmSplash::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent *>(event));
        return true;
    }
    if (watched == Frame1 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        Timer1->stop();
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
