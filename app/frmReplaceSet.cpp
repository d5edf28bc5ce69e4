/*
 * Edits a list of find and replace pairs in a table, with two text boxes beneath it that show the
 * current row. Each cell item carries the whole text under Qt::UserRole and shows it on one line;
 * set(), saving and the boxes use the stored text. Changes run both ways: a new current cell or an
 * in-place edit fills the boxes, and typing in a box rewrites the row's cells. m_showing is set
 * while code does either, so that one direction does not set off the other. Once accepted, the
 * window still holds the pairs for set().
 */
#include "app/frmReplaceSet.h"

#include "platform/CenterWindow.h"
#include "platform/EditBoxText.h"
#include "platform/Pictures.h"
#include "platform/Questions.h"
#include "textwin/EnlargedBoxes.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The dialogs show the filter names.
QString setFilter()
{
    return frmReplaceSet::tr("Replace sets (*.set *.txt);;All files (*)");
}

// The cell shows a text of several lines on one line, its breaks as ⏎; the item keeps
// it whole, and an edit in place gives the breaks back.
QString oneLine(QString text)
{
    // Only CR LF pairs are replaced: "a\r\nb" shows as "a⏎b", while a lone "\n" stays as it is.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\u23CE"));
}

QString fromOneLine(QString text)
{
    // Every ⏎ in the cell becomes CR LF, including one the user typed or pasted.
    return text.replace(QStringLiteral("\u23CE"), QStringLiteral("\r\n"));
}
} // namespace

