#pragma once
// LevelLoadTask: a step of the task list that loads one engine scene. The callback hears
// (0, -1) when the load cannot run, (progress, 0) while it runs and (1, 1) when it is done.

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/core/SceneManager.h"
#include "resources/tasks/ITask.h"

namespace vor {

class LevelLoadTask : public ITask {
public:
    using OnProgress = std::function<void(float progress, int state)>;

    // An empty name fails the task at once.
    LevelLoadTask(std::string sceneName, bool isAdd, bool isAsync, OnProgress onProgress);
    void Process() override;
    const std::string& SceneName() const { return mSceneName; }

private:
    void Report(float progress, int state) const {
        if (mOnProgress) {
            mOnProgress(progress, state);
        }
    }

    std::string mSceneName;
    bool mIsAdd = false;
    bool mIsAsync = false;
    std::shared_ptr<engine::AsyncOperation> mOpr;
    OnProgress mOnProgress;
};

} // namespace vor
