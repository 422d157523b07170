#pragma once
// Cutting one fuzz input into the several pieces a target needs, and the check of a property.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace fuzz {

// Ends the run as a finding when a property does not hold.
inline void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Reads the input front to back: pieces end at a separator byte, numbers are single bytes.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size)
        : m_rest(reinterpret_cast<const char*>(data), size) {}

    // The bytes up to the next NUL (not included), or the rest.
    std::string_view piece() {
        const std::size_t end = m_rest.find('\0');
        const std::string_view taken = m_rest.substr(0, end);
        m_rest.remove_prefix(end == std::string_view::npos ? m_rest.size() : end + 1);
        return taken;
    }
    // One byte as a number; 0 once the input is used up.
    unsigned number() {
        if (m_rest.empty()) {
            return 0;
        }
        const auto value = static_cast<unsigned char>(m_rest.front());
        m_rest.remove_prefix(1);
        return value;
    }
    std::string_view rest() const { return m_rest; }
    bool empty() const { return m_rest.empty(); }

private:
    std::string_view m_rest;
};

}  // namespace fuzz
