#include "platform/byte.h"

#include "platform/numbers.h"

namespace le {

Byte::Byte(double v) {
    double r = roundHalfEven(v);
    // The negated test also refuses NaN.
    if (!(r >= 0.0 && r <= 255.0))
        throw RuntimeError(ErrOverflow, "Overflow: " + cstr(v) + " is not a byte");
    v_ = static_cast<std::uint8_t>(r);
}

}  // namespace le
