#pragma once

#include <QObject>
#include <QString>

class QPlainTextEdit;
class QWidget;

// The file and clipboard commands the document text window and the log viewer share,
// working on one text box. The windows keep no file name: every Save asks for one,
// and the dialog starts from the name chosen last while the window lives.
class TextBoxCommands : public QObject
{
    Q_OBJECT
public:
    TextBoxCommands(QWidget *window, QPlainTextEdit *box);

    static const QString kFileFilter; // four entries; the dialog opens on the third
    static constexpr int kInitialFilter = 2;

    void newText();
    // Cancel and every failure to read leave the box as it was, without a word.
    void open();
    void save();
    // Each is false, and the box untouched, when the clipboard cannot be used.
    bool copy();
    bool cut();
    bool paste();

    const QString &lastChosenName() const { return m_lastName; }

private:
    QWidget *m_window;
    QPlainTextEdit *m_box;
    QString m_lastName;
};
