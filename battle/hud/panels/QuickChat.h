#pragma once
// The quick chat of the team modes: a button opens up to five prepared sentences; a tap sends
// one to the side's other members through the game server (rate-limited by a cool-down from
// the game's parameter table); team mates' sentences show as up to two bubbles.

#include <cstdint>
#include <map>
#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/tween/DOVirtual.h"
#include "platform/ui/UITable.h"
#include "platform/ui/UIWidget.h"

namespace vor {

class QuickChat final : public engine::MonoBehaviour {
public:
    // One bubble: a sentence with its sender's name and portrait, hidden chatCD seconds after
    // it was last shown.
    class ChatItem final : public engine::MonoBehaviour {
    public:
        void Show(const std::string& name, const std::string& text, std::int32_t headId, std::int32_t frameId);
        bool IsActive() const;

        engine::Ref<ui::UILabel> chatText;
        engine::Ref<ui::UILabel> nameText;
        engine::Ref<engine::GameObject> headGo;
        engine::Ref<engine::GameObject> headFrameGo;

    protected:
        void Awake() override;
        void OnEnable() override;
        void OnDisable() override;

    private:
        void StartHide();
        tween::Tween m_hide;
    };

    static inline std::int32_t chatCD = 0;

    void Show(bool isShow);
    void ShowFastTalk(const std::string& name, const std::string& text, std::int32_t headId, std::int32_t headFrameId);
    void OnBtnSentenceClick();
    void OnBtnHideChatClick();
    void OnSentenceClick(engine::GameObject* row);

    engine::Ref<engine::GameObject> btnSentence;
    engine::Ref<engine::GameObject> objSentenceBg;
    engine::Ref<engine::GameObject> objHideSentence;
    engine::Ref<engine::GameObject> objTempSentence;
    engine::Ref<ui::UIGrid> girdSentence;
    std::map<std::int32_t, engine::Ref<ui::UILabel>> dicSentence;
    engine::Ref<ChatItem> itemChat1;
    engine::Ref<ChatItem> itemChat2;
    float timer = 0.0f;
    bool isInitMsg = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    void InitMsg();
};

} // namespace vor
