#pragma once

#include <QString>

// Window geometry in the design is given in twips: 1440 per inch, so 15 per pixel
// at 96 dpi. The conversion uses the screen's logical dpi.
namespace Twips {
constexpr double kPerInch = 1440.0;
constexpr double kDesignDpi = 96.0;

inline int toPixels(double twips, double dpi = kDesignDpi)
{
    const double px = twips * dpi / kPerInch;
    return static_cast<int>(px >= 0 ? px + 0.5 : px - 0.5);
}

inline double fromPixels(double pixels, double dpi = kDesignDpi)
{
    return pixels * kPerInch / dpi;
}

// The logical dpi of the primary screen, or 96 without one.
double screenDpi();
// Twips to pixels at the screen's dpi.
int px(double twips);

// Gives a control of a designed window its design name and its design geometry, in
// twips; returns it, so that a control is made and placed in one line.
template <typename W>
W *place(W *widget, const char *name, int left, int top, int width, int height)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(px(left), px(top), px(width), px(height));
    return widget;
}
} // namespace Twips
