#pragma once
// Equality comparer for hash maps keyed by value types. Serves as both the hash and the
// key-equality of std::unordered_map. A key type supplies Equals/GetHashCode, or else
// operator== and std::hash.

#include <concepts>
#include <cstddef>
#include <functional>

namespace vor::Utils {

template <class T>
concept SelfEquatable = requires(const T& a, const T& b) {
    { a.Equals(b) } -> std::convertible_to<bool>;
    { a.GetHashCode() } -> std::convertible_to<std::size_t>;
};

template <class T> class StructComparser {
public:
    static const StructComparser Default;

    bool Equals(const T& x, const T& y) const {
        if constexpr (SelfEquatable<T>) {
            return x.Equals(y);
        } else {
            return x == y;
        }
    }
    std::size_t GetHashCode(const T& obj) const {
        if constexpr (SelfEquatable<T>) {
            return static_cast<std::size_t>(obj.GetHashCode());
        } else {
            return std::hash<T>{}(obj);
        }
    }

    bool operator()(const T& x, const T& y) const { return Equals(x, y); }
    std::size_t operator()(const T& obj) const { return GetHashCode(obj); }
};

template <class T> inline const StructComparser<T> StructComparser<T>::Default{};

} // namespace vor::Utils
