#include "textwin/EnlargedBoxes.h"

#include "platform/CenterWindow.h"
#include "platform/DesignControls.h"
#include "platform/EditBoxText.h"
#include "platform/ProportionalResizer.h"
#include "platform/Questions.h"
#include "platform/Twips.h"
#include "textwin/TextWindowParts.h"

#include <QKeyEvent>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

using namespace TextWindowParts;
using Twips::place;

namespace {
template <typename Window>
void enlarge(QPlainTextEdit *mainBox)
{
    // Held weakly: the main window owns it, and would take it along if it went first.
    QPointer<Window> window = new Window(mainBox);
    Questions::exec(window);
    delete window.data();
}
} // namespace

EnlargedBox::EnlargedBox(QPlainTextEdit *mainBox, const char *name, const QString &caption,
                         int widthTwips, int heightTwips)
    : QDialog(mainBox->window()), m_mainBox(mainBox)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QFont designFont = font();
    designFont.setPointSizeF(8);
    setFont(designFont);
    resize(Twips::px(widthTwips), Twips::px(heightTwips));

    Text1 = new QPlainTextEdit(this);
    place(Text1, "Text1", 120, 120, 8535, 3135);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setFont(codeFont());
    Text1->setAccessibleName(mainBox->accessibleName()); // the box it enlarges: "Find", "Replace with"
    // Raw both ways, as the run reads the boxes: a no-break space or a lone LF that
    // came back changed would stop a Find text matching and change a Replace text.
    setBoxText(Text1, boxText(mainBox));
    Text1->document()->clearUndoRedoStacks();
    Text1->moveCursor(QTextCursor::Start);
    cmdOk = new QPushButton(tr("&Ok"), this);
    place(cmdOk, "cmdOk", 3720, 3360, 975, 375);
    cmdCancel = new QPushButton(tr("&Cancel"), this);
    place(cmdCancel, "cmdCancel", 5160, 3360, 855, 375);
    for (QPushButton *button : {cmdOk, cmdCancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    setTabOrder(Text1, cmdOk);
    setTabOrder(cmdOk, cmdCancel);
    Text1->setFocus();
    Resize1 = new ProportionalResizer(this, true);
    Resize1->setObjectName(QStringLiteral("Resize1"));

    connect(cmdOk, &QPushButton::clicked, this, [this] {
        setBoxText(m_mainBox, boxText(Text1));
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    centreOver(this, mainBox->window());
}

void EnlargedBox::keyPressEvent(QKeyEvent *event)
{
    // Esc closes nothing here: the edited text is only given up by Cancel.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

frmFindBox::frmFindBox(QPlainTextEdit *findBox)
    : EnlargedBox(findBox, "frmFindBox", EnlargedBox::tr("Enlarged Find Box"), 8700, 3915)
{
}

frmReplaceBox::frmReplaceBox(QPlainTextEdit *replaceBox)
    : EnlargedBox(replaceBox, "frmReplaceBox", EnlargedBox::tr("Enlarged Replace Box"), 8745, 3945)
{
}

void enlargeFindBox(QPlainTextEdit *findBox)
{
    enlarge<frmFindBox>(findBox);
}

void enlargeReplaceBox(QPlainTextEdit *replaceBox)
{
    enlarge<frmReplaceBox>(replaceBox);
}
