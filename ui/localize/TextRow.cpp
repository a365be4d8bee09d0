#include "ui/localize/TextRow.h"

#include <algorithm>

namespace vor {

TextRow::TextRow(std::span<const std::string> texts, std::size_t width) {
    const std::size_t n = width == npos ? texts.size() : width;
    const std::size_t header = n * sizeof(std::uint32_t);
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < n && i < texts.size(); ++i) {
        bytes += texts[i].size();
    }
    m_data.resize(header + bytes);
    m_count = n;
    char* out = m_data.data() + header;
    std::uint32_t end = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i < texts.size()) {
            std::memcpy(out + end, texts[i].data(), texts[i].size());
            end += static_cast<std::uint32_t>(texts[i].size());
        }
        std::memcpy(m_data.data() + i * sizeof(std::uint32_t), &end, sizeof end);
    }
}

TextRow::TextRow(std::initializer_list<std::string_view> texts) {
    Build(std::span<const std::string_view>(texts.begin(), texts.size()));
}

void TextRow::Build(std::span<const std::string_view> texts) {
    std::vector<std::string> copy(texts.begin(), texts.end());
    *this = TextRow(copy);
}

std::string_view TextRow::operator[](std::size_t i) const {
    if (i >= m_count) {
        return {};
    }
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    if (i > 0) {
        std::memcpy(&begin, m_data.data() + (i - 1) * sizeof(std::uint32_t), sizeof begin);
    }
    std::memcpy(&end, m_data.data() + i * sizeof(std::uint32_t), sizeof end);
    return std::string_view(m_data).substr(m_count * sizeof(std::uint32_t) + begin, end - begin);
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
    std::vector<std::string> all = texts();
    if (i >= all.size()) {
        all.resize(i + 1);
    }
    all[i].assign(text);
    *this = TextRow(all);
}

void TextRow::resize(std::size_t width) {
    *this = TextRow(texts(), width);
}

} // namespace vor
