/*
 * Sends ready-made sentences to the fight server and shows the ones that come in. A click on the
 * sentence button fills the list from WolfDAL and toggles it; a click on a row passes the
 * cool-down and goes out through FightDAL. Incoming talk takes the first idle one of two chat
 * items, which hides itself after a delay and is then free again.
 */
#include "battle/hud/panels/QuickChat.h"

#include <charconv>

#include "battle/core/GameProxy.h"
#include "battle/hud/widgets/ScreenCopy.h"
#include "battle/hud/widgets/ScreenFind.h"
#include "battle/hud/widgets/ScreenText.h"
#include "net/FightDAL.h"
#include "net/NetworkHost.h"
#include "net/WolfDAL.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/ScreenLog.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UITable.h"
#include "platform/ui/UIWidget.h"
#include "ui/notice/MessageManager.h"

namespace vor {

namespace {

// Sentences are numbered from 1 to this value. The number is the key in the message map and in
// dicSentence, and also the row object's name.
constexpr std::int32_t kSentences = 5;

// Assigns the handler rather than adding to it, so a second call replaces the first. A missing
// object is passed over.
void OnClick(engine::GameObject* go, std::function<void(engine::GameObject*)> fn) {
    if (go != nullptr) {
        ui::UIEventListener::Get(go)->onClick = std::move(fn);
    }
}

} // namespace

void QuickChat::ChatItem::Awake() {
    VOR_HOOK(&ChatItem::Awake, this);
    engine::GameObject* root = gameObject();
    chatText = hud::ChildOf<ui::UILabel>(root, "Label_Chat");
    nameText = hud::ChildOf<ui::UILabel>(root, "Label_Name");
    headGo = hud::At(root, "Tex_head");
    headFrameGo = hud::At(root, "Tex_head/Tex_frame");
    hud::Switch(headFrameGo.get(), true);
}

void QuickChat::ChatItem::OnEnable() {
    VOR_HOOK(&ChatItem::OnEnable, this);
    StartHide();
}

void QuickChat::ChatItem::OnDisable() {
    VOR_HOOK(&ChatItem::OnDisable, this);
    // A timer left running from this showing would cut the next one short.
    m_hide.Kill();
}

void QuickChat::ChatItem::StartHide() {
    VOR_HOOK(&ChatItem::StartHide, this);
    // The running timer is stopped first, so the delay counts from the latest call and two timers
    // never compete for the item.
    m_hide.Kill();
    const engine::Ref<ChatItem> self(this);
    m_hide = tween::DOVirtual::DelayedCall(
        static_cast<float>(chatCD),
        [self] {
            if (ChatItem* item = self.get()) {
                item->gameObject()->SetActive(false);
            }
        },
        false);
}

bool QuickChat::ChatItem::IsActive() const {
    VOR_HOOK(&QuickChat::ChatItem::IsActive, this);
    // Asks for the object's own switch, so an item that is on below a hidden parent still counts
    // as busy.
    const engine::GameObject* go = gameObject();
    return go != nullptr && go->activeSelf();
}

void QuickChat::ChatItem::Show(const std::string& name, const std::string& text, std::int32_t headId,
                               std::int32_t frameId) {
    VOR_HOOK(&ChatItem::Show, this, name, text, headId, frameId);
    // An item already on gets its delay restarted here. Switching on an idle one brings OnEnable,
    // which starts the delay itself. This comes before the labels are written because Awake, which
    // finds them, may not have run on an object that was never on.
    if (IsActive()) {
        StartHide();
    } else {
        gameObject()->SetActive(true);
    }
    const std::string shownName = hud::PeerText(name);
    const std::string shownText = hud::PeerText(text);
    if (ui::UILabel* label = nameText.get()) {
        label->SetText(shownName);
    }
    if (ui::UILabel* label = chatText.get()) {
        label->SetText(shownText);
    }
    // The scripts fill the portrait objects.
    Network::NetworkHost::CallMethod(
        "ToolHelper", "SetHeadIcon",
        {lua::Value(headId), Network::NetworkHost::WrapObject(headGo.get()), lua::Value(3)});
    Network::NetworkHost::CallMethod(
        "ToolHelper", "SetHeadFrame",
        {lua::Value(frameId), Network::NetworkHost::WrapObject(headFrameGo.get()), lua::Value(1)});
    ui::ScreenLog::Write("QuickChat: " + shownName + ": " + shownText);
}

void QuickChat::Awake() {
    VOR_HOOK(&QuickChat::Awake, this);
    engine::GameObject* root = gameObject();
    btnSentence = hud::At(root, "Btn_Sentence");
    objSentenceBg = hud::At(root, "bg");
    objHideSentence = hud::At(root, "bg/Btn_jiantou");
    objTempSentence = hud::At(root, "bg/Scroll View/Grid/Label_Sentence");
    engine::GameObject* grid = hud::At(root, "bg/Scroll View/Grid");
    girdSentence = grid != nullptr ? grid->GetComponent<ui::UIGrid>() : nullptr;
    // The template row is only copied from, so it stays hidden itself.
    hud::Switch(objTempSentence.get(), false);
    // The handlers hold a Ref instead of the bare pointer, so a click that comes after the panel
    // is gone does nothing.
    const engine::Ref<QuickChat> self(this);
    OnClick(btnSentence.get(), [self](engine::GameObject*) {
        if (QuickChat* chat = self.get()) {
            chat->OnBtnSentenceClick();
        }
    });
    OnClick(objHideSentence.get(), [self](engine::GameObject*) {
        if (QuickChat* chat = self.get()) {
            chat->OnBtnHideChatClick();
        }
    });
}

void QuickChat::OnEnable() {
    VOR_HOOK(&QuickChat::OnEnable, this);
    // The sentence list is closed whenever the panel comes up, whatever its state was before.
    hud::Switch(objSentenceBg.get(), false);
}

void QuickChat::Start() {
    VOR_HOOK(&QuickChat::Start, this);
    engine::GameObject* root = gameObject();
    itemChat1 = hud::AddIfAbsent<ChatItem>(hud::At(root, "UI_Chat/Grid/UI_Chat1"));
    itemChat2 = hud::AddIfAbsent<ChatItem>(hud::At(root, "UI_Chat/Grid/UI_Chat2"));
    lua::Results call = Network::NetworkHost::CallObjectMethod("DefineParameterLibrary", "GetValueByKey",
                                                               {lua::Value("WOLF_TEAM_QUICK_TALK_CD")});
    if (!call.ok) {
        log::ErrorAt("QuickChat.Show", "DefineParameterLibrary.GetValueByKey raised an error; the cool-down stays");
    }
    const std::vector<lua::Value> answer = std::move(call.values);
    // The script may answer with a number or a text. A number loses its fraction, 3.9 becoming 3;
    // a text counts by its leading digits, "12" giving 12. With any other answer chatCD keeps its
    // value.
    if (!answer.empty() && answer.front().IsNumber()) {
        chatCD = static_cast<std::int32_t>(answer.front().AsNumber());
    } else if (!answer.empty() && answer.front().IsString()) {
        std::int32_t value = 0;
        const std::string_view s = answer.front().AsString();
        if (std::from_chars(s.data(), s.data() + s.size(), value).ec == std::errc{}) {
            chatCD = value;
        } else {
            log::WarningAt("QuickChat.Show", "WOLF_TEAM_QUICK_TALK_CD missing");
        }
    } else {
        log::WarningAt("QuickChat.Show", "WOLF_TEAM_QUICK_TALK_CD missing");
    }
}

void QuickChat::Show(bool isShow) {
    VOR_HOOK(&QuickChat::Show, this, isShow);
    hud::Switch(gameObject(), isShow);
}

void QuickChat::InitMsg() {
    VOR_HOOK(&QuickChat::InitMsg, this);
    const std::map<std::int32_t, std::string>& msgs = WolfDAL::Instance().GetMsg();
    if (msgs.empty()) {
        isInitMsg = true;
        return;
    }
    engine::GameObject* grid = girdSentence ? girdSentence->gameObject() : nullptr;
    for (std::int32_t n = 1; n <= kSentences; ++n) {
        // A row is made once and kept in dicSentence, so later calls only renew its text. A copy
        // that failed is not stored and is tried again on the next call.
        if (!dicSentence.contains(n)) {
            engine::GameObject* row =
                hud::CopyRow(objTempSentence.get(), grid != nullptr ? grid->transform() : nullptr);
            if (row == nullptr) {
                continue;
            }
            const engine::Ref<QuickChat> self(this);
            OnClick(row, [self](engine::GameObject* go) {
                if (QuickChat* chat = self.get()) {
                    chat->OnSentenceClick(go);
                }
            });
            row->SetName(std::to_string(n));
            dicSentence[n] = row->GetComponent<ui::UILabel>();
        }
        const auto it = msgs.find(n);
        ui::UILabel* label = dicSentence[n].get();
        // A sentence that is absent or empty leaves the label's text untouched.
        if (it != msgs.end() && !it->second.empty() && label != nullptr) {
            label->SetText(hud::PeerText(it->second));
        }
    }
    if (ui::UIGrid* g = girdSentence.get()) {
        g->Reposition();
    }
    isInitMsg = true;
}

void QuickChat::OnBtnSentenceClick() {
    VOR_HOOK(&QuickChat::OnBtnSentenceClick, this);
    // Runs on each click, also on the one that closes the list, so changed sentences are picked up
    // without a separate signal.
    InitMsg();
    if (engine::GameObject* bg = objSentenceBg.get()) {
        bg->SetActive(!bg->activeSelf());
    }
}

void QuickChat::OnBtnHideChatClick() {
    VOR_HOOK(&QuickChat::OnBtnHideChatClick, this);
    hud::Switch(objSentenceBg.get(), false);
}

void QuickChat::OnSentenceClick(engine::GameObject* row) {
    VOR_HOOK(&QuickChat::OnSentenceClick, this, row);
    const float now = engine::Time::realtimeSinceStartup();
    // With a cool-down of 5 and the last accepted click at 100 s, a click at 105 s is still
    // refused and one at 105.1 s passes. A refused click does not touch the timer, so repeated
    // clicking does not prolong the wait.
    if (now - timer <= static_cast<float>(chatCD)) {
        if (MessageManager* notice = MessageManager::Instance()) {
            notice->CommonHint("通讯冷却中，请稍后");
        }
        return;
    }
    timer = now;
    std::int32_t n = 0;
    // The conditional yields a temporary string, which the const reference keeps alive to the end
    // of the function, so the pointers given to from_chars stay valid.
    const std::string& name = row != nullptr ? row->name() : std::string();
    // A name that does not start with a number leaves n at 0, outside the row numbers 1 to 5.
    std::from_chars(name.data(), name.data() + name.size(), n);
    const std::map<std::int32_t, std::string>& msgs = WolfDAL::Instance().GetMsg();
    const auto it = msgs.find(n);
    if (it != msgs.end() && !it->second.empty()) {
        FightDAL::Instance().C2SFastTalk(it->second);
    }
}

void QuickChat::ShowFastTalk(const std::string& name, const std::string& text, std::int32_t headId,
                             std::int32_t headFrameId) {
    VOR_HOOK(&QuickChat::ShowFastTalk, this, name, text, headId, headFrameId);
    // Talk is dropped while the panel is off or no game data exists.
    if (!isActiveAndEnabled() || GameProxy::Instance().LogicRequestGameData() == nullptr) {
        return;
    }
    // The first item is preferred. When both are busy the message is dropped, neither queued nor
    // written over a visible one.
    ChatItem* item = nullptr;
    if (ChatItem* first = itemChat1.get(); first != nullptr && !first->IsActive()) {
        item = first;
    } else if (ChatItem* second = itemChat2.get(); second != nullptr && !second->IsActive()) {
        item = second;
    }
    if (item != nullptr) {
        item->Show(name, text, headId, headFrameId);
    }
}

} // namespace vor
