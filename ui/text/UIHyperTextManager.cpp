/*
 * Lays out texts that mix toolkit markup with inline images, and reads links and chat texts back.
 * CalculatePrintedSize loads the label's settings into the shared NGUIText state, lets WrapText
 * insert the line breaks, then walks the wrapped text to measure rows, put spaces where images go
 * and record their positions. Both passes read symbols through ParseSymbol, which tries toolkit
 * markup first and ParseImage second. Since the NGUIText settings are shared, they have to be
 * loaded for the right label before either pass measures anything.
 */
#include "ui/text/UIHyperTextManager.h"

#include <algorithm>
#include <cmath>

#include "platform/hook/Hook.h"
#include "platform/ui/NGUIText.h"

namespace vor::Manager {
namespace {

using ui::NGUIText;

// Indexed by the numeric value of eTag, so the order here has to follow the enum: entry 12 is "f",
// which is Face. Values from 17 up have no name.
constexpr std::string_view kTagNames[] = {"",  "http", "https", "g", "a", "i", "r",       "o", "funJump",
                                          "d", "m",    "v",     "f", "t", "c", "corpsId", "n"};

float Clamp42(float v) {
    return std::clamp(v, 0.0f, 42.0f);
}

// Splits `text` at `sep`, calling `piece` for each part.
template <class F> void Split(std::string_view text, char sep, F&& piece) {
    // A separator at the end yields a last empty piece: "g:1," gives "g:1" and "". An empty text
    // yields one empty piece.
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(sep, start);
        piece(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) {
            return;
        }
        start = at + 1;
    }
}

void EndLine(std::string& s) {
    // A trailing space turns into the break, so it takes no room on the finished line: "ab "
    // becomes "ab\n", while "ab" has the break appended.
    if (!s.empty() && s.back() == ' ') {
        s.back() = '\n';
    } else {
        s += '\n';
    }
}

} // namespace

void ImageInLabelStruct::SetWidth(float value) {
    VOR_HOOK(&ImageInLabelStruct::SetWidth, this, value);
    m_width = Clamp42(value);
}
void ImageInLabelStruct::SetHeight(float value) {
    VOR_HOOK(&ImageInLabelStruct::SetHeight, this, value);
    m_height = Clamp42(value);
}

std::string_view UIHyperTextManager::GetTag(eTag tag) {
    VOR_HOOK_AS(std::string_view(*)(eTag), &UIHyperTextManager::GetTag, tag);
    const int v = static_cast<int>(tag);
    return v >= 1 && v <= 16 ? kTagNames[v] : std::string_view();
}

eTag UIHyperTextManager::GetTag(std::string_view name) {
    VOR_HOOK_AS(eTag(*)(std::string_view), &UIHyperTextManager::GetTag, name);
    for (int v = 1; v <= 16; ++v) {
        if (kTagNames[v] == name) {
            return static_cast<eTag>(v);
        }
    }
    return eTag::None;
}

bool UIHyperTextManager::IsImage(eTag t) {
    VOR_HOOK(&UIHyperTextManager::IsImage, t);
    return t == eTag::MoneyType || t == eTag::Face || t == eTag::IconGradeItem || t == eTag::IconGradeRaid;
}

