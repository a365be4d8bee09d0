#include "ui/localize/TextRow.h"

#include <functional>

namespace vor {

void TextRow::SetCount(std::size_t n) {
    m_count = n;
    m_more.resize(n > kInline ? n - kInline : 0);
}

void TextRow::Append(std::string_view text) {
    Cell& cell = At(m_count - 1);
    cell.own = true;
    cell.offset = static_cast<std::uint32_t>(m_own.size());
    cell.size = static_cast<std::uint32_t>(text.size());
    m_own.append(text);
}

TextRow::TextRow(std::span<const std::string> texts, std::size_t width) {
    const std::size_t n = width == npos ? texts.size() : width;
    for (std::size_t i = 0; i < n; ++i) {
        SetCount(i + 1);
        Append(i < texts.size() ? std::string_view(texts[i]) : std::string_view());
    }
}

TextRow::TextRow(std::initializer_list<std::string_view> texts) {
    for (std::string_view text : texts) {
        SetCount(m_count + 1);
        Append(text);
    }
}

TextRow::TextRow(std::shared_ptr<const std::string> source, std::span<const std::string_view> texts, std::size_t width)
    : m_source(std::move(source)) {
    const std::size_t n = width == npos ? texts.size() : width;
    SetCount(n);
    const char* begin = m_source ? m_source->data() : nullptr;
    const char* end = m_source ? begin + m_source->size() : nullptr;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string_view text = i < texts.size() ? texts[i] : std::string_view();
        const std::less<const char*> before;
        if (!text.empty() && begin != nullptr && !before(text.data(), begin) &&
            !before(end, text.data() + text.size())) {
            Cell& cell = At(i);
            cell.own = false;
            cell.offset = static_cast<std::uint32_t>(text.data() - begin);
            cell.size = static_cast<std::uint32_t>(text.size());
            continue;
        }
        const std::size_t keep = m_count;
        m_count = i + 1; // Append writes the cell at m_count - 1
        Append(text);
        m_count = keep;
    }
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
    const std::size_t keep = m_count;
    m_count = i + 1;
    Append(copy);
    m_count = keep;
}

void TextRow::resize(std::size_t width) {
    const std::size_t old = m_count;
    SetCount(width);
    for (std::size_t i = old; i < width; ++i) {
        At(i) = Cell{};
    }
}

} // namespace vor
