#include "platform/DialogUnits.h"

#include <cstdint>
#include <cstdlib>

namespace tl {

int MulDivRound(int a, int b, int c)
{
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t magnitude = (std::llabs(product) + std::llabs(c) / 2) / std::llabs(c);
    const bool negative = (product < 0) != (c < 0);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

int DluToPixelsX(int dluX)
{
    return MulDivRound(dluX, kDluBaseX, 4);
}

int DluToPixelsY(int dluY)
{
    return MulDivRound(dluY, kDluBaseY, 8);
}

PixelRect DluToPixels(const DluRect& rect)
{
    return {DluToPixelsX(rect.x), DluToPixelsY(rect.y), DluToPixelsX(rect.cx), DluToPixelsY(rect.cy)};
}

int PointsToPixels(int points)
{
    return MulDivRound(points, 96, 72);
}

}  // namespace tl
