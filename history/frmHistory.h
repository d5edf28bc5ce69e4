#pragma once

#include "history/RunHistory.h"

#include <QDialog>

#include <vector>

class DiffView;
class QLabel;
class QPushButton;
class QTreeWidget;

// The run history: the runs that rewrote files, the files of the chosen run, and what
// the run changed in the chosen file. A run or one file of it can be taken back; a file
// changed since the run is taken back only after a question that shows what would be
// lost.
class frmHistory : public QDialog
{
    Q_OBJECT
public:
    explicit frmHistory(QWidget *parent = nullptr);

    QTreeWidget *runList = nullptr;
    QTreeWidget *fileList = nullptr;
    QLabel *filePath = nullptr;
    QLabel *fileNote = nullptr; // the chosen file's state
    DiffView *diffView = nullptr;
    QPushButton *cmdTakeBackRun = nullptr;
    QPushButton *cmdTakeBackFile = nullptr;
    QPushButton *cmdClose = nullptr;

    // Reads the history again, keeping the chosen run (by its number) when it is there.
    void reload();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    const RunHistory::Run *chosenRun() const;
    const RunHistory::FileRecord *chosenFile() const;
    void showRun();
    void showFile();
    void takeBackRun();
    void takeBackFile();
    // Asks before a file changed since the run loses what it holds now.
    bool confirmLosingChanges(const RunHistory::Run &run, const RunHistory::FileRecord &file);
    void tellSummary(const RunHistory::Run &run, const RunHistory::TakeBack &done);
    QString takeBackState(const RunHistory::Run &run) const;

    void showPath();

    std::vector<RunHistory::Run> m_runs;
    QString m_path;
};
