#pragma once

#include <QDialog>
#include <array>

struct AppState;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// "TextSearch": asks for the text a filtered scan looks for. "&Ok" and "&Cancel" only
// hide it, so the text and the tick are there again at the next use. The close box
// and Escape mean "&Cancel".
class fileadd : public QDialog
{
    Q_OBJECT
public:
    // The answer goes into `state` (compareMode, textFilterOn, textFilterCancelled).
    fileadd(QWidget *parent, AppState &state);

    void setFolderNote(const QString &folder);
    QString filterText() const;

    QGroupBox *Frame1 = nullptr;
    QPlainTextEdit *Text1 = nullptr;
    QCheckBox *Check1 = nullptr;
    QLabel *Label1 = nullptr;
    std::array<QPushButton *, 3> Command1{};

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buttonClicked(int index);

    AppState &m_state;
};
