#pragma once

#include <QDialog>
#include <array>

class QFrame;
class QLabel;
class QTimer;

// The start-up window: logo and version, shown modally before the main window. It
// closes itself on its sixth tick (4.5 seconds), on a key that gives a character, or
// on a click on its frame. It counts its ticks on from its opener's count.
class frmSplash : public QDialog
{
    Q_OBJECT
public:
    explicit frmSplash(qint16 &splashTicks, QWidget *parent = nullptr);

    QTimer *Timer1 = nullptr;
    QFrame *Frame1 = nullptr;
    QLabel *Image2 = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblProductName = nullptr;
    // Along the bottom: the ownership notice, the maker with the year, the warning.
    std::array<QLabel *, 3> notices{};

protected:
    // The window sees every key press before its controls do.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void tick();

    qint16 &m_ticks;
};
