#pragma once

#include <utility>
#include <variant>

namespace kestrane {

// The failure half of an Expected, so that `return Unexpected{error};` reads naturally.
template <class E>
struct Unexpected {
    E error;
};
template <class E>
Unexpected(E) -> Unexpected<E>;

// A value or a typed failure; failures never cross a module boundary as exceptions.
template <class T, class E>
class Expected {
public:
    Expected(T value) : storage_(std::in_place_index<0>, std::move(value)) {}
    template <class G>
    Expected(Unexpected<G> failure) : storage_(std::in_place_index<1>, E(std::move(failure.error))) {}

    bool hasValue() const { return storage_.index() == 0; }
    explicit operator bool() const { return hasValue(); }

    T& value() & { return std::get<0>(storage_); }
    const T& value() const& { return std::get<0>(storage_); }
    T&& value() && { return std::get<0>(std::move(storage_)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    E& error() & { return std::get<1>(storage_); }
    const E& error() const& { return std::get<1>(storage_); }

    friend bool operator==(const Expected&, const Expected&) = default;

private:
    std::variant<T, E> storage_;
};

}  // namespace kestrane
