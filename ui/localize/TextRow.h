#pragma once
// TextRow: one row of the per-language table, the texts of every language column. Texts read
// verbatim from a language file stay slices of that file's bytes (which the rows share), so
// loading a large table costs about one small allocation per row; other texts live in the
// row. The row is kept small (64 bytes) so that a table node stays in the allocator's fast
// size classes.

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
    TextRow(const TextRow& other);
    TextRow& operator=(const TextRow& other);
    TextRow(TextRow&&) noexcept = default;
    TextRow& operator=(TextRow&&) noexcept = default;
    ~TextRow() = default;

    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    std::string_view operator[](std::size_t i) const {
        if (i >= m_count) {
            return {};
        }
        const Cell& cell = At(i);
        const char* base = cell.own ? m_own->data() : m_source->data();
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
        std::uint32_t size : 31 = 0;
        std::uint32_t own : 1 = 1; // in m_own, else in m_source
    };
    static constexpr std::size_t kInline = 3;

    Cell& At(std::size_t i) { return i < kInline ? m_inline[i] : m_more[i - kInline]; }
    const Cell& At(std::size_t i) const { return i < kInline ? m_inline[i] : m_more[i - kInline]; }
    // Sets the number of texts; new ones are empty.
    void SetCount(std::size_t n);
    // Makes text `i` an owned copy of `text`.
    void Own(std::size_t i, std::string_view text);

    std::shared_ptr<const std::string> m_source;
    std::unique_ptr<std::string> m_own; // only when some text is not a slice
    std::array<Cell, kInline> m_inline{};
    std::unique_ptr<Cell[]> m_more; // columns beyond the inline ones
    std::uint32_t m_count = 0;
};

} // namespace vor
