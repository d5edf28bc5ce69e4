#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class ProportionalResizer;

// A large window for editing one of the main window's boxes. "&Ok" carries the text
// back into the box, "&Cancel" and the frame's close control do not. Modal; created
// on opening and destroyed on closing. Enter starts a new line, and neither Enter nor
// Esc presses a button.
class EnlargedBox : public QDialog
{
    Q_OBJECT
public:
    QPlainTextEdit *Text1 = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;
    ProportionalResizer *Resize1 = nullptr;

protected:
    EnlargedBox(QPlainTextEdit *mainBox, const char *name, const QString &caption,
                int widthTwips, int heightTwips);
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPlainTextEdit *m_mainBox;
};

class frmFindBox : public EnlargedBox
{
    Q_OBJECT
public:
    explicit frmFindBox(QPlainTextEdit *findBox);
};

class frmReplaceBox : public EnlargedBox
{
    Q_OBJECT
public:
    explicit frmReplaceBox(QPlainTextEdit *replaceBox);
};

// Enlarge Find box / Enlarge Replace box: fills the window from the main window's box
// (Text2, Text3) and shows it modally.
void enlargeFindBox(QPlainTextEdit *findBox);
void enlargeReplaceBox(QPlainTextEdit *replaceBox);
