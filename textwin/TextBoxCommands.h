#pragma once

#include <QObject>
#include <QString>

class QPlainTextEdit;
class QTextCursor;
class QTextEdit;
class QWidget;

// The plain text a rich-text box shows: line breaks as "\n", every other character
// (a no-break space too) as it stands.
QString boxPlainText(const QTextEdit *box);
QString boxPlainText(const QPlainTextEdit *box);
// Makes a text the whole content of a box, as plain text, keeping the box's undo. A
// plain-text box's text is all of it, also the part LongText has still to put in.
void setBoxPlainText(QTextEdit *box, const QString &text);
void setBoxPlainText(QPlainTextEdit *box, const QString &text);
// The selected characters, line breaks as "\n".
QString selectedPlainText(const QTextCursor &cursor);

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
