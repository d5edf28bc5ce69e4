/*
 * Shows the recorded runs, the files each one rewrote and a diff of the chosen file, and takes
 * back a whole run or one file. Data goes one way: reload fills m_runs and the run list, showRun
 * fills the file list from the chosen run, and showFile compares the file's old bytes with what it
 * holds now. List items carry indexes into m_runs and into a run's files, so a list and its vector
 * must be renewed together. Both take-back slots work on copies of the records and end in reload,
 * as a take-back can add an entry of its own.
 */
#include "history/frmHistory.h"

#include "history/DiffRows.h"
#include "history/DiffView.h"
#include "platform/DocumentCodec.h"
#include "history/LineDiff.h"
#include "platform/Questions.h"
#include "storage/SafeWrite.h"
#include "storage/WriteJournal.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Larger files are not shown here; `valdrix show` still shows them.
constexpr qint64 kLargestShown = qint64(64) << 20;

// The order must match the header list given to makeList and the strings each item is built from.
// Column RunNumber also carries, under Qt::UserRole, the run's index in m_runs.
enum RunColumn { RunNumber, RunTime, RunTexts, RunFiles, RunReplacements, RunTakeBack };
// Same order as the file list's headers and item strings; column FileName carries the index into
// the run's files.
enum FileColumn { FileName, FileFolder, FileReplacements };

// Makes a search or replacement text fit one list row by showing each line break as a return sign.
QString oneLine(const QString &text)
{
    QString line = text;
    // The pair goes first: "a\r\nb" then gets one sign, where replacing \n and \r singly would
    // give it two.
    line.replace(QLatin1String("\r\n"), QStringLiteral("\u23CE")).replace(QLatin1Char('\n'), QChar(0x23CE));
    return line.replace(QLatin1Char('\r'), QChar(0x23CE)).replace(QLatin1Char('\t'), QLatin1Char(' '));
}

// The size is compared first, so bytes of another length are never hashed.
bool holds(const QByteArray &bytes, qint64 size, quint64 hash)
{
    return bytes.size() == size && WriteJournal::hashOf(bytes.constData(), bytes.size()) == hash;
}

// The settings shared by the run list and the file list. The last section is not stretched, as the
// constructor picks the column that takes up the spare width.
QTreeWidget *makeList(QWidget *parent, const char *name, const QStringList &headers)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setHeaderLabels(headers);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAlternatingRowColors(true);
    list->setTextElideMode(Qt::ElideMiddle);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->header()->setStretchLastSection(false);
    return list;
}

// At most `most` names, one a line, indented.
QString nameList(const QStringList &names, int most = 8)
{
    QString text;
    for (const QString &name : names.mid(0, most))
        text += QLatin1String("\n    ") + name;
    // With ten names, eight are listed and the line "and 2 more" follows.
    if (names.size() > most)
        text += QLatin1String("\n    ") + frmHistory::tr("and %1 more").arg(names.size() - most);
    return text;
}

} // namespace

