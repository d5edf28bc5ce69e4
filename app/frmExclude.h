#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Exclude": the folders and files that Add ALL, Add all incl text and the command
// line's folder walk leave out, as one line of patterns, and whether .gitignore files
// count. Modal; OK leaves the choices in the window for its caller to take.
class frmExclude : public QDialog
{
    Q_OBJECT
public:
    frmExclude(const QString &patterns, bool gitIgnore, QWidget *parent = nullptr);

    QString patterns() const;
    bool respectsGitIgnore() const;

    QLabel *Label1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QCheckBox *Check1 = nullptr;
    std::array<QPushButton *, 2> Command1{}; // OK, Cancel
};
