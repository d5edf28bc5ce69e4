#pragma once

#include <QWidget>
#include <array>

struct ScanState;
class QLabel;
class QPushButton;

// "Scan": the small progress window of the folder scans. Not modal; its close box
// only hides it, the walk goes on. "&Stop" ends the walk at its next check. Each
// showing centres it on the screen.
class Form4 : public QWidget
{
    Q_OBJECT
public:
    // Stop sets the scan flags in `state`.
    Form4(QWidget *owner, ScanState &state);

    // One tick of the blink timer: the first picture shows or hides over the second.
    void blink();

    QLabel *Label1 = nullptr;
    QPushButton *Command1 = nullptr;
    std::array<QLabel *, 2> Image1{};

protected:
    void showEvent(QShowEvent *event) override;

private:
    void stop();

    ScanState &m_state;
};
