/*
 * Splits the bytes of a language file into records and key-value pairs. TableReader moves one
 * position forward through a CSV text and hands out views: slices of the input where the bytes can
 * be used as they are, and scratch strings where quotes, line endings or escapes need rewriting.
 * Those views hold until the next ReadRecord, and the input has to outlive the reader. ReadColumn
 * builds on the same reader to copy out one language, RowBound estimates a table's size ahead of
 * reading, and ReadKeyValues parses the simpler layout on its own.
 */
#include "ui/localize/TableReader.h"

#include "platform/hook/Hook.h"

#include <algorithm>
#include <cstring>
#include <functional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vor::localize {
namespace {

// The escapes of a line: backslash n (and, in the key-value layout, backslash r).
void Unescape(std::string& s, bool carriageReturn) {
    if (s.find('\\') == std::string::npos) {
        return;
    }
    // Compacts in place: out never overtakes i, since an escape turns two bytes into one.
    std::size_t out = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Other escapes, and a backslash at the very end, stay as they are.
        if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == 'n' || (carriageReturn && s[i + 1] == 'r'))) {
            s[out++] = s[i + 1] == 'n' ? '\n' : '\r';
            ++i;
        } else {
            s[out++] = s[i];
        }
    }
    s.resize(out);
}

// The place of the first `c` in [from, to), else `to`. Fields and lines are short, so an
// inline scan 16 bytes at a time beats a call per field.
inline std::size_t FindByte(const char* d, std::size_t from, std::size_t to, char c) {
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(c);
    // Needs from <= to, as the difference is unsigned; the condition also keeps the 16-byte load
    // inside the range.
    for (; to - from >= 16; from += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + from));
        // Bit k of the mask stands for byte from + k, so the lowest set bit is the first match.
        if (const int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(block, wanted)); mask != 0) {
            return from + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
        }
    }
    for (; from < to; ++from) {
        if (d[from] == c) {
            return from;
        }
    }
    return to;
#else
    const void* at = std::memchr(d + from, c, to - from);
    return at ? static_cast<std::size_t>(static_cast<const char*>(at) - d) : to;
#endif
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

// Remembers where the next such byte lies and searches again only once m_pos has passed it, so a
// file with few of them is not rescanned for each line. A result equal to the data size means none
// is left and stays valid to the end.
std::size_t TableReader::Next(NextByte& b) {
    VOR_HOOK(&TableReader::Next, this, b);
    if (!b.known || b.at < m_pos) {
        const void* q = std::memchr(m_data.data() + m_pos, b.c, m_data.size() - m_pos);
        b.at = q ? static_cast<std::size_t>(static_cast<const char*>(q) - m_data.data()) : m_data.size();
        b.known = true;
    }
    return b.at;
}

