#include "auxwin/Form6.h"

#include "auxwin/ProgramInfo.h"
#include "platform/TransferErrors.h"
#include "auxwin/VersionFile.h"
#include "platform/AppFolder.h"
#include "platform/CaptionLook.h"
#include "platform/DesignControls.h"
#include "platform/DocumentCodec.h"
#include "platform/HttpFetch.h"
#include "platform/OpenWithShell.h"
#include "platform/Pictures.h"
#include "platform/Questions.h"
#include "storage/SafeWrite.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {
constexpr int kClientWidth = 5880;
constexpr int kClientHeight = 4500;
// The local copy is read back whole; a version file is a few lines.
constexpr qint64 kMaxVersionFileBytes = 1024 * 1024;

QLabel *bold(QLabel *label)
{
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

// The window's own pointer shows the hourglass while the check works, and is always
// put back, also when the window went away meanwhile.
class WindowHourglass
{
public:
    explicit WindowHourglass(QWidget *window) : m_window(window) { window->setCursor(Qt::WaitCursor); }
    ~WindowHourglass()
    {
        if (m_window)
            m_window->unsetCursor();
    }

private:
    QPointer<QWidget> m_window;
};
} // namespace

Form6::Form6(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(tr("Check for Upgrades"));
    setWindowIcon(Pictures::programIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Twips::px(kClientWidth), Twips::px(kClientHeight));

    Label1 = bold(plainLabel(this, "Label1", tr("You are currently using:"), 240, 180, 3000, 255));
    Label3 = bold(plainLabel(this, "Label3", tr("Version:"), 240, 480, 900, 255));
    Label2 = plainLabel(this, "Label2", ProgramInfo::versionAndBuild(), 1200, 480, 3000, 255);

    Frame2 = Twips::place(new QGroupBox(this), "Frame2", 120, 840, 5640, 2040);
    Label4 = plainLabel(Frame2, "Label4", tr("Do you want to check for upgrades?"), 120, 300, 3600, 255);
    Command3 = Twips::place(new QPushButton(tr("Yes"), Frame2), "Command3", 4440, 240, 1080, 375);
    Label6 = plainLabel(Frame2, "Label6", tr("Version on-line:"), 120, 780, 1500, 255);
    Label7 = plainLabel(Frame2, "Label7", QString(), 1680, 780, 3840, 255);
    Label8 = plainLabel(Frame2, "Label8", QString(), 120, 1140, 5400, 780);
    Label8->setWordWrap(true);
    Label8->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Frame1 = Twips::place(new QGroupBox(this), "Frame1", 120, 3000, 5640, 840);
    Label5 = plainLabel(Frame1, "Label5", tr("Do you want to Download the latest version?"), 120, 330, 4260, 255);
    Command1 = Twips::place(new QPushButton(tr("Yes"), Frame1), "Command1", 4440, 270, 1080, 375);
    Command2 = Twips::place(new QPushButton(tr("&Cancel"), this), "Command2", 4680, 3960, 1080, 375);

    // The boxes are the design's; a desktop's larger font (qt6ct gives 12 points) would
    // cut the questions.
    for (QLabel *caption : {Label1, Label3, Label2, Label4, Label6, Label5})
        CaptionLook::shrinkToFit(caption);
    for (QPushButton *button : {Command3, Command1, Command2})
        CaptionLook::shrinkToFit(button);

    // Both answers read "Yes"; a screen reader names them by their questions.
    Command3->setAccessibleName(tr("Yes, check for upgrades"));
    Command1->setAccessibleName(tr("Yes, download the latest version"));

    connect(Command3, &QPushButton::clicked, this, &Form6::runCheck);
    connect(Command1, &QPushButton::clicked, this, &Form6::openUpdatePackage);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

void Form6::runCheck()
{
    if (m_runningFetch)
        return;
    QPointer<Form6> self(this);
    WindowHourglass hourglass(this);
    // The fetch lives on this stack frame: the window may be closed (and deleted) while
    // the call waits, and the call must still end cleanly.
    HttpFetch fetch;
    fetch.setTimeoutMs(ProgramInfo::updateTimeoutMs());
    // Cancel works at once; a click anywhere else meanwhile is lost, so that no second
    // check or other command starts inside this wait.
    fetch.setInputAllowedTo(Command2);
    m_runningFetch = &fetch;
    const HttpFetch::Result result =
        fetch.get(QUrl(ProgramInfo::versionFileUrl()), [self](int state, int errorCode) {
            if (self)
                self->transferStateChanged(state, errorCode);
        });
    if (!self)
        return;
    m_runningFetch = nullptr;
    if (result.ok)
        showVersionFile(result.body);
}

void Form6::transferStateChanged(int state, int errorCode)
{
    if (state != HttpFetch::Error || !isVisible())
        return;
    if (const auto message = transferErrorMessage(errorCode))
        Questions::tell(this, *message);
}

bool Form6::showVersionFile(const QByteArray &document)
{
    // The local copy is kept, as a record of what the server said last.
    const QString localCopy = AppFolder::scratchFile(QStringLiteral("vx.txt"));
    if (!writeOwnFile(localCopy, document).ok())
        return false;
    const ReadResult read = readWholeFile(localCopy, kMaxVersionFileBytes);
    if (!read.ok())
        return false;
    const auto version = VersionFile::parse(decodeDocument(read.bytes).text);
    if (!version)
        return false;
    Label7->setText(version->onlineVersion());
    Label8->setText(version->message);
    for (QLabel *answer : {Label7, Label8}) { // a later check may bring a shorter text
        answer->setFont(Frame2->font());
        CaptionLook::shrinkToFit(answer);
    }
    return true;
}

void Form6::openUpdatePackage()
{
    OpenWithShell(this, ProgramInfo::updatePackageUrl());
}

void Form6::closeEvent(QCloseEvent *event)
{
    // A fetch still waiting ends as cancelled, without a message.
    if (m_runningFetch) {
        HttpFetch *fetch = m_runningFetch;
        m_runningFetch = nullptr;
        hide();
        fetch->cancel();
    }
    QDialog::closeEvent(event);
}
