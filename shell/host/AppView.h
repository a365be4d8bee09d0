#pragma once
// AppView: the template's update view. It listens to the update messages and keeps the last
// one as its text. The worker-thread service's reports reach it on their own threads, so the
// text is guarded.

#include "shell/host/View.h"

#include <mutex>
#include <string>
#include <vector>

namespace vor {

class AppView : public View {
public:
    // The last message's text.
    std::string Message() const;

    void OnMessage(IMessage& message) override;
    void UpdateMessage(const std::string& data);
    void UpdateExtract(const std::string& data);
    void UpdateDownload(const std::string& data);
    void UpdateProgress(const std::string& data);
    void LoadTempleteFinish();
    void CheckFinish();
    // The localised text of `message`.
    std::string GetMessage() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static const std::vector<std::string>& MessageList();
    void SetText(std::string text);

    mutable std::mutex m_lock;
    std::string message;
};

} // namespace vor
