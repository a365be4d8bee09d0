#pragma once
// CachedGeometries: pools of the toolkit's element lists (positions, texture coordinates,
// colours), keyed by buffer length, so that redrawing widgets reuses buffers. Lists idle for
// a whole check period are dropped at the next collection, which runs at most every GC_TIME
// seconds of real time. Static; main thread only.

#include <memory>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector.h"
#include "platform/ui/ElementList.h"
#include "platform/ui/UIGeometry.h"

namespace vor {

class CachedGeometries {
public:
    static constexpr float GC_TIME = 120.0f;
    static constexpr float CHECK_POINT_GC_TIME = 30.0f;
    static constexpr float NOT_ZERO_GC_TIME = 30.0f;
    static constexpr int CACHE_INIT_SIZE = 32;

    // Idle lists of one element kind and one buffer length, with the stack's low-water mark.
    template <class T> class ListPool {
    public:
        ListPool() { pool.reserve(256); }
        void Push(ui::ElementListPtr<T> list) { pool.push_back(std::move(list)); }
        ui::ElementListPtr<T> Pop();
        int Count() const { return static_cast<int>(pool.size()); }
        void Release();
        void DoGarbageCollect(float curTime);

        std::vector<ui::ElementListPtr<T>> pool;
        int checkPointCount = 0;
        float checkPointTime = 0.0f;
    };

    // One element kind: the pooled lengths (sorted, no repeats), their pools at the same
    // places, and spare pool objects.
    template <class T> struct Kind {
        Kind();
        std::vector<int> cachedLength;
        std::vector<std::unique_ptr<ListPool<T>>> cachedLists;
        std::vector<std::unique_ptr<ListPool<T>>> poolStack;
        ListPool<T>* Find(int length) const;
    };

    static bool PushToCachedVector3s(ui::ElementListPtr<engine::Vector3>& target);
    static bool PushToCachedVector2s(ui::ElementListPtr<engine::Vector2>& target);
    static bool PushToCachedColor32s(ui::ElementListPtr<engine::Color32>& target);
    static void PushToCachedGeometries(ui::UIGeometry& geometry);

    static void PullFromCachedGeometries(int vertexCount, ui::ElementListPtr<engine::Vector3>& target);
    static void PullFromCachedGeometries(int vertexCount, ui::ElementListPtr<engine::Vector2>& target);
    static void PullFromCachedGeometries(int vertexCount, ui::ElementListPtr<engine::Color32>& target);
    // Positions and (when given) transformed positions, then texture coordinates, then colours.
    static void PullFromCachedGeometries(int vertexCount, ui::ElementListPtr<engine::Vector3>& verts,
                                         ui::ElementListPtr<engine::Vector2>& uvs,
                                         ui::ElementListPtr<engine::Color32>& cols,
                                         ui::ElementListPtr<engine::Vector3>* mRtpVerts);
    static void PullFromCachedGeometries(int vertexCount, ui::UIGeometry& geometry);

    // At most once a frame: a collection when GC_TIME of real time has passed since the last.
    static void CheckGarbageCollect();
    // The same check with the frame number and real time the caller has read.
    static void CheckGarbageCollect(int frame, float now);
    static void DoGarbageCollect();
    static void Destroy();

    static Kind<engine::Vector3>& vector3s();
    static Kind<engine::Vector2>& vector2s();
    static Kind<engine::Color32>& color32s();
    static const std::vector<int>& cachedLengthOfVector3() { return vector3s().cachedLength; }
    static const std::vector<int>& cachedLengthOfVector2() { return vector2s().cachedLength; }
    static const std::vector<int>& cachedLengthOfColor() { return color32s().cachedLength; }
    static int s_LastCheckFrame;
    static float s_LastCheckTime;
};

} // namespace vor
