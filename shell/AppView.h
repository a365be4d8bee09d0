#pragma once
// AppView: the template's update view. It listens to the update messages and keeps the last
// one as its text.

#include "shell/View.h"

#include <string>
#include <vector>

namespace vor {

class AppView : public View {
public:
    std::string message;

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
};

} // namespace vor