// Builds the window only; the lists stay empty until showEvent calls reload.
frmHistory::frmHistory(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHistory"));
    setWindowTitle(tr("Run History"));
    // Closing the dialog deletes it, so it has to be made with new and no pointer to it may be
    // used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setSizeGripEnabled(true);

    runList = makeList(this, "runList",
                       {tr("Run"), tr("Time"), tr("Find \u2192 Replace"), tr("Files"), tr("Replacements"),
                        tr("Can be taken back")});
    runList->header()->setSectionResizeMode(RunTexts, QHeaderView::Stretch);
    fileList = makeList(this, "fileList", {tr("File"), tr("Folder"), tr("Replacements")});
    fileList->header()->setSectionResizeMode(FileFolder, QHeaderView::Stretch);

    auto *filePane = new QWidget(this);
    filePath = new QLabel(filePane);
    filePath->setObjectName(QStringLiteral("filePath"));
    // A path is shown as it is, even where it holds characters that would read as markup.
    filePath->setTextFormat(Qt::PlainText);
    QFont bold = filePath->font();
    bold.setBold(true);
    filePath->setFont(bold);
    fileNote = new QLabel(filePane);
    fileNote->setObjectName(QStringLiteral("fileNote"));
    fileNote->setTextFormat(Qt::PlainText);
    fileNote->setWordWrap(true);
    diffView = new DiffView(filePane);
    diffView->setObjectName(QStringLiteral("diffView"));
    auto *fileLayout = new QVBoxLayout(filePane);
    fileLayout->setContentsMargins(0, 0, 0, 0);
    fileLayout->addWidget(filePath);
    fileLayout->addWidget(fileNote);
    fileLayout->addWidget(diffView, 1);

    // The lists and the diff have no caption of their own to be named by.
    runList->setAccessibleName(tr("Runs"));
    fileList->setAccessibleName(tr("Files of the run"));
    diffView->setAccessibleName(tr("Changes in the file"));

    auto *lower = new QSplitter(Qt::Horizontal, this);
    lower->addWidget(fileList);
    lower->addWidget(filePane);
    lower->setStretchFactor(0, 1);
    lower->setStretchFactor(1, 2);
    lower->setChildrenCollapsible(false);
    auto *upperLower = new QSplitter(Qt::Vertical, this);
    upperLower->addWidget(runList);
    upperLower->addWidget(lower);
    upperLower->setStretchFactor(0, 1);
    upperLower->setStretchFactor(1, 3);
    upperLower->setChildrenCollapsible(false);

    cmdTakeBackRun = new QPushButton(tr("Take back this run"), this);
    cmdTakeBackRun->setObjectName(QStringLiteral("cmdTakeBackRun"));
    cmdTakeBackFile = new QPushButton(tr("Take back this file"), this);
    cmdTakeBackFile->setObjectName(QStringLiteral("cmdTakeBackFile"));
    cmdClose = new QPushButton(tr("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // In a dialog, push buttons are auto-default unless told otherwise, and Enter pressed in a
    // list could then start a take-back.
    for (QPushButton *b : {cmdTakeBackRun, cmdTakeBackFile, cmdClose})
        b->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdTakeBackRun);
    buttons->addWidget(cmdTakeBackFile);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(upperLower, 1);
    layout->addLayout(buttons);
    // Roomy for a diff, but never larger than the screen (a high-dpi one included).
    QSize size(1040, 700);
    // On a screen with 1280 x 720 available, the bound is 1152 x 648, and the window opens at 1040
    // x 648.
    if (const QScreen *shown = screen())
        size = size.boundedTo(shown->availableGeometry().size() * 0.9);
    resize(size);
    // The file list wide enough for its folders; the diff keeps the larger share.
    lower->setSizes({size.width() / 3, size.width() * 2 / 3});
    upperLower->setSizes({size.height() / 4, size.height() * 3 / 4});

    // Connected last, when each widget the slots touch exists.
    connect(runList, &QTreeWidget::currentItemChanged, this, &frmHistory::showRun);
    connect(fileList, &QTreeWidget::currentItemChanged, this, &frmHistory::showFile);
    connect(cmdTakeBackRun, &QPushButton::clicked, this, &frmHistory::takeBackRun);
    connect(cmdTakeBackFile, &QPushButton::clicked, this, &frmHistory::takeBackFile);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
}

// The history is read anew at each show event; reload keeps the chosen run if it is still listed.
void frmHistory::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    reload();
}

// The path is shortened to the label's width, so it is cut anew when the window changes size.
void frmHistory::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    showPath();
}

// Cuts from the whole path in m_path, never from the text shown, so a label that grows gets its
// characters back. The tooltip keeps the full path.
void frmHistory::showPath()
{
    filePath->setText(filePath->fontMetrics().elidedText(m_path, Qt::ElideMiddle, std::max(40, filePath->width())));
    filePath->setToolTip(m_path);
}

// The first case that fits wins, so the order matters: a run already taken back says so whatever
// became of its copies. Needs m_runs filled, as the run that took this one back is looked up
// there; the list is newest first, so the newest such run is named.
QString frmHistory::takeBackState(const RunHistory::Run &run) const
{
    for (const RunHistory::Run &later : m_runs)
        if (later.takesBack == run.number)
            return tr("Taken back by run %1").arg(later.number);
    if (std::any_of(run.files.begin(), run.files.end(), [](const auto &f) { return f.copyChanged; }))
        return tr("Not all: changed by another program after the run");
    // canBeTakenBack is also false for an incomplete run or one with damaged records. One copy
    // left is enough for "In part", as takeBack handles each file by itself.
    if (!run.canBeTakenBack())
        return std::any_of(run.files.begin(), run.files.end(), [](const auto &f) { return f.hasCopy; })
                   ? tr("In part: not every copy was kept")
                   : tr("No: too big for the history");
    return run.cutShort ? tr("Yes (cut short)") : tr("Yes");
}

