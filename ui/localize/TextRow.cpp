#include "ui/localize/TextRow.h"

#include "platform/hook/Hook.h"

#include <algorithm>
#include <functional>

namespace vor {

namespace {

// Two cells read as the same text for certain: the same place, or both empty.
template <class Cell> bool SameText(const Cell& a, const Cell& b) {
    return (a.size == 0 && b.size == 0) || (a.offset == b.offset && a.size == b.size && a.own == b.own);
}

} // namespace

TextRow::More& TextRow::more() {
    VOR_HOOK(&TextRow::more, this);
    if (m_more == nullptr) {
        m_more = std::make_unique<More>();
    }
    return *m_more;
}

const TextRow::Cell& TextRow::Beyond(std::size_t i) const {
    VOR_HOOK_AS(const TextRow::Cell& (TextRow::*)(std::size_t) const, &TextRow::Beyond, this, i);
    static const Cell empty{0, 0, 0};
    if (!HasRuns()) {
        return empty;
    }
    const std::vector<Run>& runs = m_more->runs;
    const auto after = std::upper_bound(runs.begin(), runs.end(), i,
                                        [](std::size_t column, const Run& run) { return column < run.from; });
    return after == runs.begin() ? empty : std::prev(after)->cell;
}

TextRow::Cell TextRow::Keep(std::string_view text) {
    VOR_HOOK(&TextRow::Keep, this, text);
    if (text.empty()) {
        return Cell{0, 0, 0};
    }
    if (m_source != nullptr) {
        const std::less<const char*> before;
        const char* begin = m_source->data();
        const char* end = begin + m_source->size();
        if (!before(text.data(), begin) && !before(end, text.data() + text.size())) {
            return Cell{static_cast<std::uint32_t>(text.data() - begin), static_cast<std::uint32_t>(text.size()), 0};
        }
    }
    if (m_own == nullptr) {
        m_own = std::make_unique<std::string>();
    }
    const Cell cell{static_cast<std::uint32_t>(m_own->size()), static_cast<std::uint32_t>(text.size()), 1};
    m_own->append(text);
    return cell;
}

void TextRow::Append(Cell cell) {
    VOR_HOOK(&TextRow::Append, this, cell);
    if (m_stored < kInline) {
        m_inline[m_stored] = cell;
    } else {
        more().cells.push_back(cell);
    }
    ++m_stored;
    m_count = std::max(m_count, m_stored);
}

void TextRow::Extend(std::size_t width, Cell fill) {
    VOR_HOOK(&TextRow::Extend, this, width, fill);
    if (width <= m_count) {
        return;
    }
    // Without a run of their own the new columns would read as the last run does.
    const Cell current = HasRuns() ? m_more->runs.back().cell : Cell{0, 0, 0};
    if (!SameText(current, fill)) {
        more().runs.push_back(Run{m_count, fill});
    }
    m_count = static_cast<std::uint32_t>(width);
}

TextRow::TextRow(std::span<const std::string> texts, std::size_t width) {
    const std::size_t n = width == npos ? texts.size() : width;
    for (std::size_t i = 0; i < n && i < texts.size(); ++i) {
        Append(Keep(texts[i]));
    }
    m_count = static_cast<std::uint32_t>(n);
}

TextRow::TextRow(std::initializer_list<std::string_view> texts) {
    for (std::string_view text : texts) {
        Append(Keep(text));
    }
}

TextRow::TextRow(std::shared_ptr<const std::string> source, std::span<const std::string_view> texts, std::size_t width)
    : m_source(std::move(source)) {
    const std::size_t n = width == npos ? texts.size() : width;
    // Empty texts at the end need no cells: the columns past the stored ones read as empty.
    std::size_t stored = std::min(n, texts.size());
    while (stored > 0 && texts[stored - 1].empty()) {
        --stored;
    }
    if (stored > kInline) {
        more().cells.reserve(stored - kInline);
    }
    for (std::size_t i = 0; i < stored; ++i) {
        Append(Keep(texts[i]));
    }
    m_count = static_cast<std::uint32_t>(n);
}

TextRow::TextRow(const TextRow& other)
    : m_source(other.m_source), m_own(other.m_own ? std::make_unique<std::string>(*other.m_own) : nullptr),
      m_inline(other.m_inline), m_more(other.m_more ? std::make_unique<More>(*other.m_more) : nullptr),
      m_count(other.m_count), m_stored(other.m_stored) {}

TextRow& TextRow::operator=(const TextRow& other) {
    if (this != &other) {
        TextRow copy(other);
        *this = std::move(copy);
    }
    return *this;
}

std::vector<std::string> TextRow::texts() const {
    VOR_HOOK(&TextRow::texts, this);
    std::vector<std::string> out;
    out.reserve(m_count);
    for (std::size_t i = 0; i < m_count; ++i) {
        out.emplace_back((*this)[i]);
    }
    return out;
}

void TextRow::Set(std::size_t i, std::string_view text) {
    VOR_HOOK_AS(void(TextRow::*)(std::size_t, std::string_view), &TextRow::Set, this, i, text);
    const std::string copy(text); // `text` may point into this row
    const Write write{i, copy};
    Set(std::span<const Write>(&write, 1));
}

void TextRow::Set(std::span<const Write> writes) {
    VOR_HOOK_AS(void(TextRow::*)(std::span<const Write>), &TextRow::Set, this, writes);
    if (writes.empty()) {
        return;
    }
    std::size_t widest = 0;
    for (const Write& write : writes) {
        widest = std::max(widest, write.first);
    }
    Extend(widest + 1, Cell{0, 0, 0});
    // Stored columns are written in place, and the next one appended while no run follows.
    std::size_t k = 0;
    for (; k < writes.size(); ++k) {
        const auto [column, text] = writes[k];
        if (column < m_stored) {
            At(column) = Keep(text);
        } else if (column == m_stored && !HasRuns()) {
            Append(Keep(text));
        } else {
            break;
        }
    }
    if (k == writes.size()) {
        return;
    }
    // The rest lie past the stored columns: the runs are made again in one pass, each written
    // column a run of its own, followed by what the column after it read before.
    const std::span<const Write> rest = writes.subspan(k);
    std::vector<Run> old = std::move(more().runs);
    std::vector<Run> runs;
    runs.reserve(old.size() + 2 * rest.size());
    std::size_t o = 0;
    Cell before{0, 0, 0}; // what the old runs give at the column being written
    for (std::size_t w = 0; w < rest.size(); ++w) {
        const std::size_t column = rest[w].first;
        if (w + 1 < rest.size() && rest[w + 1].first == column) {
            continue; // the last write of a column wins
        }
        for (; o < old.size() && old[o].from < column; ++o) {
            runs.push_back(old[o]);
            before = old[o].cell;
        }
        if (o < old.size() && old[o].from == column) {
            before = old[o++].cell;
        }
        runs.push_back(Run{static_cast<std::uint32_t>(column), Keep(rest[w].second)});
        const std::size_t next = column + 1;
        const bool written = w + 1 < rest.size() && rest[w + 1].first == next;
        const bool starts = o < old.size() && old[o].from == next;
        if (next < m_count && !written && !starts) {
            runs.push_back(Run{static_cast<std::uint32_t>(next), before});
        }
    }
    runs.insert(runs.end(), old.begin() + static_cast<std::ptrdiff_t>(o), old.end());
    m_more->runs = std::move(runs);
}

void TextRow::resize(std::size_t width) {
    VOR_HOOK(&TextRow::resize, this, width);
    if (width >= m_count) {
        Extend(width, Cell{0, 0, 0});
        return;
    }
    m_count = static_cast<std::uint32_t>(width);
    m_stored = std::min(m_stored, m_count);
    if (m_more != nullptr) {
        m_more->cells.resize(m_stored > kInline ? m_stored - kInline : 0);
        std::erase_if(m_more->runs, [width](const Run& run) { return run.from >= width; });
    }
}

void TextRow::Widen(std::size_t width) {
    VOR_HOOK(&TextRow::Widen, this, width);
    Extend(width, m_count == 0 ? Cell{0, 0, 0} : (m_stored > 0 ? At(0) : Beyond(0)));
}

} // namespace vor
