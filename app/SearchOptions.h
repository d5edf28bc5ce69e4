#pragma once

#include "engine/ReplaceSet.h"
#include "engine/RunHost.h"
#include "gather/WalkFilter.h"

#include <QObject>
#include <QString>

#include <vector>

class QAction;
class QMenu;
class QPlainTextEdit;
class QWidget;

// The search options of the Options menu, after the design's two items: a check item
// for each row of engine/SearchOptionTable (regular expressions, whole words, skipping
// binary files, preserving case), and what scans leave out. All are off until the user
// turns them on; unlike the design's own options they are kept in the settings file
// between starts of the program.
class SearchOptions : public QObject
{
    Q_OBJECT
public:
    // Adds a separator and the items to the menu, checked as last saved.
    SearchOptions(QMenu *options, QWidget *window);

    // The check item of a search option (engine/SearchOptionTable), such as
    // item(&RunSearchOptions::regex) for "&Regular Expressions".
    QAction *item(bool RunSearchOptions::*field) const;
    QAction *mnuExclude = nullptr;
    QAction *mnuFileFilters = nullptr;
    // Mode menu: "Re&view Before Writing", after the two run modes.
    QAction *mnuReview = nullptr;
    void addReviewItem(QMenu *mode);
    QAction *mnuReplaceSet = nullptr;
    QAction *mnuClearSet = nullptr;

    RunSearchOptions runOptions() const;
    WalkOptions walkOptions() const;

    // In force once the Exclude window was confirmed; an empty line leaves out nothing.
    QString excludePatterns() const { return m_excludePatterns; }
    bool gitIgnore() const { return m_gitIgnore; }
    void setExclusions(const QString &patterns, bool gitIgnore);

    // "E&xclude...": the window, modal; OK takes its choices.
    void showExcludeWindow();

    // The scans' size and date bounds; none until the File Filters window sets one.
    const FileFilters &fileFilters() const { return m_fileFilters; }
    void setFileFilters(const FileFilters &filters);
    void showFileFiltersWindow();

    // The replace set on the run in place of the boxes, or null. While one is on, the
    // Find and Replace boxes show its label and are read-only; a box given another text
    // (a template, Clear Editbox) takes the set off again.
    void setBoxes(QPlainTextEdit *findBox, QPlainTextEdit *replaceBox);
    const ReplaceSet *replaceSet() const { return m_set ? &*m_set : nullptr; }
    void useSet(const ReplaceSet &set);
    void clearSet();
    void showReplaceSetWindow();

private:
    void addSearchItems(QMenu *options, const RunSearchOptions &saved);

    struct SearchItem
    {
        bool RunSearchOptions::*field;
        QAction *action;
    };
    std::vector<SearchItem> m_searchItems;

    QWidget *m_window = nullptr;
    QString m_excludePatterns;
    bool m_gitIgnore = false;
    FileFilters m_fileFilters;
    std::optional<ReplaceSet> m_set;
    QPlainTextEdit *m_findBox = nullptr;
    QPlainTextEdit *m_replaceBox = nullptr;
    QString m_boxTexts[2]; // what the boxes held before the set
};
