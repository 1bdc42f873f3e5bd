#pragma once
// Checked unsigned 8-bit value: assigning a value outside 0..255 is a
// run-time error (overflow), never a wrap.
#include <cstdint>
#include <string>

#include "platform/errors.h"

namespace le {

class Byte {
public:
    constexpr Byte() = default;
    Byte(long long v) { set(v); }  // NOLINT: implicit like the platform's Byte
    Byte(int v) { set(v); }        // NOLINT
    Byte(long v) { set(v); }       // NOLINT
    Byte(unsigned v) { set(v); }   // NOLINT
    Byte(double v);                // rounds half to even, then checks

    Byte& operator=(long long v) { set(v); return *this; }
    Byte& operator=(int v) { set(v); return *this; }
    Byte& operator=(long v) { set(v); return *this; }
    Byte& operator=(unsigned v) { set(v); return *this; }
    Byte& operator=(double v) { *this = Byte(v); return *this; }

    constexpr operator int() const { return v_; }  // NOLINT
    constexpr std::uint8_t value() const { return v_; }

private:
    void set(long long v) {
        if (v < 0 || v > 255)
            throw RuntimeError(ErrOverflow, "Overflow: " + std::to_string(v) + " is not a byte");
        v_ = static_cast<std::uint8_t>(v);
    }
    std::uint8_t v_ = 0;
};

}  // namespace le
