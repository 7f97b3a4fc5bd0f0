/*
 * Halves the rounded gap: screen 1000, window 1301 give -301, then -150.
 */
#include "core/centring.h"

#include "core/rounding.h"

namespace tarvik {

int CentredOrigin(int screen, int window) {
    const float gap = static_cast<float>(screen) - static_cast<float>(window);
    return RoundHalfEven32(gap).value_or(0) / 2;
}

}  // namespace tarvik
