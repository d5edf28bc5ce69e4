/*
 * Builds the Exclude dialog and holds its choices until the caller takes them. The constructor
 * fills the controls from the caller's values; the buttons only end the dialog as accepted or
 * rejected, and nothing is saved here. The caller therefore reads patterns() and
 * respectsGitIgnore() while the dialog object still exists.
 */
#include "app/frmExclude.h"

#include "platform/CenterWindow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmExclude::frmExclude(const QString &patterns, bool gitIgnore, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmExclude"));
    setWindowTitle(tr("Exclude"));
    setModal(true);

    Label1 = new QLabel(tr("Folders and files to leave out, separated by ; "
                           "(a pattern with / is a path below the scanned folder):"),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Text1 = new QLineEdit(patterns, this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Label1->setBuddy(Text1);
    // Measured in characters, so the field grows with the font: at an average of 7 pixels it is at
    // least 392 wide.
    Text1->setMinimumWidth(Text1->fontMetrics().averageCharWidth() * 56);
    Check1 = new QCheckBox(tr("Respect .gitignore files"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setChecked(gitIgnore);

    // The order matters: index 0 is connected to accept() and made the default button, index 1 to
    // reject().
    const QString captions[] = {tr("&Ok"), tr("&Cancel")};
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (int index = 0; index < 2; ++index) {
        Command1[index] = new QPushButton(captions[index], this);
        Command1[index]->setObjectName(QStringLiteral("Command1(%1)").arg(index));
        buttons->addWidget(Command1[index]);
    }
    Command1[0]->setDefault(true);
    connect(Command1[0], &QPushButton::clicked, this, &QDialog::accept);
    connect(Command1[1], &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Text1);
    layout->addWidget(Check1);
    layout->addLayout(buttons);
    // Sized before centring, so that the final size is what gets centred.
    adjustSize();
    CenterWindow(this);
}

QString frmExclude::patterns() const
{
    // Blanks at the ends are dropped: " a;b " gives "a;b", and blanks alone give an empty line.
    return Text1->text().trimmed();
}

bool frmExclude::respectsGitIgnore() const
{
    return Check1->isChecked();
}
