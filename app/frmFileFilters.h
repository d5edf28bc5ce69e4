#pragma once

#include "gather/FileFilters.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QSpinBox;
class QPushButton;

// "File Filters": the sizes and dates of the files that Add ALL and Add all incl text
// take, each bound off until ticked. Modal; OK leaves the choice in the window for its
// caller to take.
class frmFileFilters : public QDialog
{
    Q_OBJECT
public:
    explicit frmFileFilters(const FileFilters &filters, QWidget *parent = nullptr);

    FileFilters filters() const;

    // Larger than, smaller than, modified after, modified before.
    std::array<QCheckBox *, 4> Check1{};
    std::array<QSpinBox *, 2> Text1{};   // the two sizes
    std::array<QComboBox *, 2> Combo1{}; // their units: bytes, KB, MB
    std::array<QDateEdit *, 2> Date1{};  // the two dates
    std::array<QPushButton *, 2> Command1{}; // OK, Cancel

private:
    void showSize(int row, qint64 bytes);
    qint64 sizeOf(int row) const;
};
