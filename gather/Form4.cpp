#include "gather/Form4.h"

#include "gather/ScanState.h"
#include "platform/AccessibleRoles.h"
#include "platform/CaptionLook.h"
#include "platform/CenterWindow.h"
#include "platform/Pictures.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace {
const QSize kPictureSize(22, 15);
using Twips::place;

QLabel *picture(QWidget *parent, const char *name, const QPixmap &pixmap)
{
    auto *label = new QLabel(parent);
    label->setPixmap(pixmap);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(Twips::px(2775 - 120) - kPictureSize.width(), Twips::px(120),
                       kPictureSize.width(), kPictureSize.height());
    return label;
}

// The second colouring of the logo: its colours inverted.
QPixmap secondColouring(const QPixmap &logo)
{
    QImage image = logo.toImage().convertToFormat(QImage::Format_ARGB32);
    image.invertPixels(QImage::InvertRgb);
    return QPixmap::fromImage(image);
}
} // namespace

Form4::Form4(QWidget *owner, ScanState &state) : QWidget(owner, Qt::Window), m_state(state)
{
    setObjectName(QStringLiteral("Form4"));
    AccessibleRoles::tellAsWindow("Form4");
    setWindowTitle(tr("Scan"));
    setFixedSize(Twips::px(2775), Twips::px(1035));

    // As wide as the room left of the pictures: the dots must not be cut off.
    Label1 = place(new QLabel(tr("Scanning for files........"), this), "Label1", 120, 120, 2175, 255);
    CaptionLook::setCaptionColour(Label1, QColor(0, 0, 0x80));
    CaptionLook::shrinkToFit(Label1); // a desktop's larger font would cut the dots
    Command1 = place(new QPushButton(tr("&Stop"), this), "Command1", 900, 480, 975, 375);

    const QPixmap logo = Pictures::logo(kPictureSize);
    Image1[1] = picture(this, "Image1(1)", secondColouring(logo));
    Image1[0] = picture(this, "Image1(0)", logo); // created last: lies over Image1(1)

    connect(Command1, &QPushButton::clicked, this, &Form4::stop);
}

// The window is made once and shown for every scan; a scan starts it in the middle
// of the screen again, wherever the last one left it.
void Form4::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        CenterWindow(this);
    QWidget::showEvent(event);
}

void Form4::blink()
{
    Image1[0]->setHidden(!Image1[0]->isHidden());
}

void Form4::stop()
{
    ScanState &state = m_state;
    if (state.textFilterOn)
        state.textFilterOn = false;
    state.stopScan = true;
    state.scanActive = false;
    close();
}