// Returns the number of fields, and 0 only at the end of the data. The vector is never shortened,
// so entries from that number on belong to earlier records.
std::size_t TableReader::ReadRecord(std::vector<std::string_view>& fields) {
    VOR_HOOK(&TableReader::ReadRecord, this, fields);
    const std::size_t n = m_data.size();
    // Skips blank lines and other control bytes before a record. The cast matters: with a signed
    // char, UTF-8 bytes from 0x80 up would be negative and be skipped as well.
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
        lineEnd = FindByte(d, m_pos, n, '\n');
        // True when a backslash lies before the end of the line, so fields of other lines need no
        // search for escapes.
        escapes = Next(m_backslash) < lineEnd;
    };
    findLine();
    std::size_t count = 0;
    std::size_t scratchUsed = 0;
    // Each rewritten field gets its own string, because earlier fields of the record may still
    // view theirs; m_scratch has to keep them in place when it grows. The strings are reused by
    // the next record.
    const auto scratch = [&]() -> std::string& {
        if (scratchUsed == m_scratch.size()) {
            m_scratch.emplace_back();
        }
        std::string& s = m_scratch[scratchUsed++];
        s.clear();
        return s;
    };
    while (true) {
        std::string_view field;
        if (m_pos < n && d[m_pos] == '"') {
            ++m_pos;
            const std::size_t close = FindByte(d, m_pos, n, '"');
            // Plain means that the quote found is followed by a comma, a line break or the end,
            // and that no carriage return lies before it. A doubled quote fails the first test, as
            // does a closing quote before CR LF, and both take the slower path.
            const bool plain = close < n && (close + 1 >= n || d[close + 1] == ',' || d[close + 1] == '\n') &&
                               Next(m_return) >= close;
            if (plain) {
                // The common case: the bytes between the quotes are the text.
                field = std::string_view(d + m_pos, close - m_pos);
                m_pos = close + 1;
            } else {
                // Quoted: to the closing quote, "" for one quote, line breaks kept.
                std::string& out = scratch();
                while (m_pos < n) {
                    const void* next = std::memchr(d + m_pos, '"', n - m_pos);
                    const std::size_t stop = next ? static_cast<std::size_t>(static_cast<const char*>(next) - d) : n;
                    // A line ending inside the field is one line break.
                    for (std::size_t i = m_pos; i < stop;) {
                        const void* cr = std::memchr(d + i, '\r', stop - i);
                        const std::size_t at = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - d) : stop;
                        out.append(d + i, at - i);
                        i = at;
                        if (i < stop) {
                            // Of a CR LF pair the CR is dropped, and the LF comes along with the
                            // next piece; a lone CR is kept.
                            if (!(i + 1 < n && d[i + 1] == '\n')) {
                                out.push_back('\r');
                            }
                            ++i;
                        }
                    }
                    m_pos = stop;
                    if (m_pos >= n) {
                        break; // unclosed: the field ends with the data
                    }
                    // A doubled quote stands for one: "say ""hi""" reads as say "hi", and the
                    // field goes on after it.
                    if (m_pos + 1 < n && d[m_pos + 1] == '"') {
                        out.push_back('"');
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos; // the closing quote
                    break;
                }
                // Anything between the closing quote and the separator belongs to the field.
                while (m_pos < n && d[m_pos] != ',' && d[m_pos] != '\n') {
                    // Drops the CR of a CR LF line end, which would otherwise stick to the last
                    // field.
                    if (d[m_pos] != '\r') {
                        out.push_back(d[m_pos]);
                    }
                    ++m_pos;
                }
                field = out;
            }
            // The line end found earlier now lies behind m_pos, and the unquoted branch needs one
            // ahead of it.
            if (m_pos > lineEnd) {
                findLine();     // the field crossed lines,
                escapes = true; // and its earlier lines were not checked
            }
        } else {
            const std::size_t end = FindByte(d, m_pos, lineEnd, ',');
            std::size_t last = end;
            // The CR goes only when it stands right before the line break or the end of the data;
            // one before a comma stays in the field.
            if (last > m_pos && d[last - 1] == '\r' && (last == n || d[last] == '\n')) {
                --last;
            }
            field = std::string_view(d + m_pos, last - m_pos);
            m_pos = end;
        }
        if (escapes && field.find("\\n") != std::string_view::npos) {
            // A slice points into the read-only input and must be copied before it is rewritten;
            // any other field already sits in the newest scratch string and is changed there.
            // std::less orders unrelated pointers, for which a plain < gives no guaranteed result.
            const bool slice =
                !std::less<const char*>()(field.data(), d) && std::less<const char*>()(field.data(), d + n);
            std::string& out = slice ? scratch().assign(field) : m_scratch[scratchUsed - 1];
            Unescape(out, false);
            field = out;
        }
        if (count == fields.size()) {
            fields.emplace_back();
        }
        fields[count++] = field;
        // A comma promises another field even if nothing follows: "a," gives two fields, the
        // second one empty.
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

// Estimates rows as the smaller of line starts and commas, since a kept row needs one of each. For
// "K,EN", "a,1" and "b,2" on three lines both counts are 3, header included. LoadCSV uses the
// result only to reserve space, so line breaks inside quotes merely make it larger.
std::size_t RowBound(std::string_view bytes) {
    const auto* d = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    if (n == 0) {
        return 0;
    }
    // Each byte is taken with the one after it: a line break followed by a key's first byte.
    const auto startsRow = [](unsigned char c, unsigned char next) { return c == '\n' && next >= 0x20 && next != ','; };
    // The first byte has no line break before it, so its row is counted here.
    std::size_t lines = d[0] >= 0x20 && d[0] != ',' ? 1 : 0;
    // The loops below look at a byte together with its successor and so never count the last byte
    // itself.
    std::size_t separators = d[n - 1] == ',' ? 1 : 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i lineBreak = _mm_set1_epi8('\n');
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i space = _mm_set1_epi8(0x20);
    // The second load reads up to byte i + 16, hence 17 bytes and not 16.
    for (; i + 17 <= n; i += 16) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i + 1));
        // SSE2 has no unsigned byte comparison; the larger of next and 0x20 equals next exactly
        // when next >= 0x20.
        const __m128i printable = _mm_cmpeq_epi8(_mm_max_epu8(next, space), next);
        const __m128i starts = _mm_andnot_si128(_mm_cmpeq_epi8(next, comma),
                                                _mm_and_si128(_mm_cmpeq_epi8(here, lineBreak), printable));
        lines += static_cast<std::size_t>(__builtin_popcount(static_cast<unsigned>(_mm_movemask_epi8(starts))));
        separators += static_cast<std::size_t>(
            __builtin_popcount(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(here, comma)))));
    }