// Reads the history again and rebuilds the run list. Pointers from chosenRun and chosenFile are
// invalid afterwards, as m_runs is replaced.
void frmHistory::reload()
{
    // Remembered by number, since an index shifts when a new run comes in at the top or old ones
    // are dropped.
    const int chosen = chosenRun() ? chosenRun()->number : 0;
    // Without this, clear and setCurrentItem would call showRun while items and m_runs do not
    // belong together. The one call at the end takes the place of those signals.
    const QSignalBlocker blocker(runList);
    runList->clear();
    m_runs = RunHistory::runs();
    QTreeWidgetItem *current = nullptr;
    const QLocale locale;
    for (size_t i = 0; i < m_runs.size(); ++i) {
        const RunHistory::Run &run = m_runs[i];
        // Both texts go in with a single arg call, so a "%2" inside the search text is not taken
        // for a place marker.
        QString texts = tr("%1 \u2192 %2").arg(oneLine(run.find), oneLine(run.replace));
        // Zero means the run takes nothing back. The texts are put in last, so a "%1" within them
        // stays as it is.
        if (run.takesBack)
            texts = tr("Takes back run %1: %2").arg(run.takesBack).arg(texts);
        auto *item = new QTreeWidgetItem(runList, {QString::number(run.number),
                                                   locale.toString(run.time.toLocalTime(), QLocale::ShortFormat), texts,
                                                   locale.toString(qulonglong(run.files.size())),
                                                   locale.toString(run.replacements()), takeBackState(run)});
        item->setData(RunNumber, Qt::UserRole, qulonglong(i));
        item->setToolTip(RunTexts, texts);
        for (int column : {RunNumber, RunFiles, RunReplacements})
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        if (run.number == chosen)
            current = item;
    }
    for (int column : {RunNumber, RunTime, RunFiles, RunReplacements, RunTakeBack})
        runList->resizeColumnToContents(column);
    // The run chosen before may have been dropped, or nothing was chosen yet: the newest is taken.
    // With no runs, current stays null and showRun empties the rest.
    if (!current && runList->topLevelItemCount())
        current = runList->topLevelItem(0);
    runList->setCurrentItem(current);
    showRun();
}

// Null when no run is chosen. The pointer goes into m_runs and holds until the next reload.
const RunHistory::Run *frmHistory::chosenRun() const
{
    const QTreeWidgetItem *item = runList->currentItem();
    if (!item)
        return nullptr;
    const size_t index = item->data(RunNumber, Qt::UserRole).toULongLong();
    return index < m_runs.size() ? &m_runs[index] : nullptr;
}

// The index is one into the chosen run's files, so the file list must have been filled for that
// same run, which showRun sees to.
const RunHistory::FileRecord *frmHistory::chosenFile() const
{
    const RunHistory::Run *run = chosenRun();
    const QTreeWidgetItem *item = fileList->currentItem();
    if (!run || !item)
        return nullptr;
    const size_t index = item->data(FileName, Qt::UserRole).toULongLong();
    return index < run->files.size() ? &run->files[index] : nullptr;
}

// Runs when another run is chosen and at the end of reload.
void frmHistory::showRun()
{
    // Clearing and filling the list would otherwise call showFile for passing states; it is called
    // once below instead.
    const QSignalBlocker blocker(fileList);
    fileList->clear();
    const RunHistory::Run *run = chosenRun();
    // One file with a copy is enough: the others are then reported as failed by takeBack.
    cmdTakeBackRun->setEnabled(run && std::any_of(run->files.begin(), run->files.end(),
                                                  [](const auto &f) { return f.hasCopy; }));
    if (run) {
        const QLocale locale;
        for (size_t i = 0; i < run->files.size(); ++i) {
            const RunHistory::FileRecord &f = run->files[i];
            const QFileInfo info(f.path);
            auto *item = new QTreeWidgetItem(fileList, {info.fileName(), QDir::toNativeSeparators(info.path()),
                                                        locale.toString(f.hits)});
            item->setData(FileName, Qt::UserRole, qulonglong(i));
            item->setToolTip(FileName, f.path);
            item->setToolTip(FileFolder, f.path);
            item->setTextAlignment(FileReplacements, Qt::AlignRight | Qt::AlignVCenter);
        }
        fileList->resizeColumnToContents(FileName);
        fileList->resizeColumnToContents(FileReplacements);
        fileList->setCurrentItem(fileList->topLevelItem(0));
    }
    showFile();
}

