#pragma once

#include "engine/ReplaceSet.h"

#include <QDialog>
#include <array>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

// "Replace Set": the pairs of a replace set in a table, edited in place or, for texts
// of several lines, in the two boxes under it (and their enlarged boxes). Open and Save
// As read and write set files; "Use this set" closes the window with the set taken for
// the run. Modal.
class frmReplaceSet : public QDialog
{
    Q_OBJECT
public:
    frmReplaceSet(const std::optional<ReplaceSet> &set, QWidget *parent = nullptr);

    // The set as the table holds it; the chosen one once "Use this set" closed the window.
    ReplaceSet set() const;

    QTableWidget *Grid1 = nullptr; // Find, Replace with
    QLabel *Label1 = nullptr;      // "Find:"
    QLabel *Label2 = nullptr;      // "Replace with:"
    QPlainTextEdit *Text1 = nullptr; // the chosen pair's Find text
    QPlainTextEdit *Text2 = nullptr; // its Replace text
    QToolButton *Image1 = nullptr;   // enlarge Text1
    QToolButton *Image2 = nullptr;   // enlarge Text2
    // Add, Remove, Move Up, Move Down, Open..., Save As..., Use this set, Close.
    std::array<QPushButton *, 8> Command1{};

private:
    void addPair(const ReplacePair &pair);
    void removePair();
    void movePair(int by);
    void openSet();
    void saveSetAs();
    void useSet();
    void showPair();
    void takeBoxes();
    void fillTable(const ReplaceSet &set);
    void setCell(int row, int column, const QString &text);

    QString m_name; // of the set file last opened or saved
    bool m_showing = false; // the boxes are being filled from the table
};
