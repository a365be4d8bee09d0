#pragma once
// TextRow: one row of the per-language table, the texts of every language column in one
// buffer (one allocation per row, which keeps loading a large table cheap).

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vor {

class TextRow {
public:
    TextRow() = default;
    // The texts, padded with empty ones (or cut) to `width` when it is given.
    explicit TextRow(std::span<const std::string> texts, std::size_t width = npos);
    TextRow(std::initializer_list<std::string_view> texts);

    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    std::string_view operator[](std::size_t i) const;
    std::string_view front() const { return (*this)[0]; }
    // Replaces one text (the row grows to hold it).
    void Set(std::size_t i, std::string_view text);
    void resize(std::size_t width);
    std::vector<std::string> texts() const;
    friend bool operator==(const TextRow& a, const TextRow& b) { return a.texts() == b.texts(); }

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

private:
    void Build(std::span<const std::string_view> texts);
    // Layout: the end offset of each text (uint32), then the texts back to back.
    std::string m_data;
    std::size_t m_count = 0;
};

} // namespace vor
