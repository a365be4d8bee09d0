#include "ui/localize/TableReader.h"

#include <cstring>

namespace vor::localize {
namespace {

// The escapes of a line: backslash n (and, in the key-value layout, backslash r).
void Unescape(std::string& s, bool carriageReturn) {
    if (s.find('\\') == std::string::npos) {
        return;
    }
    std::size_t out = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == 'n' || (carriageReturn && s[i + 1] == 'r'))) {
            s[out++] = s[i + 1] == 'n' ? '\n' : '\r';
            ++i;
        } else {
            s[out++] = s[i];
        }
    }
    s.resize(out);
}

std::string_view Trim(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    while (!s.empty() && space(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && space(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

} // namespace

std::size_t TableReader::ReadRecord(std::vector<std::string>& fields) {
    const std::size_t n = m_data.size();
    while (m_pos < n && static_cast<unsigned char>(m_data[m_pos]) < 0x20) {
        ++m_pos;
    }
    if (m_pos >= n) {
        return 0;
    }
    const char* d = m_data.data();
    // The current line's end and whether it holds an escape; a quoted field may move past it.
    std::size_t lineEnd = n;
    bool escapes = true;
    const auto findLine = [&] {
        const void* nl = std::memchr(d + m_pos, '\n', n - m_pos);
        lineEnd = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - d) : n;
        escapes = std::memchr(d + m_pos, '\\', lineEnd - m_pos) != nullptr;
    };
    findLine();
    std::size_t count = 0;
    while (true) {
        if (count == fields.size()) {
            fields.emplace_back();
        }
        std::string& field = fields[count++];
        field.clear();
        if (m_pos < n && d[m_pos] == '"') {
            // Quoted: to the closing quote, "" for one quote, line breaks kept.
            ++m_pos;
            while (m_pos < n) {
                const void* q = std::memchr(d + m_pos, '"', n - m_pos);
                const std::size_t end = q ? static_cast<std::size_t>(static_cast<const char*>(q) - d) : n;
                // A line ending inside the field is one line break.
                for (std::size_t i = m_pos; i < end;) {
                    const void* cr = std::memchr(d + i, '\r', end - i);
                    const std::size_t stop = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - d) : end;
                    field.append(d + i, stop - i);
                    i = stop;
                    if (i < end) {
                        if (!(i + 1 < n && d[i + 1] == '\n')) {
                            field.push_back('\r');
                        }
                        ++i;
                    }
                }
                m_pos = end;
                if (m_pos >= n) {
                    break; // unclosed: the field ends with the data
                }
                if (m_pos + 1 < n && d[m_pos + 1] == '"') {
                    field.push_back('"');
                    m_pos += 2;
                    continue;
                }
                ++m_pos; // the closing quote
                break;
            }
            if (m_pos > lineEnd) {
                findLine();
            }
            escapes = true; // a quoted field may have crossed lines: check it
            // Anything between the closing quote and the separator belongs to the field.
            while (m_pos < n && d[m_pos] != ',' && d[m_pos] != '\n') {
                if (d[m_pos] != '\r') {
                    field.push_back(d[m_pos]);
                }
                ++m_pos;
            }
        } else {
            const void* comma = std::memchr(d + m_pos, ',', lineEnd - m_pos);
            const std::size_t end = comma ? static_cast<std::size_t>(static_cast<const char*>(comma) - d) : lineEnd;
            std::size_t last = end;
            if (last > m_pos && d[last - 1] == '\r' && (last == n || d[last] == '\n')) {
                --last;
            }
            field.assign(d + m_pos, last - m_pos);
            m_pos = end;
        }
        if (escapes) {
            Unescape(field, false);
        }
        if (m_pos < n && d[m_pos] == ',') {
            ++m_pos;
            continue;
        }
        if (m_pos < n) {
            ++m_pos; // the line break
        }
        return count;
    }
}

bool ReadKeyValues(std::string_view bytes, std::size_t maxRows, LocalizationSimple::Dictionary& table) {
    LocalizationSimple::Dictionary out;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string_view::npos) {
            end = bytes.size();
        }
        std::string_view line = bytes.substr(pos, end - pos);
        pos = end + 1;
        while (!line.empty() && static_cast<unsigned char>(line.front()) < 0x20) {
            line.remove_prefix(1);
        }
        if (line.empty() || line.starts_with("//")) {
            continue;
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            continue;
        }
        const std::string_view key = Trim(line.substr(0, eq));
        if (key.empty()) {
            continue;
        }
        std::string text(Trim(line.substr(eq + 1)));
        Unescape(text, true);
        if (out.size() >= maxRows && !out.contains(key)) {
            return false;
        }
        out.insert_or_assign(std::string(key), std::move(text));
    }
    table = std::move(out);
    return true;
}

} // namespace vor::localize
