#pragma once
// TextRow: one row of the per-language table, the texts of every language column. Texts read
// verbatim from a language file stay slices of that file's bytes (which the rows share), so
// loading a large table costs about one allocation per row; other texts live in the row.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vor {

class TextRow {
public:
    TextRow() = default;
    // Owned copies of the texts, padded with empty ones (or cut) to `width` when it is given.
    explicit TextRow(std::span<const std::string> texts, std::size_t width = npos);
    TextRow(std::initializer_list<std::string_view> texts);
    // Texts that lie inside `source` are kept as slices of it; others are copied.
    TextRow(std::shared_ptr<const std::string> source, std::span<const std::string_view> texts,
            std::size_t width = npos);

    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    std::string_view operator[](std::size_t i) const {
        if (i >= m_count) {
            return {};
        }
        const Cell& cell = At(i);
        const char* base = cell.own ? m_own.data() : m_source->data();
        return {base + cell.offset, cell.size};
    }
    std::string_view front() const { return (*this)[0]; }
    // Replaces one text (the row grows to hold it).
    void Set(std::size_t i, std::string_view text);
    void resize(std::size_t width);
    std::vector<std::string> texts() const;
    friend bool operator==(const TextRow& a, const TextRow& b) { return a.texts() == b.texts(); }

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

private:
    struct Cell {
        std::uint32_t offset = 0;
        std::uint32_t size = 0;
        bool own = true; // in m_own, else in m_source
    };
    static constexpr std::size_t kInline = 4;

    Cell& At(std::size_t i) { return i < kInline ? m_inline[i] : m_more[i - kInline]; }
    const Cell& At(std::size_t i) const { return i < kInline ? m_inline[i] : m_more[i - kInline]; }
    void SetCount(std::size_t n);
    void Append(std::string_view text);

    std::shared_ptr<const std::string> m_source;
    std::string m_own;
    std::array<Cell, kInline> m_inline{};
    std::vector<Cell> m_more;
    std::size_t m_count = 0;
};

} // namespace vor