// Each way out sets both the note and the diff, so nothing of the file shown before stays behind.
void frmHistory::showFile()
{
    const RunHistory::Run *run = chosenRun();
    const RunHistory::FileRecord *f = chosenFile();
    cmdTakeBackFile->setEnabled(f && f->hasCopy);
    m_path = f ? QDir::toNativeSeparators(f->path) : QString();
    showPath();
    if (!f) {
        // No run at all gets the hint; a run without files leaves the note empty.
        fileNote->setText(run ? QString() : tr("No run has rewritten a file yet."));
        diffView->showNote(QString());
        return;
    }
    QByteArray old;
    // hasCopy tells only what was found when the run was listed. oldBytes reads the copy now and
    // checks its size and hash, so a copy altered since ends here too.
    if (!f->hasCopy || !RunHistory::oldBytes(*f, old)) {
        fileNote->setText(RunHistory::whyNotKept(*f) == RunHistory::NotKept::ChangedByAnotherProgram
                              ? tr("What this file held before run %1 was changed by another program after the run: "
                                   "it cannot be taken back.")
                                    .arg(run->number)
                              : tr("What this file held before run %1 was not kept: the run was too big for the history.")
                                    .arg(run->number));
        diffView->showNote(QString());
        return;
    }
    const ReadResult now = readWholeFile(f->path, kLargestShown);
    if (now.status == FileResult::Status::NotFound) {
        fileNote->setText(tr("This file is missing now."));
        diffView->showNote(QString());
        return;
    }
    // The old content has its own check, as readWholeFile limits only the present file: a run may
    // have shrunk a file from above 64 MiB to below it.
    if (!now.ok() || old.size() > kLargestShown) {
        fileNote->setText(now.status == FileResult::Status::TooBig || old.size() > kLargestShown
                              ? tr("This file is too large to be shown here.")
                              : tr("This file cannot be read now."));
        diffView->showNote(QString());
        return;
    }
    // The run's own result is tested first, then the old content; bytes that fit neither were
    // changed later.
    QString state = holds(now.bytes, f->newSize, f->newHash) ? tr("As run %1 left it.").arg(run->number)
                    : holds(now.bytes, f->oldSize, f->oldHash)
                        ? tr("Holds again what it held before run %1.").arg(run->number)
                        : tr("Changed since run %1: shown as it is now.").arg(run->number);
    const QString breaks = DiffRows::lineBreaks(old);
    if (!breaks.isEmpty())
        state += QLatin1Char(' ') + tr("Line breaks: %1.").arg(breaks);
    fileNote->setText(state);
    // Compared with the present bytes, not with what the run wrote, so later edits show up in the
    // diff as well.
    std::vector<DiffRows::Row> rows = DiffRows::build(old, now.bytes);
    if (rows.empty())
        diffView->showNote(tr("No differences."));
    else
        diffView->showRows(std::move(rows));
}

void frmHistory::takeBackRun()
{
    const RunHistory::Run *run = chosenRun();
    if (!run)
        return;
    // A copy, so that the summary does not depend on m_runs staying as it is.
    const RunHistory::Run taken = *run;
    tellSummary(taken, RunHistory::takeBack(taken));
    reload();
}

// Tries without force first, and a file changed since the run is then left alone and reported.
// Only after a yes is it tried again with evenIfChanged set; a no ends without summary or reload.
void frmHistory::takeBackFile()
{
    const RunHistory::Run *run = chosenRun();
    const RunHistory::FileRecord *f = chosenFile();
    if (!run || !f)
        return;
    // Copied for the same reason as in takeBackRun: both are used again after the question.
    const RunHistory::Run taken = *run;
    const RunHistory::FileRecord file = *f;
    RunHistory::TakeBack done = RunHistory::takeBack(taken, {file.path});
    if (!done.changedSince.isEmpty()) {
        if (!confirmLosingChanges(taken, file))
            return;
        done = RunHistory::takeBack(taken, {file.path}, true);
    }
    tellSummary(taken, done);
    reload();
}

