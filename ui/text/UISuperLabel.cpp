/*
 * Shows emoji in a label by replacing each known key with invisible filler and laying a sprite
 * over it. SetText edits a working copy, takes each position from Measure and collects the faces
 * in eList. DrawFace then matches that list to pooled sprites from GetSprite, and the base label
 * receives the edited text last.
 */
#include "ui/text/UISuperLabel.h"

#include <algorithm>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"
#include "platform/ui/NGUIText.h"
#include "ui/text/EmojiLibaray.h"

namespace vor {

bool UISuperLabel::ContainFace(std::string_view text) {
    VOR_HOOK(&UISuperLabel::ContainFace, text);
    // A cheap first test that ignores order: "]a[" passes too, and the scan in SetText then finds
    // no key.
    return text.find('[') != std::string_view::npos && text.find(']') != std::string_view::npos;
}

bool UISuperLabel::isFaceLabel(std::string_view text, std::size_t i) const {
    VOR_HOOK(&UISuperLabel::isFaceLabel, this, text, i);
    // Only four-byte keys such as "[01]" can match. The length test has to come first to keep
    // text[i + 3] in range.
    return i + 4 <= text.size() && text[i] == '[' && text[i + 3] == ']' &&
           Manager::EmojiLibaray::Instance().ExistEmojiByKey(text.substr(i, 4));
}

engine::Vector2 UISuperLabel::Measure(std::string_view text) {
    VOR_HOOK(&UISuperLabel::Measure, this, text);
    UpdateNGUIText();
    ui::NGUIText::regionWidth = width();
    ui::NGUIText::regionHeight = 1000000;
    ui::NGUIText::maxLines = 0;
    ui::NGUIText::WrapText(text, m_wrapped);
    // Lines count from 1, so a text without a break gives 1.
    const float lines = static_cast<float>(std::count(m_wrapped.begin(), m_wrapped.end(), '\n') + 1);
    return {ui::NGUIText::CalculatePrintedSize(m_wrapped).x, lines};
}

void UISuperLabel::SetText(std::string_view text) {
    VOR_HOOK(&UISuperLabel::SetText, this, text);
    m_work.assign(text);
    if (!m_work.empty() && ContainFace(m_work)) {
        spacingY = faceWH - fontSize - 8;
        eList.clear();
        for (std::size_t i = 0; i < m_work.size(); ++i) {
            if (!isFaceLabel(m_work, i)) {
                continue;
            }
            // Earlier keys are already replaced in m_work, so their filler counts towards this
            // position.
            engine::Vector2 at = Measure(std::string_view(m_work).substr(0, i + 1));
            m_placeholder.clear();
            // A face that would cross the right edge starts a new line: at 180 in a width of 200,
            // a faceWH of 32 reaches 212.
            if (at.x + static_cast<float>(faceWH) > static_cast<float>(width())) {
                m_placeholder += '\n';
                at.y += 1.0f;
                at.x = 0.0f;
            }
            eList.push_back({at.x + m_offsetXEmoji, m_offsetYEmoji - at.y * static_cast<float>(faceWH),
                             m_work.substr(i, static_cast<std::size_t>(faceNameLength))});
            m_placeholder += "[ffffff00]";
            // The max stops a negative count from turning into a huge unsigned size.
            m_placeholder.append(static_cast<std::size_t>(std::max(spaceCount, 0)), spaceChar);
            m_placeholder += "[-]";
            m_work.replace(i, static_cast<std::size_t>(faceNameLength), m_placeholder);
            // The loop adds the last step: a 20-byte filler at 5 sets `i` to 24, and scanning
            // resumes at 25.
            i += m_placeholder.size() - 1; // on with the first character after it
        }
        DrawFace();
    } else {
        eList.clear();
        for (const auto& sprite : faceSprites) {
            if (sprite) {
                sprite->gameObject()->SetActive(false);
            }
        }
    }
    // The qualified call reaches the base version; a plain SetText would call this method again.
    ui::UILabel::SetText(m_work);
}

void UISuperLabel::DrawFace() {
    VOR_HOOK(&UISuperLabel::DrawFace, this);
    for (std::size_t k = 0; k < eList.size(); ++k) {
        ui::UISprite* sprite = GetSprite(k);
        sprite->gameObject()->SetActive(true);
        sprite->spriteName = eList[k].faceName;
        sprite->transform()->SetLocalPosition({eList[k].posX, eList[k].posY, 0.0f});
    }
    // Sprites beyond the current faces are hidden, not destroyed, so GetSprite can hand them out
    // again.
    for (std::size_t k = eList.size(); k < faceSprites.size(); ++k) {
        if (faceSprites[k]) {
            faceSprites[k]->gameObject()->SetActive(false);
        }
    }
}

ui::UISprite* UISuperLabel::GetSprite(std::size_t k) {
    VOR_HOOK(&UISuperLabel::GetSprite, this, k);
    if (k < faceSprites.size() && faceSprites[k]) {
        return faceSprites[k].get();
    }
    engine::GameObject* go = engine::GameObject::Create("face", transform());
    go->SetLayer(gameObject()->layer());
    auto* sprite = go->AddComponent<ui::UISprite>();
    sprite->SetAtlas(faceAtlas.get());
    sprite->depth = depth + 5;
    sprite->pivotOffset = {0.0f, 0.0f};
    sprite->SetWidth(32);
    sprite->SetHeight(32);
    // An emptied slot is refilled in place to keep its index. DrawFace asks in ascending order, so
    // an appended sprite lands at k.
    if (k < faceSprites.size()) {
        faceSprites[k] = sprite;
    } else {
        faceSprites.emplace_back(sprite);
    }
    return sprite;
}

} // namespace vor
