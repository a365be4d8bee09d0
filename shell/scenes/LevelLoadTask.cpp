/*
 * Loads a scene in one Process call, or starts an asynchronous load on the first call and polls it
 * on later ones, setting the task's state before it tells the callback.
 */
#include "shell/scenes/LevelLoadTask.h"

namespace vor {

LevelLoadTask::LevelLoadTask(std::string sceneName, bool isAdd, bool isAsync, OnProgress onProgress) {
    if (sceneName.empty()) {
        TaskFail();
        return;
    }
    mSceneName = std::move(sceneName);
    mIsAdd = isAdd;
    mIsAsync = isAsync;
    mOnProgress = std::move(onProgress);
}

void LevelLoadTask::Process() {
    VOR_HOOK(&LevelLoadTask::Process, this);
    const auto mode = mIsAdd ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single;
    if (!mIsAsync) {
        // Checked up front, so an unregistered name ends as a failed task and never reaches
        // LoadScene.
        if (!engine::SceneManager::IsRegistered(mSceneName)) {
            TaskFail();
            Report(0.0f, -1);
            return;
        }
        engine::SceneManager::LoadScene(mSceneName, mode);
        TaskOk();
        Report(1.0f, 1);
        return;
    }
    // The kept operation marks the load as started; without this test each call would begin
    // another.
    if (!mOpr) {
        mOpr = engine::SceneManager::LoadSceneAsync(mSceneName, mode);
        if (!mOpr) {
            TaskFail();
            Report(0.0f, -1);
            return;
        }
    }
    if (!mOpr->isDone()) {
        Report(mOpr->progress(), 0);
        return;
    }
    TaskOk();
    Report(1.0f, 1);
}

} // namespace vor
