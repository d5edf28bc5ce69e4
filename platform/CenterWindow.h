#pragma once

#include <optional>
#include <QPoint>

class QWidget;

// The centring arithmetic, in twips: where a window of the given size goes on a
// screen of the given size, or nothing when it stays where it is.
std::optional<QPoint> centeredPosition(double screenWidth, double screenHeight,
                                       double windowWidth, double windowHeight);

// Centres a top-level window on its screen. Never moves a minimised or maximised
// window; never fails.
void CenterWindow(QWidget *window);

// Places a window centred over its owner (nothing without one).
void centreOver(QWidget *window, const QWidget *owner);
