/*
 * Holds the choices that shape a search and its folder walk, partly as check items in the menus
 * and partly as fields. They are loaded from the settings file when the menus are built, and a
 * changed choice is written back at once; runOptions and walkOptions gather the current values
 * when asked. A replace set is kept in memory only: useSet puts its label into both edit boxes and
 * locks them, and clearSet unlocks them. setBoxes has to be called before a set is used.
 */
#include "app/SearchOptions.h"

#include "app/frmExclude.h"
#include "app/frmFileFilters.h"
#include "app/frmReplaceSet.h"
#include "platform/EditBoxText.h"
#include "platform/AppFolder.h"
#include "platform/Questions.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSettings>

namespace {
// Loading and saving share these keys; a renamed key leaves the value saved under the old name
// unread.
const QString kExclude = QStringLiteral("search/exclude");
const QString kGitIgnore = QStringLiteral("search/respectGitignore");
const QString kReview = QStringLiteral("run/reviewBeforeWriting");
const QString kMinSize = QStringLiteral("filters/minSize");
const QString kMaxSize = QStringLiteral("filters/maxSize");
const QString kNewerThan = QStringLiteral("filters/modifiedAfter");
const QString kOlderThan = QStringLiteral("filters/modifiedBefore");

QString settingsPath()
{
    return AppFolder::settingsFile();
}

// A missing key, text that is no number and a negative number all give no limit. A saved 0 stays a
// limit of 0.
std::optional<qint64> savedSize(const QSettings &saved, const QString &key)
{
    bool ok = false;
    const qint64 size = saved.value(key).toLongLong(&ok);
    return ok && size >= 0 ? std::optional<qint64>(size) : std::nullopt;
}

// The test is for presence, not for a value above zero, so 0 is written. No limit removes the key,
// which savedSize reads back as no limit.
void saveSize(QSettings &saved, const QString &key, const std::optional<qint64> &size)
{
    if (size)
        saved.setValue(key, *size);
    else
        saved.remove(key);
}

// ISO text holds whole seconds: 10:15:30.250 is read back as 10:15:30. An invalid time stands for
// no bound and removes the key.
void saveTime(QSettings &saved, const QString &key, const QDateTime &time)
{
    if (time.isValid())
        saved.setValue(key, time.toString(Qt::ISODate));
    else
        saved.remove(key);
}

// The check mark is set before the caller connects to toggled, so building the menu from saved
// values does not write them back.
QAction *checkItem(QMenu *menu, const char *name, const QString &caption, bool checked)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}
} // namespace

SearchOptions::SearchOptions(QMenu *options, QWidget *window) : QObject(window), m_window(window)
{
    const QSettings saved(settingsPath(), QSettings::IniFormat);
    options->addSeparator();
    addSearchItems(options, SearchOptionTable::load(saved));
    mnuExclude = options->addAction(tr("E&xclude..."));
    mnuExclude->setObjectName(QStringLiteral("mnuExclude"));
    mnuFileFilters = options->addAction(tr("File &Filters..."));
    mnuFileFilters->setObjectName(QStringLiteral("mnuFileFilters"));
    m_excludePatterns = saved.value(kExclude).toString();
    m_gitIgnore = saved.value(kGitIgnore).toBool();
    m_fileFilters.minSize = savedSize(saved, kMinSize);
    m_fileFilters.maxSize = savedSize(saved, kMaxSize);
    // A missing key gives an empty string and from that an invalid QDateTime, the same "no bound"
    // that saveTime expects.
    m_fileFilters.newerThan = QDateTime::fromString(saved.value(kNewerThan).toString(), Qt::ISODate);
    m_fileFilters.olderThan = QDateTime::fromString(saved.value(kOlderThan).toString(), Qt::ISODate);

    connect(mnuExclude, &QAction::triggered, this, [this] { showExcludeWindow(); });
    connect(mnuFileFilters, &QAction::triggered, this, [this] { showFileFiltersWindow(); });
    options->addSeparator();
    mnuReplaceSet = options->addAction(tr("Replace &Set..."));
    mnuReplaceSet->setObjectName(QStringLiteral("mnuReplaceSet"));
    mnuClearSet = options->addAction(tr("&Clear Set"));
    mnuClearSet->setObjectName(QStringLiteral("mnuClearSet"));
    mnuClearSet->setEnabled(false);
    connect(mnuReplaceSet, &QAction::triggered, this, [this] { showReplaceSetWindow(); });
    connect(mnuClearSet, &QAction::triggered, this, [this] { clearSet(); });
}

// One check item a row of the table, checked as saved; each toggle saves them all.
void SearchOptions::addSearchItems(QMenu *options, const RunSearchOptions &saved)
{
    for (const SearchOptionTable::Row &row : SearchOptionTable::rows()) {
        QAction *action = checkItem(options, row.menuItem, QCoreApplication::translate("SearchOptions", row.caption),
                                    saved.*row.field);
        // runOptions reads the check items themselves, so the toggled item already counts with its
        // new state.
        connect(action, &QAction::toggled, this, [this] {
            QSettings toSave(AppFolder::settingsFileToWrite(), QSettings::IniFormat);
            SearchOptionTable::save(toSave, runOptions());
        });
        m_searchItems.push_back({row.field, action});
    }
}

// Gives null for a field that has no row in the table.
QAction *SearchOptions::item(bool RunSearchOptions::*field) const
{
    for (const SearchItem &searchItem : m_searchItems)
        if (searchItem.field == field)
            return searchItem.action;
    return nullptr;
}

