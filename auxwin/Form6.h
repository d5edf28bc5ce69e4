#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class HttpFetch;

// "Check for Upgrades": shows the running version, fetches the version file from the
// update server on "Yes" and shows the on-line version and its message beside it; the
// second "Yes" opens the update package in the web browser. Modeless.
class Form6 : public QDialog
{
    Q_OBJECT
public:
    explicit Form6(QWidget *parent = nullptr);

    // "Yes" under "Do you want to check for upgrades?"
    void runCheck();
    // "Yes" under "Do you want to Download the latest version?"
    void openUpdatePackage();

    QLabel *Label1 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label2 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QLabel *Label4 = nullptr;
    QPushButton *Command3 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label8 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QLabel *Label5 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The transfer's error state shows the table's message for the failure's code.
    void transferStateChanged(int state, int errorCode);
    // Steps after the fetch: the local copy, its items and message; false ends quietly.
    bool showVersionFile(const QByteArray &document);

    HttpFetch *m_runningFetch = nullptr;
};
