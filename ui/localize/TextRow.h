#pragma once
// TextRow: one row of the per-language table, the texts of every language column. Texts read
// verbatim from a language file stay slices of that file's bytes (which the rows share), so
// loading a large table costs about one small allocation per row; other texts live in the
// row. The row is kept small (64 bytes) so that a table node stays in the allocator's fast
// size classes.
//
// A row is as wide as the table's languages but stores only the texts it was given: the
// columns it was never given read as empty, and columns added for new languages read as a copy
// of the first text, without a cell each. A table whose header names many languages, or a merge
// that adds many, then costs what its files hold, not rows x languages.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vor {

class TextRow {
public:
    // One text to write: its column and the text.
    using Write = std::pair<std::size_t, std::string_view>;

    TextRow() = default;
    // Owned copies of the texts, as wide as `width` (the missing ones empty) when it is given.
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
        return Text(i < m_stored ? At(i) : Beyond(i));
    }
    std::string_view front() const { return (*this)[0]; }
    // Replaces one text (the row grows to hold it).
    void Set(std::size_t i, std::string_view text);
    // Several texts at once, in ascending column order (of equal columns the last one wins); the
    // row grows to hold them. The texts must not lie in this row.
    void Set(std::span<const Write> writes);
    // Cuts the row or widens it with empty texts.
    void resize(std::size_t width);
    // Widens the row to `width`, each new column a copy of the first text.
    void Widen(std::size_t width);
    std::vector<std::string> texts() const;
    friend bool operator==(const TextRow& a, const TextRow& b) { return a.texts() == b.texts(); }

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

private:
    struct Cell {
        std::uint32_t offset = 0;
        std::uint32_t size : 31 = 0;
        std::uint32_t own : 1 = 1; // in m_own, else in m_source
    };
    // Columns from `from` up to the next run's start (or the row's width) read as `cell`.
    struct Run {
        std::uint32_t from = 0;
        Cell cell;
    };
    // What lies beyond the inline cells.
    struct More {
        std::vector<Cell> cells; // stored columns past the inline ones
        std::vector<Run> runs;   // columns past the stored ones, in order; before the first: empty
    };
    static constexpr std::size_t kInline = 3;

    Cell& At(std::size_t i) { return i < kInline ? m_inline[i] : m_more->cells[i - kInline]; }
    const Cell& At(std::size_t i) const { return i < kInline ? m_inline[i] : m_more->cells[i - kInline]; }
    std::string_view Text(const Cell& cell) const {
        if (cell.size == 0) {
            return {};
        }
        const char* base = cell.own ? m_own->data() : m_source->data();
        return {base + cell.offset, cell.size};
    }
    // The cell of a column past the stored ones.
    const Cell& Beyond(std::size_t i) const;
    More& more();
    bool HasRuns() const { return m_more != nullptr && !m_more->runs.empty(); }
    // A cell for `text`: a slice of the shared file when it lies inside it, else an owned copy.
    Cell Keep(std::string_view text);
    // Appends a stored column (only while no run follows the stored ones).
    void Append(Cell cell);
    // Widens the row to `width`, the new columns reading as `fill`.
    void Extend(std::size_t width, Cell fill);

    std::shared_ptr<const std::string> m_source;
    std::unique_ptr<std::string> m_own; // only when some text is not a slice
    std::array<Cell, kInline> m_inline{};
    std::unique_ptr<More> m_more; // only for wide rows
    std::uint32_t m_count = 0;    // the row's width
    std::uint32_t m_stored = 0;   // columns with a cell of their own, from the first
};

} // namespace vor
