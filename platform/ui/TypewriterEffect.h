#pragma once
// TypewriterEffect: types its label's text out, charsPerSecond characters a second of game
// time. The whole text is taken from the label when the effect wakes (mFullText), and again
// on each enabling when the label's text was changed meanwhile (disable, set, enable restarts).

#include <string>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/ui/EventDelegate.h"

namespace vor::ui {

class UILabel;

class TypewriterEffect : public engine::MonoBehaviour {
public:
    int charsPerSecond = 20;
    std::string mFullText;
    // Run once each time the whole text has come out (typed or finished at once).
    std::vector<EventDelegate> onFinished;

    // Still typing.
    bool isActive() const { return m_typing; }
    // Shows the whole text at once.
    void Finish();
    // Starts typing again from the first character.
    void ResetToBeginning();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Show(std::size_t chars);
    std::size_t m_shown = 0;
    std::size_t m_shownBytes = 0; // of mFullText, on the label
    float m_elapsed = 0.0f;
    bool m_typing = true;
};

} // namespace vor::ui
