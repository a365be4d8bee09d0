/*
 * Shows a label's text as a growing prefix of mFullText. Awake and OnEnable take the text, Update
 * turns elapsed game time into a character count, and Show cuts the prefix, sets the label and
 * runs onFinished when typing ends.
 */
#include "platform/ui/TypewriterEffect.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/ui/NGUIText.h"
#include "platform/ui/UIWidget.h"

namespace vor::ui {

void TypewriterEffect::Awake() {
    if (const auto* label = GetComponent<UILabel>()) {
        mFullText = label->text();
        m_shownBytes = mFullText.size();
    }
}

void TypewriterEffect::OnEnable() {
    // A text set on the label while the effect slept is the one to type next.
    if (const auto* label = GetComponent<UILabel>()) {
        // Compared with the shown prefix, so a half-typed "Hel" of "Hello" does not pass for a new
        // text.
        if (label->text() != std::string_view(mFullText).substr(0, m_shownBytes)) {
            mFullText = label->text();
        }
    }
    m_elapsed = 0.0f;
    Show(0); // every waking types the text again
}

void TypewriterEffect::Show(std::size_t chars) {
    std::size_t bytes = 0;
    for (std::size_t n = 0; n < chars && bytes < mFullText.size(); ++n) {
        NGUIText::NextCodePoint(mFullText, bytes);
    }
    const bool wasTyping = m_typing;
    m_shown = chars;
    m_shownBytes = bytes;
    m_typing = bytes < mFullText.size();
    if (auto* label = GetComponent<UILabel>()) {
        label->SetText(std::string_view(mFullText).substr(0, bytes));
    }
    // m_typing starts as true, so an empty text finishes in its first Show(0).
    if (wasTyping && !m_typing) {
        EventDelegate::Execute(onFinished);
    }
}

void TypewriterEffect::Update() {
    if (!m_typing || charsPerSecond <= 0) {
        return;
    }
    m_elapsed += engine::Time::deltaTime();
    const auto due = static_cast<std::size_t>(m_elapsed * static_cast<float>(charsPerSecond));
    if (due > m_shown) {
        Show(due);
    }
}

void TypewriterEffect::Finish() {
    m_elapsed = 0.0f;
    // UTF-8 text has no more characters than bytes, so this count reaches the end.
    Show(mFullText.size());
}

void TypewriterEffect::ResetToBeginning() {
    m_elapsed = 0.0f;
    Show(0);
}

} // namespace vor::ui
