#pragma once

#include <QDialog>
#include <array>
#include <qnamespace.h>

struct ScanState;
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
    // The answer goes into `state` (textFilterOn, textFilterCancelled) and into the
    // runs' `compareMode`, which the text search shares.
    fileadd(QWidget *parent, ScanState &state, Qt::CaseSensitivity &compareMode);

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

    ScanState &m_state;
    Qt::CaseSensitivity &m_compareMode;
};
