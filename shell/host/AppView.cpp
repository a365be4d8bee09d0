#include "shell/host/AppView.h"

#include "platform/hook/Hook.h"
#include "platform/ui/Localization.h"
#include "shell/host/NotiConst.h"

#include <any>

namespace vor {

const std::vector<std::string>& AppView::MessageList() {
    VOR_HOOK(&AppView::MessageList);
    // "CheckFinish" twice, as the template lists it (CHECK_FINISH and CHECK_FAILD).
    static const std::vector<std::string> names{
        std::string(NotiConst::UPDATE_MESSAGE),       std::string(NotiConst::UPDATE_EXTRACT),
        std::string(NotiConst::UPDATE_DOWNLOAD),      std::string(NotiConst::UPDATE_PROGRESS),
        std::string(NotiConst::LOAD_TEMPLETE_FINISH), std::string(NotiConst::CHECK_FINISH),
        std::string(NotiConst::CHECK_FAILD),          std::string(NotiConst::CHECK_VERSION)};
    return names;
}

void AppView::Awake() {
    VOR_HOOK(&AppView::Awake, this);
    RemoveMessage(this, MessageList());
    RegisterMessage(this, MessageList());
}

void AppView::OnDestroy() {
    VOR_HOOK(&AppView::OnDestroy, this);
    RemoveMessage(this, MessageList());
}

void AppView::OnMessage(IMessage& msg) {
    VOR_HOOK(&AppView::OnMessage, this, msg);
    const std::string& name = msg.Name();
    auto bodyText = [&msg]() -> std::string {
        if (const auto* s = std::any_cast<std::string>(&msg.Body())) {
            return *s;
        }
        if (const auto* c = std::any_cast<const char*>(&msg.Body())) {
            return *c;
        }
        return {};
    };
    if (name == NotiConst::UPDATE_MESSAGE) {
        UpdateMessage(bodyText());
    } else if (name == NotiConst::UPDATE_EXTRACT) {
        UpdateExtract(bodyText());
    } else if (name == NotiConst::UPDATE_DOWNLOAD) {
        UpdateDownload(bodyText());
    } else if (name == NotiConst::UPDATE_PROGRESS) {
        UpdateProgress(bodyText());
    } else if (name == NotiConst::LOAD_TEMPLETE_FINISH) {
        LoadTempleteFinish();
    } else if (name == NotiConst::CHECK_FINISH) {
        CheckFinish();
    }
}

void AppView::UpdateMessage(const std::string& data) {
    VOR_HOOK(&AppView::UpdateMessage, this, data);
    SetText(data);
}
void AppView::UpdateExtract(const std::string& data) {
    VOR_HOOK(&AppView::UpdateExtract, this, data);
    SetText(data);
}
void AppView::UpdateDownload(const std::string& data) {
    VOR_HOOK(&AppView::UpdateDownload, this, data);
    SetText(data);
}
void AppView::UpdateProgress(const std::string& data) {
    VOR_HOOK(&AppView::UpdateProgress, this, data);
    SetText(data);
}
void AppView::LoadTempleteFinish() {
    VOR_HOOK(&AppView::LoadTempleteFinish, this);
    SetText("数据已经加载完成！！！！");
}
void AppView::CheckFinish() {
    VOR_HOOK(&AppView::CheckFinish, this);
    SetText("检查完成");
}

std::string AppView::GetMessage() const {
    VOR_HOOK(&AppView::GetMessage, this);
    return ui::Localization::Get(Message());
}

std::string AppView::Message() const {
    VOR_HOOK(&AppView::Message, this);
    std::lock_guard lock(m_lock);
    return message;
}

void AppView::SetText(std::string text) {
    VOR_HOOK(&AppView::SetText, this, text);
    std::lock_guard lock(m_lock);
    message = std::move(text);
}

} // namespace vor
