/*
 * Builds a fixed-size dialog that takes a search text and a case choice, and hands the outcome to
 * its owner. The buttons, the close box and Escape all end in buttonClicked(), which writes the
 * flags and the comparison through references, so both targets must outlive the dialog. The text
 * itself is not pushed anywhere; it is fetched with filterText().
 */
#include "gather/fileadd.h"

#include "gather/ScanState.h"
#include "platform/CaptionLook.h"
#include "platform/EditBoxText.h"
#include "platform/Help.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

namespace {
constexpr int kHelpTopic = 7;
using Twips::place;
} // namespace

fileadd::fileadd(QWidget *parent, ScanState &state, Qt::CaseSensitivity &compareMode)
    : QDialog(parent), m_state(state), m_compareMode(compareMode)
{
    setObjectName(QStringLiteral("fileadd"));
    setWindowTitle(tr("TextSearch"));
    // 3240 - 450 leaves 2790 twips, and the button row ends at 2310 + 375 = 2685.
    setFixedSize(Twips::px(4650), Twips::px(3240 - 450)); // the design's size less the title bar
    // The design's font: the note's three lines are measured for it.
    QFont designFont = font();
    designFont.setPointSizeF(8);
    setFont(designFont);

    Frame1 = place(new QGroupBox(tr("Search for:"), this), "Frame1", 120, 60, 4410, 1500);
    Text1 = place(new QPlainTextEdit(Frame1), "Text1", 120, 270, 4170, 780);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setToolTip(tr("Program only adds files that have the text inserted here"));
    // Tab moves on to the next control, so the key cannot enter a tab into the text.
    Text1->setTabChangesFocus(true);
    Check1 = place(new QCheckBox(tr("Match Case"), Frame1), "Check1", 120, 1140, 2000, 255);

    Label1 = place(new QLabel(tr("NOTE: "), this), "Label1", 120, 1650, 4410, 600);
    // A folder name containing "<" or "&" must not be read as markup.
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const QString captions[] = {tr("&Ok"), tr("&Cancel"), tr("&Help")};
    for (int i = 0; i < 3; ++i) {
        const QByteArray name = "Command1(" + QByteArray::number(i) + ')';
        // Left edges fall at 120, 1620 and 3120; the last button ends at 4410, inside the width of
        // 4650.
        Command1[i] = place(new QPushButton(captions[i], this), name.constData(), 120 + i * 1500, 2310, 1290, 375);
        // Otherwise a focused button would take over Enter from "&Ok".
        Command1[i]->setAutoDefault(false);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { buttonClicked(i); });
    }
    Command1[0]->setDefault(true);

    connect(Check1, &QCheckBox::clicked, this, [this](bool checked) {
        if (checked)
            m_compareMode = Qt::CaseSensitive;
    });
}

void fileadd::setFolderNote(const QString &folder)
{
    CaptionLook::showPathInLabel(Label1, tr("NOTE that all files from this directory, including subdirectories: "),
                                 folder, tr(" will be added to the list"));
}

QString fileadd::filterText() const
{
    return boxPlainText(Text1);
}

void fileadd::buttonClicked(int index)
{
    ScanState &state = m_state;
    // Runs before the switch, so Cancel and Help store the tick as well.
    m_compareMode = Check1->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    switch (index) {
    case 0:
        state.textFilterOn = true;
        state.textFilterCancelled = false;
        accept();
        break;
    case 1:
        state.textFilterOn = false;
        state.textFilterCancelled = true;
        // The base call is needed: plain reject() is overridden to come back here and would
        // recurse without end.
        QDialog::reject();
        break;
    default:
        openHelp(kHelpTopic);
        break;
    }
}

// The close box and Escape end the dialog as "&Cancel" does: nothing is scanned.
void fileadd::reject()
{
    buttonClicked(1);
}

void fileadd::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        openHelp(kHelpTopic);
        return;
    }
    // The base class turns Escape into reject().
    QDialog::keyPressEvent(event);
}
