#pragma once

#include <cstdint>
#include <vector>

//! Pseudo-random numbers from a fixed seed (SplitMix64): the same sequence on every machine,
//! compiler and standard library, so sample databases are identical everywhere.
class Prng
{
public:
    explicit Prng(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t next();
    //! Integer in [low, high], both ends included.
    int between(int low, int high);
    //! True with the given chance in percent.
    bool chance(int percent);
    //! Amount in [low, high] rounded to the given decimals.
    double amount(double low, double high, int decimals);

    template<typename T>
    const T &pick(const std::vector<T> &values)
    {
        return values.at(static_cast<std::size_t>(between(0, int(values.size()) - 1)));
    }

private:
    std::uint64_t m_state;
};
