#pragma once

#include <string>
#include <utility>
#include <variant>

namespace platform {

// A failure: a small code (errno where one applies), a message for the developer and
// the path it concerns. User-facing German texts are chosen by the caller.
struct Error {
    int code = 0;
    std::string message;
    std::string path;
};

// Value or Error; C++20 has no std::expected. Must be looked at.
template <typename T> class [[nodiscard]] Result {
public:
    Result(T value) : m_v(std::move(value)) {}
    Result(Error error) : m_v(std::move(error)) {}

    bool ok() const { return m_v.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() & { return std::get<0>(m_v); }
    const T& value() const& { return std::get<0>(m_v); }
    T&& value() && { return std::get<0>(std::move(m_v)); }
    T valueOr(T fallback) const { return ok() ? std::get<0>(m_v) : std::move(fallback); }
    const Error& error() const { return std::get<1>(m_v); }

private:
    std::variant<T, Error> m_v;
};

template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : m_error(std::move(error)), m_failed(true) {}

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const Error& error() const { return m_error; }

private:
    Error m_error;
    bool m_failed = false;
};

inline Error makeError(int code, std::string message, std::string path = {})
{
    return Error{code, std::move(message), std::move(path)};
}

} // namespace platform
