/*
 * Advances a 64-bit counter and scrambles it into each number; the other draws are built on that
 * one step, so equal seeds and equal call orders give equal values.
 */
#include "db/sample/prng.h"

#include <cmath>

std::uint64_t Prng::next()
{
    m_state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int Prng::between(int low, int high)
{
    if (high <= low)
        return low;
    // Worked out in 64 bits so that a full int range cannot overflow.
    const auto span = static_cast<std::uint64_t>(std::int64_t(high) - low + 1);
    return int(std::int64_t(low) + std::int64_t(next() % span));
}

bool Prng::chance(int percent)
{
    return between(0, 99) < percent;
}

double Prng::amount(double low, double high, int decimals)
{
    // 53 random bits give a double in [0, 1) without any library distribution.
    const double unit = double(next() >> 11) * (1.0 / 9007199254740992.0);
    // With 2 decimals the scale is 100, so 3.14159 becomes 3.14.
    const double scale = std::pow(10.0, decimals);
    return std::round((low + (high - low) * unit) * scale) / scale;
}