// Asks before later changes are overwritten, and names the lines that would vanish. If either
// content cannot be read, or the file is above kLargestShown, the question is still asked, without
// the lines.
bool frmHistory::confirmLosingChanges(const RunHistory::Run &run, const RunHistory::FileRecord &file)
{
    QByteArray old;
    const ReadResult now = readWholeFile(file.path, kLargestShown);
    QStringList lost;
    int lostLines = 0;
    if (now.ok() && RunHistory::oldBytes(file, old)) {
        // The encoding is found from the whole file and then used for each line, as a single line
        // may hold too little to tell it by.
        const DocumentText::Codec codec = decodeDocument(now.bytes).codec;
        for (const LineDiff::Line &l : LineDiff::compare(old, now.bytes)) {
            // New lines are those the file holds now and the old content does not; they include
            // the ones the run itself wrote.
            if (l.kind != LineDiff::Line::Kind::New)
                continue;
            // Counting goes on past the eighth line: with 20 such lines, 8 are shown and "and 12
            // more lines" follows.
            if (++lostLines <= 8) {
                QString line = decodeText(l.text, codec).trimmed();
                // A line of 91 characters is cut to 88 and an ellipsis; one of 90 stays whole.
                if (line.size() > 90)
                    line = line.left(88) + QStringLiteral("\u2026");
                lost << QStringLiteral("    ") + line;
            }
        }
    }
    QString text = tr("\u201C%1\u201D has changed since run %2 wrote it.").arg(QDir::toNativeSeparators(file.path)).arg(run.number);
    text += QLatin1String("\n\n") + tr("Taking it back puts back what it held before run %1: what it holds now is "
                                        "lost, including the changes made to it since the run.")
                                         .arg(run.number);
    if (!lost.isEmpty()) {
        text += QLatin1String("\n\n") + tr("These lines of it would be lost:") + QLatin1Char('\n') + lost.join(QLatin1Char('\n'));
        if (lostLines > lost.size())
            text += QLatin1String("\n    ") + tr("and %1 more lines").arg(lostLines - lost.size());
    }
    text += QLatin1String("\n\n") + tr("Take this file back anyway?");
    return Questions::ask(this, text, Questions::Buttons::YesNo, Questions::Icon::Warning, tr("Run History"))
           == Questions::Answer::Yes;
}

// Tells the outcome of a take-back of a run or of a single file. The counts for changed and
// missing files appear even when zero, those for failed and unsynced ones only when there are
// some.
void frmHistory::tellSummary(const RunHistory::Run &run, const RunHistory::TakeBack &done)
{
    QString text = done.allTakenBack() ? tr("Run %1 is taken back.").arg(run.number)
                                       : tr("Run %1 is taken back in part.").arg(run.number);
    text += QLatin1String("\n\n") + tr("Taken back: %1").arg(done.takenBack.size());
    text += QLatin1Char('\n') + tr("Changed since the run, left alone: %1").arg(done.changedSince.size())
            + nameList(done.changedSince);
    text += QLatin1Char('\n') + tr("Missing: %1").arg(done.missing.size()) + nameList(done.missing);
    if (!done.failed.isEmpty())
        text += QLatin1Char('\n') + tr("Failed: %1").arg(done.failed.size()) + nameList(done.failed);
    if (!done.unsynced.isEmpty())
        text += QLatin1Char('\n') + tr("Taken back, but their folder could not be synced: %1").arg(done.unsynced.size())
                + nameList(done.unsynced);
    if (!done.changedSince.isEmpty())
        text += QLatin1String("\n\n") + tr("A file changed since the run can be taken back on its own with "
                                            "\u201CTake back this file\u201D.");
    // Unsynced files count as taken back too, so they are tested separately: the heading can say
    // the run is taken back while the icon still warns.
    const bool whole = done.allTakenBack() && done.unsynced.isEmpty();
    Questions::ask(this, text, Questions::Buttons::Ok, whole ? Questions::Icon::Information : Questions::Icon::Warning,
                   tr("Run History"));
}