RunSearchOptions SearchOptions::runOptions() const
{
    RunSearchOptions options;
    // The pointer to member stored with each item says which field its check mark fills, so a new
    // table row needs no change here. Fields without a row keep their defaults.
    for (const SearchItem &searchItem : m_searchItems)
        options.*searchItem.field = searchItem.action->isChecked();
    return options;
}

WalkOptions SearchOptions::walkOptions() const
{
    // The values go in by position and must follow the order of WalkOptions' members. skipBinary
    // comes from the check items, so the walk and the run obey the same one.
    return {m_excludePatterns, m_gitIgnore, runOptions().skipBinary, m_fileFilters};
}

// The key is written even when the patterns are empty. That records the choice: showExcludeWindow
// then offers the empty text again instead of the default patterns.
void SearchOptions::setExclusions(const QString &patterns, bool gitIgnore)
{
    m_excludePatterns = patterns.trimmed();
    m_gitIgnore = gitIgnore;
    QSettings saved(AppFolder::settingsFileToWrite(), QSettings::IniFormat);
    saved.setValue(kExclude, m_excludePatterns);
    saved.setValue(kGitIgnore, m_gitIgnore);
}

void SearchOptions::showExcludeWindow()
{
    // Before the first OK nothing is left out; the window offers the usual folders.
    const bool chosenBefore = QSettings(settingsPath(), QSettings::IniFormat).contains(kExclude);
    frmExclude dialog(chosenBefore ? m_excludePatterns : ExcludeRules::defaultPatterns(), m_gitIgnore, m_window);
    if (Questions::exec(&dialog) == QDialog::Accepted)
        setExclusions(dialog.patterns(), dialog.respectsGitIgnore());
}

void SearchOptions::setFileFilters(const FileFilters &filters)
{
    m_fileFilters = filters;
    QSettings saved(AppFolder::settingsFileToWrite(), QSettings::IniFormat);
    saveSize(saved, kMinSize, filters.minSize);
    saveSize(saved, kMaxSize, filters.maxSize);
    saveTime(saved, kNewerThan, filters.newerThan);
    saveTime(saved, kOlderThan, filters.olderThan);
}

void SearchOptions::showFileFiltersWindow()
{
    frmFileFilters dialog(m_fileFilters, m_window);
    if (Questions::exec(&dialog) == QDialog::Accepted)
        setFileFilters(dialog.filters());
}

// mnuReview is created here and not in the constructor, and MainWindowRunHost reads it, so this
// call has to come before a run. With nothing saved the item starts unchecked.
void SearchOptions::addReviewItem(QMenu *mode)
{
    const QSettings saved(settingsPath(), QSettings::IniFormat);
    mnuReview = checkItem(mode, "mnuReview", tr("Re&view Before Writing"), saved.value(kReview).toBool());
    connect(mnuReview, &QAction::toggled, this, [](bool checked) {
        QSettings(AppFolder::settingsFileToWrite(), QSettings::IniFormat).setValue(kReview, checked);
    });
}

void SearchOptions::setBoxes(QPlainTextEdit *findBox, QPlainTextEdit *replaceBox)
{
    m_findBox = findBox;
    m_replaceBox = replaceBox;
    for (QPlainTextEdit *box : {findBox, replaceBox})
        connect(box, &QPlainTextEdit::textChanged, this, [this, box] {
            // Any text other than the label, in either box, takes the set off. With no set in use
            // the change is ignored, which lets useSet and clearSet write to the boxes while m_set
            // is empty.
            if (m_set && boxText(box) != m_set->label())
                clearSet();
        });
}

// The argument must not refer to the set held in m_set, which is emptied before the argument is
// read.
void SearchOptions::useSet(const ReplaceSet &set)
{
    // Texts are stored only when no set is in use. With "a" and "b" in the boxes, using one set
    // and then another still leaves "a" and "b" stored; storing again would keep the first set's
    // label instead.
    if (!m_set) {
        m_boxTexts[0] = boxText(m_findBox);
        m_boxTexts[1] = boxText(m_replaceBox);
    }
    m_set.reset(); // the boxes' new texts do not take it off
    for (QPlainTextEdit *box : {m_findBox, m_replaceBox}) {
        setBoxText(box, set.label());
        box->setReadOnly(true);
    }
    m_set = set;
    mnuClearSet->setEnabled(true);
}

// The boxes get back what they held before the set.
void SearchOptions::clearSet()
{
    if (!m_set)
        return;
    // Compared before the reset, because the label comes from m_set. If one box already holds
    // another text, neither is restored, so the new text that took the set off survives.
    const bool labelShown = boxText(m_findBox) == m_set->label() && boxText(m_replaceBox) == m_set->label();
    // Emptied before the boxes are written, or the textChanged handler would call clearSet again
    // from within.
    m_set.reset();
    mnuClearSet->setEnabled(false);
    for (int i = 0; i < 2; ++i) {
        QPlainTextEdit *box = i == 0 ? m_findBox : m_replaceBox;
        box->setReadOnly(false);
        if (labelShown)
            setBoxText(box, m_boxTexts[i]);
    }
}

void SearchOptions::showReplaceSetWindow()
{
    // The window starts from the set in use, if there is one. Cancel leaves that set and the boxes
    // as they are.
    frmReplaceSet dialog(m_set, m_window);
    if (Questions::exec(&dialog) == QDialog::Accepted)
        useSet(dialog.set());
}
