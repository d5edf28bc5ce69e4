#include "app/frmFileFilters.h"

#include "platform/CenterWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
constexpr qint64 kUnits[] = {1, 1024, 1024 * 1024};

template<typename Widget>
Widget *named(Widget *widget, const char *name, int index)
{
    widget->setObjectName(QStringLiteral("%1(%2)").arg(QString::fromLatin1(name)).arg(index));
    return widget;
}

// A check box's caption as a name: no access key, no closing colon.
QString boundName(const QCheckBox *box)
{
    QString text = box->text().remove(QLatin1Char('&')).trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}
} // namespace

frmFileFilters::frmFileFilters(const FileFilters &filters, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmFileFilters"));
    setWindowTitle(tr("File Filters"));
    setModal(true);

    const QString captions[] = {tr("&Larger than:"), tr("&Smaller than:"), tr("Modified &after:"),
                                tr("Modified &before:")};
    auto *grid = new QGridLayout;
    for (int row = 0; row < 4; ++row) {
        Check1[row] = named(new QCheckBox(captions[row], this), "Check1", row);
        grid->addWidget(Check1[row], row, 0);
    }
    for (int row = 0; row < 2; ++row) {
        Text1[row] = named(new QSpinBox(this), "Text1", row);
        Text1[row]->setRange(row == 0 ? 0 : 1, 1 << 30);
        Combo1[row] = named(new QComboBox(this), "Combo1", row);
        Combo1[row]->addItems({tr("bytes"), tr("KB"), tr("MB")});
        grid->addWidget(Text1[row], row, 1);
        grid->addWidget(Combo1[row], row, 2);
        Date1[row] = named(new QDateEdit(QDate::currentDate(), this), "Date1", row);
        Date1[row]->setCalendarPopup(true);
        Date1[row]->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        grid->addWidget(Date1[row], row + 2, 1, 1, 2);
        // A screen reader names each bound's boxes after the check box of its row.
        const QString size = boundName(Check1[row]), when = boundName(Check1[row + 2]);
        Text1[row]->setAccessibleName(tr("%1 size").arg(size));
        Combo1[row]->setAccessibleName(tr("%1 unit").arg(size));
        // A reader names a combo box from the label that points at it; this one is not seen.
        auto *unitLabel = new QLabel(Combo1[row]->accessibleName(), this);
        unitLabel->setBuddy(Combo1[row]);
        unitLabel->hide();
        Date1[row]->setAccessibleName(tr("%1 date").arg(when));
    }
    // A bound is in force once ticked; the window shows the bounds in force.
    if (filters.minSize) {
        Check1[0]->setChecked(true);
        showSize(0, *filters.minSize - 1); // larger than: one byte under the least size taken
    }
    if (filters.maxSize) {
        Check1[1]->setChecked(true);
        showSize(1, *filters.maxSize + 1);
    }
    const QDateTime times[] = {filters.newerThan, filters.olderThan};
    for (int row = 0; row < 2; ++row) {
        Check1[row + 2]->setChecked(times[row].isValid());
        if (times[row].isValid())
            Date1[row]->setDate(times[row].date());
    }

    const QString buttonCaptions[] = {tr("&Ok"), tr("&Cancel")};
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (int index = 0; index < 2; ++index) {
        Command1[index] = named(new QPushButton(buttonCaptions[index], this), "Command1", index);
        buttons->addWidget(Command1[index]);
    }
    Command1[0]->setDefault(true);
    connect(Command1[0], &QPushButton::clicked, this, &QDialog::accept);
    connect(Command1[1], &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    adjustSize();
    CenterWindow(this);
}

// In the largest unit that holds it whole.
void frmFileFilters::showSize(int row, qint64 bytes)
{
    int unit = 2;
    while (unit > 0 && (bytes % kUnits[unit] != 0 || bytes / kUnits[unit] > Text1[row]->maximum()))
        --unit;
    Combo1[row]->setCurrentIndex(unit);
    Text1[row]->setValue(int(qBound(qint64(Text1[row]->minimum()), bytes / kUnits[unit], qint64(Text1[row]->maximum()))));
}

qint64 frmFileFilters::sizeOf(int row) const
{
    return qint64(Text1[row]->value()) * kUnits[qBound(0, Combo1[row]->currentIndex(), 2)];
}

FileFilters frmFileFilters::filters() const
{
    FileFilters chosen;
    if (Check1[0]->isChecked())
        chosen.minSize = sizeOf(0) + 1;
    if (Check1[1]->isChecked())
        chosen.maxSize = sizeOf(1) - 1;
    // A day counts from its start, as find -newermt reads a date.
    if (Check1[2]->isChecked())
        chosen.newerThan = Date1[0]->date().startOfDay();
    if (Check1[3]->isChecked())
        chosen.olderThan = Date1[1]->date().startOfDay();
    return chosen;
}