frmReplaceSet::frmReplaceSet(const std::optional<ReplaceSet> &set, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmReplaceSet"));
    setWindowTitle(tr("Replace Set"));
    setModal(true);

    Grid1 = new QTableWidget(0, 2, this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setAccessibleName(windowTitle()); // the pairs are the set
    Grid1->setHorizontalHeaderLabels({tr("Find"), tr("Replace with")});
    Grid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->setMinimumSize(Grid1->fontMetrics().averageCharWidth() * 70, Grid1->fontMetrics().height() * 12);

    Label1 = new QLabel(tr("Find:"), this);
    Label2 = new QLabel(tr("Replace with:"), this);
    Text1 = new QPlainTextEdit(this);
    Text2 = new QPlainTextEdit(this);
    Image1 = new QToolButton(this);
    Image2 = new QToolButton(this);
    const std::pair<QLabel *, const char *> labels[] = {{Label1, "Label1"}, {Label2, "Label2"}};
    for (const auto &[label, name] : labels) {
        label->setObjectName(QString::fromLatin1(name));
        label->setTextFormat(Qt::PlainText);
    }
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2->setObjectName(QStringLiteral("Text2"));
    Label1->setBuddy(Text1);
    Label2->setBuddy(Text2);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image2->setObjectName(QStringLiteral("Image2"));
    Image1->setToolTip(tr("Enlarge FIND text box"));
    Image2->setToolTip(tr("Enlarge REPLACE text box"));
    Image1->setAccessibleName(Image1->toolTip());
    Image2->setAccessibleName(Image2->toolTip());
    for (QToolButton *image : {Image1, Image2}) {
        image->setIcon(Pictures::enlargeIcon());
        image->setAutoRaise(true);
    }
    for (QPlainTextEdit *box : {Text1, Text2}) {
        box->setMaximumHeight(box->fontMetrics().height() * 4);
        connect(box, &QPlainTextEdit::textChanged, this, [this] { takeBoxes(); });
    }
    connect(Image1, &QToolButton::clicked, this, [this] { enlargeFindBox(Text1); });
    connect(Image2, &QToolButton::clicked, this, [this] { enlargeReplaceBox(Text2); });

    const QString captions[] = {tr("&Add"),  tr("&Remove"),     tr("Move &Up"),      tr("Move &Down"),
                                tr("&Open..."), tr("Sa&ve As..."), tr("Use &this set"), tr("&Close")};
    for (int index = 0; index < 8; ++index) {
        Command1[index] = new QPushButton(captions[index], this);
        Command1[index]->setObjectName(QStringLiteral("Command1(%1)").arg(index));
        // QDialog makes its push buttons auto-default, and Enter pressed in the table could then
        // set one off.
        Command1[index]->setAutoDefault(false);
    }
    connect(Command1[0], &QPushButton::clicked, this, [this] {
        addPair({});
        // Selecting the new row comes before the focus: it runs showPair(), which enables the
        // boxes. After an empty table they are disabled, and a disabled box takes no focus.
        Grid1->setCurrentCell(Grid1->rowCount() - 1, 0);
        Text1->setFocus();
    });
    connect(Command1[1], &QPushButton::clicked, this, [this] { removePair(); });
    connect(Command1[2], &QPushButton::clicked, this, [this] { movePair(-1); });
    connect(Command1[3], &QPushButton::clicked, this, [this] { movePair(1); });
    connect(Command1[4], &QPushButton::clicked, this, [this] { openSet(); });
    connect(Command1[5], &QPushButton::clicked, this, [this] { saveSetAs(); });
    connect(Command1[6], &QPushButton::clicked, this, [this] { useSet(); });
    connect(Command1[7], &QPushButton::clicked, this, &QDialog::reject);
    connect(Grid1, &QTableWidget::currentCellChanged, this, [this] { showPair(); });
    connect(Grid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        // An edit in place is the text as typed, on one line.
        if (m_showing || item->text() == oneLine(item->data(Qt::UserRole).toString()))
            return;
        // Storing the text signals itemChanged for the same item again. By then the shown and
        // stored texts agree, "a⏎b" against "a\r\nb", so the nested call returns at the test
        // above.
        item->setData(Qt::UserRole, fromOneLine(item->text()));
        if (item->row() == Grid1->currentRow())
            showPair();
    });

    auto *side = new QVBoxLayout;
    for (int index = 0; index < 4; ++index)
        side->addWidget(Command1[index]);
    side->addStretch();
    side->addWidget(Command1[4]);
    side->addWidget(Command1[5]);
    auto *top = new QHBoxLayout;
    top->addWidget(Grid1, 1);
    top->addLayout(side);
    auto *boxes = new QGridLayout;
    boxes->addWidget(Image1, 0, 0);
    boxes->addWidget(Label1, 0, 1);
    boxes->addWidget(Text1, 1, 0, 1, 2);
    boxes->addWidget(Image2, 0, 2);
    boxes->addWidget(Label2, 0, 3);
    boxes->addWidget(Text2, 1, 2, 1, 2);
    boxes->setColumnStretch(1, 1);
    boxes->setColumnStretch(3, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(Command1[6]);
    bottom->addWidget(Command1[7]);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(boxes);
    layout->addLayout(bottom);

    // Without a set the table starts with one blank pair, so there is a row to type into at once.
    if (set)
        fillTable(*set);
    else
        addPair({});
    Grid1->setCurrentCell(0, 0);
    // Called directly as well, because currentCellChanged comes only when the cell changes. For a
    // set without pairs there is no cell to select, and this call is what disables the boxes.
    showPair();
    adjustSize();
    CenterWindow(this);
}

// Puts a new item in the cell; the table owns it and deletes the one it replaces. Callers set
// m_showing first, so the itemChanged handler passes over the change.
void frmReplaceSet::setCell(int row, int column, const QString &text)
{
    auto *item = new QTableWidgetItem(oneLine(text));
    item->setData(Qt::UserRole, text);
    item->setToolTip(text);
    Grid1->setItem(row, column, item);
}

void frmReplaceSet::addPair(const ReplacePair &pair)
{
    // The flag's earlier value is put back at the end, not plain false, so a call made while an
    // outer method has it set does not clear it too early.
    const bool showing = std::exchange(m_showing, true);
    const int row = Grid1->rowCount();
    Grid1->insertRow(row);
    setCell(row, 0, pair.find);
    setCell(row, 1, pair.replace);
    m_showing = showing;
}

void frmReplaceSet::fillTable(const ReplaceSet &set)
{
    m_name = set.name;
    Grid1->setRowCount(0);
    for (const ReplacePair &pair : set.pairs)
        addPair(pair);
}

void frmReplaceSet::removePair()
{
    const int row = Grid1->currentRow();
    if (row < 0)
        return;
    Grid1->removeRow(row);
    // The row that moved up is chosen next, or the new last one: removing row 2 of three selects
    // row 1. Removing the only row gives -1, no current cell, and showPair() then empties and
    // disables the boxes.
    Grid1->setCurrentCell(qMin(row, Grid1->rowCount() - 1), 0);
    showPair();
}

void frmReplaceSet::movePair(int by)
{
    const int row = Grid1->currentRow();
    const int to = row + by;
    // No current row, or a move past either end, does nothing: row 0 moved up would go to -1, and
    // row 2 of three moved down to 3.
    if (row < 0 || to < 0 || to >= Grid1->rowCount())
        return;
    const bool showing = std::exchange(m_showing, true);
    for (int column = 0; column < 2; ++column) {
        // Both items are taken out before either is put back, because setItem deletes the item it
        // finds in a cell. The stored texts and tooltips travel with the items.
        QTableWidgetItem *a = Grid1->takeItem(row, column);
        QTableWidgetItem *b = Grid1->takeItem(to, column);
        Grid1->setItem(row, column, b);
        Grid1->setItem(to, column, a);
    }
    m_showing = showing;
    // The selection follows the moved pair, in the same column, so repeated clicks carry it
    // further.
    Grid1->setCurrentCell(to, Grid1->currentColumn() < 0 ? 0 : Grid1->currentColumn());
}

// The boxes show the chosen pair whole, line breaks and all.
void frmReplaceSet::showPair()
{
    const int row = Grid1->currentRow();
    // Filling a box signals textChanged. Without the flag, takeBoxes() would run after the first
    // box was filled and write the second box's old text into the new row.
    const bool showing = std::exchange(m_showing, true);
    for (int column = 0; column < 2; ++column) {
        QPlainTextEdit *box = column == 0 ? Text1 : Text2;
        const QTableWidgetItem *item = row >= 0 ? Grid1->item(row, column) : nullptr;
        setBoxText(box, item ? item->data(Qt::UserRole).toString() : QString());
        box->setEnabled(row >= 0);
    }
    m_showing = showing;
}

void frmReplaceSet::takeBoxes()
{
    const int row = Grid1->currentRow();
    if (m_showing || row < 0)
        return;
    // Keeps the new items from reaching the itemChanged handler while the user is typing in the
    // box.
    const bool showing = std::exchange(m_showing, true);
    setCell(row, 0, boxText(Text1));
    setCell(row, 1, boxText(Text2));
    m_showing = showing;
}

ReplaceSet frmReplaceSet::set() const
{
    ReplaceSet set;
    set.name = m_name.isEmpty() ? tr("unsaved") : m_name;
    for (int row = 0; row < Grid1->rowCount(); ++row) {
        const QTableWidgetItem *find = Grid1->item(row, 0);
        const QTableWidgetItem *replace = Grid1->item(row, 1);
        // Reads the stored text, not the shown one, so line breaks survive. A cell without an item
        // counts as empty, and blank pairs are kept; useSet() is where they are turned down.
        set.pairs.push_back({find ? find->data(Qt::UserRole).toString() : QString(),
                             replace ? replace->data(Qt::UserRole).toString() : QString()});
    }
    return set;
}

void frmReplaceSet::openSet()
{
    const QString path = Questions::openFileName(this, {tr("Open Replace Set"), setFilter(), QString(), 0, true});
    if (path.isEmpty())
        return;
    const ReplaceSetFile::Read read = ReplaceSetFile::read(path);
    // A file that could not be read leaves the table and its name as they were.
    if (!read.set) {
        Questions::ask(this, read.error, Questions::Buttons::Ok, Questions::Icon::Warning);
        return;
    }
    fillTable(*read.set);
    Grid1->setCurrentCell(0, 0);
    showPair();
}

void frmReplaceSet::saveSetAs()
{
    const QString path = Questions::saveFileName(
        this, {tr("Save Replace Set As"), setFilter(), m_name.isEmpty() ? QStringLiteral("*.set") : m_name, 0, true});
    if (path.isEmpty())
        return;
    const FileResult written = ReplaceSetFile::write(path, set());
    if (!written.ok()) {
        Questions::ask(this, tr("The set could not be saved: %1").arg(path), Questions::Buttons::Ok,
                       Questions::Icon::Warning);
        return;
    }
    // Taken over only after a successful write, so a failed save keeps the old name. The next Save
    // As suggests this one.
    m_name = QFileInfo(path).fileName();
}

// A pair without a Find text would find nothing: the set is not taken until it has one.
void frmReplaceSet::useSet()
{
    const ReplaceSet chosen = set();
    // Stops at the first pair without a Find text and selects it, so the user lands on the row to
    // fill in. The message counts from 1: index 2 is "Pair 3".
    for (size_t i = 0; i < chosen.pairs.size(); ++i) {
        if (chosen.pairs[i].find.isEmpty()) {
            Grid1->setCurrentCell(int(i), 0);
            Questions::ask(this, tr("Pair %1 has no Find text.").arg(i + 1), Questions::Buttons::Ok,
                           Questions::Icon::Warning);
            return;
        }
    }
    // With no pairs at all the window simply stays open.
    if (chosen.pairs.empty())
        return;
    accept();
}