bool UIHyperTextManager::IsEastern(std::string_view text) {
    VOR_HOOK(&UIHyperTextManager::IsEastern, text);
    for (std::size_t i = 0; i < text.size();) {
        // Code points above 0x2FFF include kana, Han characters and Hangul syllables. One of them
        // is enough, and WrapText then allows a break inside the word.
        if (NGUIText::NextCodePoint(text, i) > 0x2FFF) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> UIHyperTextManager::GetLinkOfMakeUrl(std::string_view text) {
    VOR_HOOK(&UIHyperTextManager::GetLinkOfMakeUrl, text);
    // Seven characters, not bytes: a one-letter link in another script is still too short.
    const auto characters =
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    // "[url=a]" has seven characters and gives an empty string; "[url=ab]" has eight and gives
    // "ab". This test also keeps back() below from running on an empty text.
    if (characters <= 7) {
        return std::string();
    }
    if (text.starts_with("[url=") && text.back() == ']') {
        return std::string(text.substr(5, text.size() - 6));
    }
    return std::nullopt;
}

void UIHyperTextManager::UnMakeCustomLink(std::string_view link, eTag& tag, std::string& value,
                                          std::optional<Pairs>& pairs) {
    VOR_HOOK(&UIHyperTextManager::UnMakeCustomLink, link, tag, value, pairs);
    tag = eTag::None;
    value.clear();
    pairs.reset();
    if (link.empty()) {
        return;
    }
    bool first = true;
    Split(link, ',', [&](std::string_view piece) {
        std::string_view parts[2];
        int n = 0;
        // Parts after the second are counted but dropped, so "i:5:9" reads as tag "i" with value
        // "5".
        Split(piece, ':', [&](std::string_view part) {
            if (n < 2) {
                parts[n] = part;
            }
            ++n;
        });
        if (n >= 2) {
            const eTag t = GetTag(parts[0]);
            if (t != eTag::None) {
                if (!pairs) {
                    pairs.emplace();
                }
                // emplace leaves an existing entry alone, which is what makes the first occurrence
                // win.
                pairs->emplace(t, std::string(parts[1]));
                if (first) {
                    tag = t;
                    value.assign(parts[1]);
                }
            }
        }
        // Cleared even if the first piece was unusable, so a later piece never becomes the main
        // tag: "x:1,g:5" leaves `tag` at None while the pairs hold g with "5".
        first = false;
    });
}

bool UIHyperTextManager::ParseImage(std::string_view text, std::size_t& pos, ImageInLabelStruct* image) {
    VOR_HOOK(&UIHyperTextManager::ParseImage, text, pos, image);
    // Image tags are one letter long, so the colon has to stand two places after the bracket. The
    // size test comes first to keep both reads in range, and a failure leaves `pos` where it was.
    if (pos + 2 >= text.size() || text[pos] != '[' || text[pos + 2] != ':') {
        return false;
    }
    const eTag tag = GetTag(text.substr(pos + 1, 1));
    if (!IsImage(tag)) {
        return false;
    }
    const std::size_t close = text.find(']', pos + 3);
    if (image != nullptr) {
        image->tag = tag;
        image->tagValue.assign(close == std::string_view::npos ? std::string_view()
                                                               : text.substr(pos + 3, close - pos - 3));
    }
    // Without a closing bracket this is still an image, with an empty value, and only the three
    // opening characters are consumed: "[f:12" leaves "12" to be read as text.
    pos = close == std::string_view::npos ? pos + 3 : close + 1;
    return true;
}

float UIHyperTextManager::ParseSymbol(std::string_view text, std::size_t& pos, float spaceWidth, float imageHeight,
                                      std::string& symbol, ImageInLabelStruct* image) {
    VOR_HOOK(&UIHyperTextManager::ParseSymbol, text, pos, spaceWidth, imageHeight, symbol, image);
    if (pos >= text.size() || text[pos] != '[') {
        return -1.0f;
    }
    const std::size_t start = pos;
    // Markup leaves `symbol` starting with '[', while an image leaves it empty or made of spaces.
    // Callers tell the two apart by that first character, since both may have a width of 0.
    if (NGUIText::ParseSymbol(text, pos)) {
        symbol.assign(text.substr(start, pos - start));
        return 0.0f;
    }
    ImageInLabelStruct local;
    ImageInLabelStruct& img = image ? *image : local;
    if (!ParseImage(text, pos, &img)) {
        return -1.0f;
    }
    symbol.clear();
    // Without a usable space width no placeholder can be built, and the division below would have
    // a zero divisor. The image is consumed with no spaces and no size.
    if (spaceWidth <= 0.0f) {
        return 0.0f;
    }
    const float dw = ImageInLabelStruct::defaultWidth(img.tag);
    const float dh = ImageInLabelStruct::defaultHeight(img.tag);
    // Shrinks in proportion and never enlarges: a 42 by 42 face with an imageHeight of 21 becomes
    // 21 by 21, and an imageHeight of 60 leaves it at 42.
    if (imageHeight > 0.0f && imageHeight < dh) {
        img.SetWidth(dw * imageHeight / dh);
        img.SetHeight(imageHeight);
    } else {
        img.SetWidth(dw);
        img.SetHeight(dh);
    }
    // Rounded up so that the spaces cover the image: a width of 22 with spaces of 5 takes 5 of
    // them. The result is then 25, the width of the placeholder and not of the image.
    const int n = static_cast<int>(std::ceil(img.width() / spaceWidth));
    symbol.assign(static_cast<std::size_t>(std::max(n, 0)), ' ');
    return static_cast<float>(n) * spaceWidth;
}

bool UIHyperTextManager::WrapText(std::string_view text, float spaceWidth, std::string& out) {
    VOR_HOOK(&UIHyperTextManager::WrapText, text, spaceWidth, out);
    out.clear();
    const float lineHeight = NGUIText::lineHeight();
    if (NGUIText::regionWidth < 1 || NGUIText::regionHeight < 1 || lineHeight < 1.0f || text.empty()) {
        return false;
    }
    const int maxLines = NGUIText::maxLines;
    const float height = maxLines > 0 ? std::min(static_cast<float>(NGUIText::regionHeight), lineHeight * maxLines)
                                      : static_cast<float>(NGUIText::regionHeight);
    // The 0.01 absorbs rounding errors in the division, so 2.995 lines count as 3, while a height
    // of 50 with lines of 20 still gives 2.
    const int limit = static_cast<int>(
        std::floor(std::min(maxLines > 0 ? static_cast<float>(maxLines) : 1000000.0f, height / lineHeight) + 0.01f));
    if (limit <= 0) {
        return false;
    }
    const float full = static_cast<float>(NGUIText::regionWidth);
    float remaining = full;
    std::string word;
    float wordWidth = 0.0f;
    bool wordIsFirst = true; // the pending word starts its line
    int lines = 1;
    std::string symbol;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '\n') {
            out += word;
            out += '\n';
            word.clear();
            wordWidth = 0.0f;
            ++i;
            // Running out of lines is still a success: `out` keeps what fitted and the rest of the
            // text is dropped.
            if (++lines > limit) {
                return true;
            }
            remaining = full;
            wordIsFirst = true;
            continue;
        }
        const std::size_t from = i;
        bool isImage = false;
        bool isSpace = false;
        float cost;
        const float sw = ParseSymbol(text, i, spaceWidth, 0.0f, symbol, nullptr);
        // Markup joins the pending word, so it moves to the next line together with the characters
        // it stands beside.
        if (sw == 0.0f && symbol.empty() == false && symbol[0] == '[') {
            word += symbol; // markup costs nothing
            continue;
        }
        if (sw >= 0.0f) {
            isImage = true;
            cost = sw + NGUIText::spacingX;
        } else {
            i = from;
            const char32_t ch = NGUIText::NextCodePoint(text, i);
            const float w = NGUIText::GetGlyphWidth(ch);
            // Such a character is left out of the wrapped text altogether, and so takes no width
            // either.
            if (w <= 0.0f) {
                continue; // no glyph
            }
            isSpace = IsSpace(ch);
            cost = w + NGUIText::spacingX;
        }
        const std::string_view piece = text.substr(from, i - from);
        remaining -= cost;
        if (remaining < 0.0f) {
            // The pending word moves down whole only if something precedes it on this line,
            // another line is available and it holds no eastern character. Otherwise the word is
            // written up to here and the line breaks inside it.
            if (!wordIsFirst && lines < limit && !IsEastern(word) && !word.empty()) {
                EndLine(out); // the word moves whole to the next line
                if (++lines > limit) {
                    return true;
                }
                // The new line already holds the moved word and the current piece: a full width of
                // 100, a word of 30 and a cost of 10 leave 60.
                remaining = full - wordWidth - cost;
            } else {
                out += word;
                word.clear();
                wordWidth = 0.0f;
                // Tested before EndLine, so a text cut off here does not end in a line break.
                if (++lines > limit) {
                    return true;
                }
                EndLine(out);
                if (isSpace) {
                    remaining = full; // the break eats the space
                    wordIsFirst = true;
                    continue;
                }
                remaining = full - cost;
            }
            wordIsFirst = true;
        }
        if (!(isSpace && lines >= limit && remaining <= 0.0f)) {
            word += piece; // a space that uses up the last line is not printed
        }
        wordWidth += cost;
        // A space or an image closes the word, so the line may break after either one.
        if (isSpace || isImage) {
            out += word;
            word.clear();
            wordWidth = 0.0f;
            wordIsFirst = false;
        }
    }
    out += word;
    return true;
}

