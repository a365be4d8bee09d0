// The scene root's load runs: the queued loaders drained a few at a time across frames, each
// answer pre-creating the counted pooled instances. A run owns the loaders queued when it
// starts and counts its own answers, so runs that overlap (a preload during the start run)
// each finish after their own loads; the in-flight limit counts every run.

#include <deque>
#include <memory>

#include "battle/core/GameManager.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/Optimize.h"
#include "battle/rules/SpaceshipData.h"
#include "core/time/HostCoroutineManager.h"
#include "platform/hook/Hook.h"

namespace vor {

void GameManager::onLoadResources(const std::string& reName, std::int32_t count, FightResourceType type,
                                  eResourceType resourceType) {
    VOR_HOOK(&GameManager::onLoadResources, this, reName, count, type, resourceType);
    StartLoad(reName, count, type, resourceType, [this] { m_currentWorkingTaskCounter += 1; });
}

void GameManager::StartLoad(const std::string& reName, std::int32_t count, FightResourceType type,
                            eResourceType resourceType, Action reported) {
    VOR_HOOK(&GameManager::StartLoad, this, reName, count, type, resourceType, reported);
    engine::Ref<GameManager> self(this);
    FightResourceFactory::PreLoadResource(
        reName,
        [self, reName, count, type, resourceType, reported = std::move(reported)] {
            FightResourceFactory::CacheResource(reName, count, type, resourceType);
            if (GameManager* gm = self.get()) {
                reported();
                gm->m_loadingCount = std::max(gm->m_loadingCount - 1, 0);
            }
        },
        type, resourceType);
}

Routine GameManager::onLoadQueueResources(std::int32_t wave) {
    VOR_HOOK(&GameManager::onLoadQueueResources, this, wave);
    return LoadRun(wave, true);
}

Routine GameManager::LoadRun(std::int32_t wave, bool describes) {
    std::deque<loader> queue(m_loaderQueue.begin(), m_loaderQueue.end());
    m_loaderQueue.clear();
    const auto target = static_cast<std::int32_t>(queue.size());
    auto reported = std::make_shared<std::int32_t>(0);
    if (describes) {
        m_maxWorkingTaskCount = target;
        m_currentWorkingTaskCounter = 0;
        loadingWave = wave;
        loadFinish = false;
    }
    for (;;) {
        if (*reported >= target) {
            if (describes) {
                loadFinish = true;
            }
            co_return;
        }
        if (!queue.empty() && m_loadingCount < FightRuntimes::MaxLoadQueueCount) {
            m_loadingCount += 1;
            const loader next = std::move(queue.front());
            queue.pop_front();
            StartLoad(next.name, next.count, next.type, eResourceType::Global, [this, reported, describes] {
                *reported += 1;
                if (describes) {
                    m_currentWorkingTaskCounter += 1;
                }
            });
        }
        co_yield Optimize::endOfFrame();
    }
}

void GameManager::PreloadSpaceships(const std::vector<std::shared_ptr<SpaceshipData>>* spaceships) {
    VOR_HOOK(&GameManager::PreloadSpaceships, this, spaceships);
    if (spaceships != nullptr) {
        for (const auto& ship : *spaceships) {
            onCheckSpaceshipResources(ship.get());
        }
    }
    HostCoroutineManager::StartCoroutine(this, LoadRun(-1, false));
}

} // namespace vor
