#pragma once
// Manager.UIHyperTextManager: the game's rich-text markup for chat and notice texts on top of
// the toolkit's inline markup: tagged links whose target is a list of tag:value pairs, and
// inline images written as one-letter tags ("[f:12]") shown by sprites laid over space
// placeholders. It lays such a text out for a label, reads links back, and strips a chat text
// to plain text with faces. Texts come from other players: every read stays inside the text.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/lifecycle/ManagerSingleton.h"
#include "platform/engine/math/Vector.h"
#include "platform/ui/UIWidget.h"

namespace vor::Manager {

enum class eTag : int {
    None = 0,
    Http = 1,
    Https = 2,
    GlobalID = 3,
    ActorItemID = 4,
    ItemID = 5,
    RaidID = 6,
    GoodsID = 7,
    FunJump = 8,
    Grade = 9,
    MoneyType = 10,
    MoneyValue = 11,
    Face = 12,
    IconGradeItem = 13,
    IconGradeRaid = 14,
    CorpsId = 15,
    CorpsName = 16,
    SpriteID = 17,
    Width = 18,
    High = 19,
    Name = 20,
};

// One image of a laid-out label.
struct ImageInLabelStruct {
    eTag tag = eTag::None;
    std::string tagValue;
    int row = 0;
    engine::Vector2 localPos{};

    float width() const { return m_width; }
    float height() const { return m_height; }
    void SetWidth(float value);  // clamped to [0, 42]
    void SetHeight(float value); // clamped to [0, 42]
    static float defaultWidth(eTag tag) { return IsSmall(tag) ? 22.0f : 42.0f; }
    static float defaultHeight(eTag tag) { return defaultWidth(tag); }

private:
    static bool IsSmall(eTag t) { return t == eTag::MoneyType || t == eTag::IconGradeItem || t == eTag::IconGradeRaid; }
    float m_width = 0.0f;
    float m_height = 0.0f;
};

// A laid-out text.
struct LabelWitchImageStruct {
    std::string sourceText;
    std::string convertText;
    std::vector<float> rowWidths;
    float maxRowWidth = 0.0f;
    std::vector<ImageInLabelStruct> images;
    engine::Vector2 tailPos{};
};

class UIHyperTextManager : public Singleton<UIHyperTextManager> {
public:
    static constexpr std::string_view MAKE_BOLD = "[b]{0}[/b]";
    static constexpr std::string_view MAKE_ITALICS = "[i]{0}[/i]";
    static constexpr std::string_view MAKE_Line = "[u]{0}[/u]";
    static constexpr std::string_view MAKE_STRIKETHROUGH = "[s]{0}[/s]";
    static constexpr std::string_view MAKE_SUB = "[sub]{0}[/sub]";
    static constexpr std::string_view MAKE_SUP = "[sup]{0}[/sup]";
    static constexpr std::string_view MAKE_COLOR = "[{0}]{1}[-]";
    static constexpr std::string_view MAKE_U = "[u]{0}[/u]";
    static constexpr std::string_view MAKE_URL = "[url={0}]{1}[/url]";
    static constexpr std::string_view MAKE_LINK = "[url={0}]";
    static constexpr std::string_view MAKE_PREFIX = "{0}:{1},";
    static constexpr std::string_view MAKE_PREFIX_BRACKET = "[{0}:{1}]";
    static constexpr std::string_view MAKE_CHAT = "[{0}]({1}{2}){3}[-]";
    static constexpr std::string_view MAKE_CORPS = "【{0}】{1}";

    using Pairs = std::map<eTag, std::string>;

    // The tag name of values 1 ... 16; "" for any other.
    static std::string_view GetTag(eTag tag);
    // The tag of a name (exact, case-sensitive); None for names not in the table.
    static eTag GetTag(std::string_view name);

    // Lays `iText` out for `iLabel`; an all-empty record for an empty text or no label.
    LabelWitchImageStruct CalculatePrintedSize(std::string_view iText, ui::UILabel* iLabel, float iSpaceWidth,
                                               int iResizeWidth, float iImageHeight);
    // The target of a whole link symbol ("[url=...]"); "" for empty texts or texts of 7 bytes
    // or fewer; nullopt for other texts.
    static std::optional<std::string> GetLinkOfMakeUrl(std::string_view text);
    // Reads a link target: the first piece gives the main tag and value, every piece with a
    // known tag goes into the pairs (created on first use; the first occurrence wins).
    static void UnMakeCustomLink(std::string_view link, eTag& tag, std::string& value, std::optional<Pairs>& pairs);
    // The text without markup except face images; nullopt for an empty text.
    static std::optional<std::string> UnMakeChatText(std::string_view text);

    // The image symbol at `pos` ("[" tag ":" value "]"); on success `pos` moves past it.
    static bool ParseImage(std::string_view text, std::size_t& pos, ImageInLabelStruct* image);
    // Layout form of a symbol at `pos`: -1 for no symbol, else its width (markup 0, an image
    // its placeholder's); `symbol` receives the markup text or the placeholder's spaces.
    static float ParseSymbol(std::string_view text, std::size_t& pos, float spaceWidth, float imageHeight,
                             std::string& symbol, ImageInLabelStruct* image);
    // Wraps into the shared settings' region, images at their default size; false for nothing.
    static bool WrapText(std::string_view text, float spaceWidth, std::string& finalText);

    static bool IsImage(eTag tag);
    static bool IsSpace(char32_t ch) { return ch == U' ' || ch == U'\u200A' || ch == U'\u200B'; }
    static bool IsEastern(std::string_view text);
};

} // namespace vor::Manager
