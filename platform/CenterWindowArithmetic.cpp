#include "platform/CenterWindow.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {
// Round to a whole number with halves going to the even neighbour, then halve with
// the remainder dropped.
std::optional<qint64> halfOffset(double difference)
{
    if (!std::isfinite(difference) || std::fabs(difference) > 9.0e15)
        return std::nullopt;
    // rint rounds in the default mode, to nearest with halves to even.
    return static_cast<qint64>(std::rint(difference)) / 2;
}
} // namespace

std::optional<QPoint> centeredPosition(double screenWidth, double screenHeight,
                                       double windowWidth, double windowHeight)
{
    const auto top = halfOffset(screenHeight - windowHeight);
    const auto left = halfOffset(screenWidth - windowWidth);
    // The top offset is a 32-bit value, the left one a 16-bit value; one that does
    // not fit stays 0.
    const qint64 topValue = (top && *top >= std::numeric_limits<int32_t>::min()
                             && *top <= std::numeric_limits<int32_t>::max()) ? *top : 0;
    const qint64 leftValue = (left && *left >= std::numeric_limits<int16_t>::min()
                              && *left <= std::numeric_limits<int16_t>::max()) ? *left : 0;
    if (leftValue == 0 || topValue == 0)
        return std::nullopt;
    return QPoint(static_cast<int>(leftValue), static_cast<int>(topValue));
}