LabelWitchImageStruct UIHyperTextManager::CalculatePrintedSize(std::string_view iText, ui::UILabel* iLabel,
                                                               float iSpaceWidth, int iResizeWidth,
                                                               float iImageHeight) {
    VOR_HOOK(&UIHyperTextManager::CalculatePrintedSize, this, iText, iLabel, iSpaceWidth, iResizeWidth, iImageHeight);
    LabelWitchImageStruct result;
    if (iText.empty() || iLabel == nullptr) {
        return result;
    }
    iLabel->UpdateNGUIText();
    // Has to follow UpdateNGUIText, which sets the region from the label. With this height the
    // wrap is not cut by the label's own height, though maxLines still applies.
    NGUIText::rectHeight = NGUIText::regionHeight = 1000000;
    if (iResizeWidth != 0) {
        iLabel->overflowMethod = ui::UILabel::Overflow::ResizeHeight;
        NGUIText::regionWidth = iResizeWidth;
    }
    if (iSpaceWidth <= 0.0f) {
        iSpaceWidth = NGUIText::GetGlyphWidth(U' ');
    }
    std::string wrapped;
    if (!WrapText(iText, iSpaceWidth, wrapped)) {
        return result;
    }
    result.sourceText = wrapped;
    // Loads the label's settings again, because the region was overridden for the wrap.
    iLabel->UpdateNGUIText();
    // The label starts out free in width. The first row that grows past iResizeWidth switches it,
    // once, to that fixed width with a growing height.
    if (iResizeWidth != 0) {
        iLabel->overflowMethod = ui::UILabel::Overflow::ResizeFreely;
    }
    const float lineHeight = NGUIText::lineHeight();
    const float spacing = NGUIText::spacingX;
    const float limit = static_cast<float>(iResizeWidth != 0 ? iResizeWidth : NGUIText::regionWidth);
    bool resized = false;
    float x = 0.0f;
    float y = 0.0f;
    std::string& out = result.convertText;
    out.reserve(wrapped.size() + 16);
    std::string symbol;
    // An image's row number is the count of rows closed so far, so a row has to be closed before
    // anything is placed on the next.
    const auto closeRow = [&](float width) {
        result.rowWidths.push_back(width);
        result.maxRowWidth = std::max(result.maxRowWidth, width);
    };
    for (std::size_t i = 0; i < wrapped.size();) {
        const char c = wrapped[i];
        if (c == '\n') {
            closeRow(x);
            out += '\n';
            y += lineHeight;
            x = 0.0f;
            ++i;
            continue;
        }
        if (static_cast<unsigned char>(c) < 0x20) {
            ++i;
            continue;
        }
        const std::size_t from = i;
        ImageInLabelStruct image;
        // iImageHeight may make images smaller here than in WrapText, which measured them at their
        // default size.
        float cost = ParseSymbol(wrapped, i, iSpaceWidth, iImageHeight, symbol, &image);
        const bool isImage = cost >= 0.0f && (symbol.empty() || symbol[0] != '[');
        if (cost >= 0.0f && !isImage) {
            out += symbol; // markup
            continue;
        }
        if (isImage) {
            out += symbol;
        } else {
            i = from;
            cost = NGUIText::GetGlyphWidth(NGUIText::NextCodePoint(wrapped, i));
            out.append(wrapped, from, i - from);
        }
        cost += spacing;
        float newX = x + cost;
        if (iResizeWidth != 0 && !resized && std::nearbyint(newX) > static_cast<float>(iResizeWidth)) {
            resized = true;
            iLabel->overflowMethod = ui::UILabel::Overflow::ResizeHeight;
            iLabel->SetWidth(iResizeWidth);
        }
        // Rounding tolerates a small excess: with a limit of 100, 100.4 stays on the row and 100.6
        // opens a new one. The new row shows in the widths and in `y`, but no break is added to
        // convertText.
        if (std::nearbyint(newX) > limit) {
            closeRow(x - spacing);
            y += lineHeight;
            newX = cost;
        }
        x = newX;
        if (isImage) {
            image.row = static_cast<int>(result.rowWidths.size());
            // The middle of the placeholder without its trailing spacing: starting at 10 with a
            // cost of 27 and a spacing of 2, x is 37 and the middle 37 - 2 - 12.5 = 22.5.
            image.localPos = {x - spacing - (cost - spacing) * 0.5f, y};
            result.images.push_back(std::move(image));
        }
    }
    // The last row is closed even if empty, so rowWidths has at least one entry for the lookup
    // below. The max keeps an empty row from getting a negative width.
    closeRow(std::max(0.0f, x - spacing));
    // Stays in raw layout coordinates; the alignment and pivot steps below move only the images.
    result.tailPos = {x, y};

    // Offsets by alignment and pivot.
    const float W = result.maxRowWidth;
    const float L = lineHeight;
    const float s = NGUIText::spacingY;
    const float R = static_cast<float>(result.rowWidths.size());
    const engine::Vector2 pivot = iLabel->pivotOffset;
    for (ImageInLabelStruct& img : result.images) {
        const float w = result.rowWidths[static_cast<std::size_t>(std::min<int>(img.row, static_cast<int>(R) - 1))];
        const float h = img.height();
        // With W 100 and w 60, centring shifts an image by 20, and right alignment moves one at 10
        // to 100 - (60 - 10) = 50.
        if (iLabel->alignment == ui::UILabel::Alignment::Center) {
            img.localPos.x += (W - w) / 2.0f;
        } else if (iLabel->alignment == ui::UILabel::Alignment::Right) {
            img.localPos.x = W - (w - img.localPos.x);
        }
        if (pivot.x == 0.5f) {
            img.localPos.x -= W / 2.0f;
        } else if (pivot.x == 1.0f) {
            img.localPos.x = -(W - img.localPos.x);
        }
        const float row = static_cast<float>(img.row);
        // The height is worked out afresh from the row number, replacing the `y` stored during the
        // walk. Row 1 with L 20, s 2 and h 22 gives -20 - 18 + 11 = -27.
        if (pivot.y == 1.0f) {
            img.localPos.y = -(row * L) - (L - s) + h / 2.0f;
        } else if (pivot.y == 0.5f) {
            img.localPos.y = row * L + h / 2.0f - L * R / 2.0f;
        } else {
            img.localPos.y = row * L + h / 2.0f;
        }
    }
    return result;
}

std::optional<std::string> UIHyperTextManager::UnMakeChatText(std::string_view text) {
    VOR_HOOK(&UIHyperTextManager::UnMakeChatText, text);
    if (text.empty()) {
        return std::nullopt;
    }
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != '[') {
            // Copying single bytes cannot split a character wrongly, since '[' never occurs inside
            // a multi-byte UTF-8 sequence.
            out += text[i++];
            continue;
        }
        const std::size_t from = i;
        if (NGUIText::ParseSymbol(text, i)) {
            continue; // markup and link symbols go; a link's text stays
        }
        ImageInLabelStruct image;
        if (ParseImage(text, i, &image)) {
            // Faces are copied with their brackets, other images vanish: "[b]hi[/b][f:12][m:1]"
            // becomes "hi[f:12]".
            if (image.tag == eTag::Face) {
                out.append(text, from, i - from);
            }
            continue;
        }
        // A bracket that opens no symbol is ordinary text. Taking it here also moves the loop
        // forward.
        out += text[i++];
    }
    return out;
}

} // namespace vor::Manager
