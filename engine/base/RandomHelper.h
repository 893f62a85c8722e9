#pragma once
// The engine's one random engine: a Mersenne Twister seeded once per process
// from the system's random device.
#include <random>

namespace cocos2d {

class RandomHelper {
public:
    template <class T>
    static T random_real(T min, T max) {
        std::uniform_real_distribution<T> d(min, max);
        return d(getEngine());
    }
    // From min to max, both included.
    template <class T>
    static T random_int(T min, T max) {
        std::uniform_int_distribution<T> d(min, max);
        return d(getEngine());
    }
    static std::mt19937& getEngine();
};

template <class T>
inline T random(T min, T max) {
    if constexpr (std::is_integral_v<T>) return RandomHelper::random_int<T>(min, max);
    else return RandomHelper::random_real<T>(min, max);
}
inline float rand_0_1() { return RandomHelper::random_real(0.f, 1.f); }
inline float rand_minus1_1() { return RandomHelper::random_real(-1.f, 1.f); }

}  // namespace cocos2d
