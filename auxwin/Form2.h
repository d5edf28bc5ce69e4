#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class QTimer;
class UnsetNumber;

// "About....": logo, version and build, credits and the homepage line. Modeless. The
// first one of a program run is timed: no caption, no OK button, and it closes itself
// four seconds after it opened. Later ones wait for "&OK". Which it is, its opener's
// tick count says: 1 before the first one, which counts it on.
class Form2 : public QDialog
{
    Q_OBJECT
public:
    explicit Form2(UnsetNumber &aboutTicks, QWidget *parent = nullptr);

    bool isTimed() const { return m_timed; }

    QLabel *Image1 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label3 = nullptr;
    std::array<QLabel *, 4> Label1{};
    QLabel *Label2 = nullptr;
    QPushButton *Command1 = nullptr;
    QTimer *Timer1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildControls();
    void tick();

    UnsetNumber &m_ticks;
    bool m_timed = false;
};
