#pragma once
// UISuperLabel: a label that shows face emoji of its text as sprites. A face is a four-character
// key the emoji library knows ("[01]"); SetText replaces each by an invisible run of commas,
// measures where the key would have printed, and puts a sprite from the face atlas there.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/UIWidget.h"

namespace vor {

struct FacePostion {
    float posX = 0.0f; // label-local bottom-left corner of the sprite
    float posY = 0.0f;
    std::string faceName;
};

class UISuperLabel : public ui::UILabel {
public:
    engine::Ref<ui::UIAtlas> faceAtlas;
    int faceWH = 32;
    float m_offsetXEmoji = 0.0f;
    float m_offsetYEmoji = 5.0f;
    char spaceChar = ',';
    int spaceCount = 9;
    int faceNameLength = 4;
    std::vector<FacePostion> eList;
    std::vector<engine::Ref<ui::UISprite>> faceSprites;

    void SetText(std::string_view text);
    static bool ContainFace(std::string_view text);
    bool isFaceLabel(std::string_view text, std::size_t i) const;
    void DrawFace();
    ui::UISprite* GetSprite(std::size_t k);

private:
    // The widest line and the line count of `text` wrapped into this label's width.
    engine::Vector2 Measure(std::string_view text);
    std::string m_work;
    std::string m_placeholder;
    std::string m_wrapped;
};

} // namespace vor
