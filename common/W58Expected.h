#pragma once

#include <utility>
#include <variant>

namespace w58::common {

// What a check hands on: the parsed value, or the refusal that stops the step. The next step
// takes the value and never reads the typed text again.
template <class T, class Refusal> class Expected
{
public:
    Expected(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    static Expected Refused(Refusal refusal) { return Expected(std::in_place_index<1>, std::move(refusal)); }

    bool HasValue() const { return m_state.index() == 0; }
    explicit operator bool() const { return HasValue(); }

    // Only when HasValue().
    const T& Value() const { return std::get<0>(m_state); }
    const T& operator*() const { return Value(); }
    const T* operator->() const { return &Value(); }
    // Only when !HasValue().
    const Refusal& Error() const { return std::get<1>(m_state); }

private:
    template <std::size_t I, class V>
    Expected(std::in_place_index_t<I> index, V&& v) : m_state(index, std::forward<V>(v))
    {
    }

    std::variant<T, Refusal> m_state;
};

} // namespace w58::common