#endif
    // Takes the pairs left over, or all of them without SSE2.
    for (; i + 1 < n; ++i) {
        lines += startsRow(d[i], d[i + 1]) ? 1 : 0;
        separators += d[i] == ',' ? 1 : 0;
    }
    return std::min(lines, separators);
}

// Fills a local table and moves it out only on success, so a file with too many keys leaves the
// caller's table as it was.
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
        // Also empties lines that hold just the CR of a CR LF.
        while (!line.empty() && static_cast<unsigned char>(line.front()) < 0x20) {
            line.remove_prefix(1);
        }
        if (line.empty() || line.starts_with("//")) {
            continue;
        }
        // The first equals sign splits the line: "a = b = c" gives the key "a" and the text "b =
        // c".
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            continue;
        }
        const std::string_view key = Trim(line.substr(0, eq));
        if (key.empty()) {
            continue;
        }
        // Trimmed before the escapes are resolved, so that a line break written as an escape at
        // either end of the text survives.
        std::string text(Trim(line.substr(eq + 1)));
        Unescape(text, true);
        // Counts distinct keys: at the limit, a repeated key may still replace its text.
        if (out.size() >= maxRows && !out.contains(key)) {
            return false;
        }
        out.insert_or_assign(std::string(key), std::move(text));
    }
    table = std::move(out);
    return true;
}

// Returns nothing either when the language is not in the header or when there are too many
// records; tooLarge tells the two apart.
std::optional<ColumnTexts> ReadColumn(std::string_view bytes, std::string_view language, std::size_t maxRows,
                                      bool& tooLarge) {
    tooLarge = false;
    TableReader reader(bytes);
    std::vector<std::string_view> fields;
    const std::size_t headerCount = reader.ReadRecord(fields);
    // Starts at 1 because field 0 heads the keys.
    std::size_t column = 1;
    while (column < headerCount && fields[column] != language) {
        ++column;
    }
    if (column >= headerCount) {
        return std::nullopt;
    }
    ColumnTexts texts;
    std::size_t records = 0;
    for (std::size_t count; (count = reader.ReadRecord(fields)) > 0;) {
        if (++records > maxRows) {
            tooLarge = true;
            return std::nullopt;
        }
        if (count >= 2 && !fields.front().empty()) {
            // Copied into strings, since the views end with the next record. A record too short
            // for the column gives an empty text, and a repeated key keeps its last record.
            texts.insert_or_assign(std::string(fields.front()),
                                   column < count ? std::string(fields[column]) : std::string());
        }
    }
    return texts;
}

} // namespace vor::localize
