/*
 * Builds a fixed-size modal dialog that asks what to do with one hit, and hands the answer back
 * through a reference to an optional its opener owns. The constructor lays everything out in
 * design units that Twips converts, with an extra line only when a replacement text is given. A
 * button's click goes through Command1_Click, which stores the answer before it accepts the
 * dialog. Accepting is the same for all three buttons, so the choice is found only in the held
 * answer.
 */
#include "engine/Form3.h"

#include "engine/RunState.h"
#include "platform/CaptionLook.h"
#include "platform/CenterWindow.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kClientWidth = 6600;
constexpr int kClientHeight = 1560;
constexpr int kReplacementLine = 300;

// One line: its breaks shown as symbols, a long text cut at its end.
QString oneLine(const QLabel *label, QString text)
{
    // CR LF has to go first: with the lone characters replaced before it, one line break would
    // show as two symbols.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\u23CE"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\u23CE"));
    text.replace(QLatin1Char('\r'), QStringLiteral("\u23CE"));
    text.replace(QLatin1Char('\t'), QStringLiteral("\u2192"));
    return label->fontMetrics().elidedText(QStringLiteral("\u2192 ") + text, Qt::ElideRight, label->width());
}

using Twips::place;

// The answer each of Command1's buttons gives, in the buttons' order.
constexpr HitAnswer kCommand1Answers[] = {HitAnswer::Change, HitAnswer::Skip, HitAnswer::AlwaysChange};

QLabel *darkBlueLabel(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    // Plain text keeps Qt from taking tags in a path or a replacement for markup.
    label->setTextFormat(Qt::PlainText);
    CaptionLook::setCaptionColour(label, QColor(0, 0, 128));
    return label;
}
} // namespace

Form3::Form3(const QString &selectedEntry, std::optional<HitAnswer> &heldAnswer, QWidget *parent,
             const std::optional<QString> &replacement, const QString &pair)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_heldAnswer(heldAnswer)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(pair.isEmpty() ? tr("Codefinder...") : tr("Codefinder... %1").arg(pair));
    setModal(true);
    // With a replacement the height grows from 1560 to 1860 and the buttons move from 1050 to
    // 1350, clear of Label3, which ends at 960 + 255 = 1215.
    const int extraLine = replacement ? kReplacementLine : 0;
    setFixedSize(Twips::px(kClientWidth), Twips::px(kClientHeight + extraLine));
    QFont designFont = font();
    designFont.setPointSizeF(8);
    // Set before the labels are made, so that they inherit it and oneLine measures with the font
    // that is shown.
    setFont(designFont);

    Label1 = place(darkBlueLabel(this, tr("Found Code.")), "Label1", 120, 120, 6360, 480);
    Label1->setWordWrap(true);
    Label2 = place(darkBlueLabel(this, tr("Select Action.")), "Label2", 120, 660, 3000, 255);
    if (replacement) {
        Label3 = place(darkBlueLabel(this, QString()), "Label3", 120, 960, 6360, 255);
        // Only after place has given the label its width, since oneLine cuts the text to that
        // width; the tooltip keeps the whole text.
        Label3->setText(oneLine(Label3, *replacement));
        Label3->setToolTip(*replacement);
    }

    const QString captions[] = {tr("&Change"), tr("&Skip"), tr("&Always Change")};
    for (int index = 0; index < 3; ++index) {
        const QByteArray name = "Command1(" + QByteArray::number(index) + ")";
        Command1[index] = place(new QPushButton(captions[index], this), name.constData(),
                                600 + index * 1950, 1050 + extraLine, 1500, 375);
        connect(Command1[index], &QPushButton::clicked, this, [this, index] { Command1_Click(index); });
    }

    // Load: centred, then the label names the entry selected now; a long path loses
    // its middle, so the window keeps its size and the file name is still seen.
    CenterWindow(this);
    CaptionLook::showPathInLabel(Label1, tr("Found code in: "), selectedEntry);
}

void Form3::describeHit(qsizetype lineNumber, const QString &lineText)
{
    setAccessibleDescription(tr("line %1: %2").arg(lineNumber).arg(lineText.trimmed()));
}

void Form3::Command1_Click(int index)
{
    // Writes into the opener's optional, which must therefore outlive the dialog.
    m_heldAnswer = kCommand1Answers[index];
    accept();
}
