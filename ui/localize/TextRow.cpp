#include "ui/localize/TextRow.h"

#include <algorithm>
#include <functional>

namespace vor {

void TextRow::SetCount(std::size_t n) {
    if (n > kInline) {
        auto more = std::make_unique<Cell[]>(n - kInline);
        for (std::size_t i = kInline; i < std::min<std::size_t>(m_count, n); ++i) {
            more[i - kInline] = m_more[i - kInline];
        }
        m_more = std::move(more);
    } else {
        m_more.reset();
    }
    for (std::size_t i = m_count; i < std::min(n, kInline); ++i) {
        m_inline[i] = Cell{};
    }
    m_count = static_cast<std::uint32_t>(n);
    if (m_own == nullptr) {
        m_own = std::make_unique<std::string>(); // empty texts point at it
    }
}

void TextRow::Own(std::size_t i, std::string_view text) {
    if (m_own == nullptr) {
        m_own = std::make_unique<std::string>();
    }
    Cell& cell = At(i);
    cell.own = 1;
    cell.offset = static_cast<std::uint32_t>(m_own->size());
    cell.size = static_cast<std::uint32_t>(text.size());
    m_own->append(text);
}

TextRow::TextRow(std::span<const std::string> texts, std::size_t width) {
    const std::size_t n = width == npos ? texts.size() : width;
    SetCount(n);
    for (std::size_t i = 0; i < n && i < texts.size(); ++i) {
        Own(i, texts[i]);
    }
}

TextRow::TextRow(std::initializer_list<std::string_view> texts) {
    SetCount(texts.size());
    std::size_t i = 0;
    for (std::string_view text : texts) {
        Own(i++, text);
    }
}

TextRow::TextRow(std::shared_ptr<const std::string> source, std::span<const std::string_view> texts, std::size_t width)
    : m_source(std::move(source)) {
    const std::size_t n = width == npos ? texts.size() : width;
    const char* begin = m_source ? m_source->data() : nullptr;
    const char* end = m_source ? begin + m_source->size() : nullptr;
    // Empty texts and slices need no buffer of the row's own.
    m_count = static_cast<std::uint32_t>(n);
    if (n > kInline) {
        m_more = std::make_unique<Cell[]>(n - kInline);
    }
    const std::less<const char*> before;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string_view text = i < texts.size() ? texts[i] : std::string_view();
        Cell& cell = At(i);
        if (begin != nullptr && !before(text.data(), begin) && !before(end, text.data() + text.size()) &&
            text.data() != nullptr) {
            cell.own = 0;
            cell.offset = static_cast<std::uint32_t>(text.data() - begin);
            cell.size = static_cast<std::uint32_t>(text.size());
        } else if (text.empty() && begin != nullptr) {
            cell.own = 0; // an empty slice of the file
            cell.offset = 0;
            cell.size = 0;
        } else {
            Own(i, text);
        }
    }
    if (m_source == nullptr && m_own == nullptr) {
        m_own = std::make_unique<std::string>();
    }
}

TextRow::TextRow(const TextRow& other)
    : m_source(other.m_source), m_own(other.m_own ? std::make_unique<std::string>(*other.m_own) : nullptr),
      m_inline(other.m_inline), m_count(other.m_count) {
    if (m_count > kInline) {
        m_more = std::make_unique<Cell[]>(m_count - kInline);
        std::copy(other.m_more.get(), other.m_more.get() + (m_count - kInline), m_more.get());
    }
}

TextRow& TextRow::operator=(const TextRow& other) {
    if (this != &other) {
        TextRow copy(other);
        *this = std::move(copy);
    }
    return *this;
}

std::vector<std::string> TextRow::texts() const {
    std::vector<std::string> out;
    out.reserve(m_count);
    for (std::size_t i = 0; i < m_count; ++i) {
        out.emplace_back((*this)[i]);
    }
    return out;
}

void TextRow::Set(std::size_t i, std::string_view text) {
    if (i >= m_count) {
        resize(i + 1);
    }
    const std::string copy(text); // `text` may point into this row
    Own(i, copy);
}

void TextRow::resize(std::size_t width) {
    SetCount(width);
}

} // namespace vor
