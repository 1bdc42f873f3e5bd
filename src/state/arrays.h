#pragma once
// Fixed-size arrays with inclusive bounds 0..Hi, as the station's program-wide
// arrays are declared. Every subscript is checked: one outside the bounds is
// a run-time error (subscript out of range), never a stray write.
#include <array>
#include <cstddef>
#include <string>

#include "platform/errors.h"

namespace le {

namespace detail {
[[noreturn]] inline void subscriptOutOfRange(long long i, int hi) {
    throw RuntimeError(ErrSubscript, "Subscript out of range: " + std::to_string(i) +
                                         " is not in 0.." + std::to_string(hi));
}
inline std::size_t checkedIndex(long long i, int hi) {
    if (i < 0 || i > hi)
        subscriptOutOfRange(i, hi);
    return static_cast<std::size_t>(i);
}
}  // namespace detail

// One dimension, cells 0..Hi, every cell value-initialised (0 or empty).
template <class T, int Hi>
class Arr {
    static_assert(Hi >= 0);

public:
    static constexpr int hi() { return Hi; }
    static constexpr int size() { return Hi + 1; }

    T& operator[](long long i) { return cells_[detail::checkedIndex(i, Hi)]; }
    const T& operator[](long long i) const { return cells_[detail::checkedIndex(i, Hi)]; }

    void fill(const T& v) { cells_.fill(v); }

    auto begin() { return cells_.begin(); }
    auto end() { return cells_.end(); }
    auto begin() const { return cells_.begin(); }
    auto end() const { return cells_.end(); }

private:
    std::array<T, Hi + 1> cells_{};
};

// Two dimensions, (i, j) with i in 0..Hi1 and j in 0..Hi2; the order of the
// two subscripts is the one the array is declared with.
template <class T, int Hi1, int Hi2>
class Arr2 {
    static_assert(Hi1 >= 0 && Hi2 >= 0);

public:
    T& operator()(long long i, long long j) { return cells_[at(i, j)]; }
    const T& operator()(long long i, long long j) const { return cells_[at(i, j)]; }

    void fill(const T& v) { cells_.fill(v); }

    auto begin() { return cells_.begin(); }
    auto end() { return cells_.end(); }
    auto begin() const { return cells_.begin(); }
    auto end() const { return cells_.end(); }

private:
    static std::size_t at(long long i, long long j) {
        return detail::checkedIndex(i, Hi1) * (Hi2 + 1) + detail::checkedIndex(j, Hi2);
    }
    std::array<T, (Hi1 + 1) * (Hi2 + 1)> cells_{};
};

}  // namespace le
