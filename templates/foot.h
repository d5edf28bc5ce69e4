#pragma once

#include "templates/TemplateFormat.h"

#include <QMainWindow>

class QAction;
class QGroupBox;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class ProportionalResizer;

// The templates window: a Find text and a Replace text edited side by side, opened
// from and saved to template files, and handed to the main window by "Use". Modeless;
// closing it discards its texts (the next opening reads the default template again).
class foot : public QMainWindow
{
    Q_OBJECT
public:
    // Loading fills the boxes from the default template.
    explicit foot(QWidget *parent = nullptr);

    // "&Open": replaces both boxes with a template file's parts.
    void openTemplate();
    // "&Save as...": saves both boxes as a template file; the boxes stay as they are.
    void saveTemplate();
    // "Use": hands both texts over and closes.
    void useTexts();

    QGroupBox *SSFrame1 = nullptr;
    QPlainTextEdit *Text1 = nullptr;
    QGroupBox *SSFrame2 = nullptr;
    QPlainTextEdit *Text2 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    ProportionalResizer *Resize1 = nullptr;

    QMenu *mnufile = nullptr;
    QAction *mnuOpen = nullptr;
    QAction *mnuSave = nullptr;
    QAction *mnuOk = nullptr;
    QAction *mnuClose = nullptr;
    QMenu *mnuEdit = nullptr;
    QAction *mnuUndo = nullptr;
    QAction *mnuCut = nullptr;
    QAction *mnuCopy = nullptr;
    QAction *mnuPaste = nullptr;
    QAction *MnuHelp = nullptr;

Q_SIGNALS:
    // The two texts, character for character, as "Use" hands them to the main window.
    void used(const QString &findText, const QString &replaceText);

private:
    void buildControls(QWidget *client);
    void buildMenus();
    void loadDefaultTemplate();
    void showTexts(const TemplateFormat::Texts &texts);
    // The box that has the keyboard focus, if it is one of the two.
    QPlainTextEdit *focusedBox() const;
};
