#include "auxwin/Form2.h"

#include "auxwin/AuxPictures.h"
#include "auxwin/ProgramInfo.h"
#include "platform/CaptionLook.h"
#include "platform/CenterWindow.h"
#include "platform/DesignControls.h"
#include "platform/OpenWithShell.h"
#include "platform/Pictures.h"
#include "platform/Twips.h"
#include "platform/UnsetNumber.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace {
constexpr int kWidth = 6240;
constexpr int kHeight = 4200;
// aboutTicks' value at which the timed window closes itself.
constexpr qint64 kTimedCloseTick = 5;
} // namespace

Form2::Form2(UnsetNumber &aboutTicks, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_ticks(aboutTicks)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(tr("About...."));
    setWindowIcon(Pictures::programIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Twips::px(kWidth), Twips::px(kHeight));
    // White whatever the desktop's colours, so the text is dark whatever they are too.
    setPalette(CaptionLook::paletteOnBackground(Qt::white));
    setAutoFillBackground(true);
    buildControls();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Form2::tick);
    Timer1->start();

    CenterWindow(this);
    if (m_ticks == 1) {
        m_timed = true;
        Command1->hide();
        setWindowTitle(QString());
        // Without a caption and without a control box the window has no title bar at
        // all; the desktop would fill an empty title with the program's name.
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    }
    Label5->setText(ProgramInfo::versionAndBuild());
    CaptionLook::shrinkToFit(Label5);
}

void Form2::buildControls()
{
    const QSize bannerSize(Twips::px(3600), Twips::px(1350));
    Image1 = Twips::place(new QLabel(this), "Image1", 180, 180, 3600, 1350);
    Image1->setPixmap(AuxPictures::logoBanner(bannerSize));

    QFont bold = font();
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    Label4 = plainLabel(this, "Label4", tr("Version:"), 3960, 360, 900, 285);
    Label4->setFont(bold);
    Label5 = plainLabel(this, "Label5", QString(), 3960, 660, 2100, 285);
    Label5->setFont(bold);
    Label3 = plainLabel(this, "Label3", tr("Made by the Valdrix team."), 3960, 1080, 2160, 450);
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const QString credits[] = {tr("Design:"), tr("The Valdrix team"), tr("Programming:"),
                               tr("The Valdrix founding engineers")};
    for (int i = 0; i < 4; ++i) {
        const QByteArray name = "Label1(" + QByteArray::number(i) + ")";
        const int row = i / 2;
        const bool caption = i % 2 == 0;
        Label1[i] = plainLabel(this, name.constData(), credits[i], caption ? 360 : 1800, 1800 + row * 300,
                          caption ? 1380 : 4200, 255);
        CaptionLook::setCaptionColour(Label1[i], QColor(0, 0, 255));
    }

    Label2 = plainLabel(this, "Label2", tr("Homepage: ") + ProgramInfo::homepageUrl(), 360, 2640, 5520, 255);
    CaptionLook::setCaptionColour(Label2, QColor(0, 0, 255));
    QFont link = Label2->font();
    link.setUnderline(true);
    Label2->setFont(link);
    Label2->setCursor(Qt::PointingHandCursor);
    Label2->installEventFilter(this);

    // The boxes are the design's; a desktop's larger font (qt6ct gives 12 points) would
    // cut "Programming:" and the wrapped "Made by" line.
    for (QLabel *caption : {Label4, Label3, Label1[0], Label1[1], Label1[2], Label1[3], Label2})
        CaptionLook::shrinkToFit(caption);

    Command1 = Twips::place(new QPushButton(tr("&OK"), this), "Command1", 4920, 3600, 1140, 405);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

void Form2::tick()
{
    m_ticks = m_ticks + 1;
    // Only equality closes it: a later window starts above 5 and never gets there.
    if (m_ticks == kTimedCloseTick) {
        hide();
        Command1->show();
        Timer1->stop();
        close();
    }
}

bool Form2::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label2 && event->type() == QEvent::MouseButtonPress) {
        if (static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton)
            OpenWithShell(this, ProgramInfo::homepageUrl());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Form2::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    // The title bar's window frame is missing in the timed mode: a border of its own.
    if (m_timed) {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void Form2::keyPressEvent(QKeyEvent *event)
{
    // Escape is "&OK"; the timed window has no such button and waits for its time.
    if (event->key() == Qt::Key_Escape && m_timed && Command1->isHidden()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Form2::closeEvent(QCloseEvent *event)
{
    // A timed window closed early (by the window manager) still ends the timed mode,
    // so a later window does not close itself on a count it never started.
    if (m_timed && m_ticks < kTimedCloseTick)
        m_ticks = kTimedCloseTick;
    QDialog::closeEvent(event);
}
