/*
 * Recycles the position, UV and colour lists of UI geometry, so that a rebuild can take over a
 * used buffer instead of allocating one. Each element type has one shared Kind: a sorted table of
 * buffer lengths with a pool of lists for each length. Pushing files a list under its length and
 * leaves the caller's pointer empty. Pulling looks up the shortest registered length that fits,
 * may swap the caller's list for a pooled one, and enlarges a list that is still too short.
 * Garbage collection drops the lists a pool has not needed since its checkpoint.
 */
#include "ui/pools/CachedGeometries.h"

#include <algorithm>
#include <bit>
#include <exception>
#include <string>

#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "ui/pools/CollectionClock.h"

namespace vor {
namespace {

using engine::Color32;
using engine::Vector2;
using engine::Vector3;
template <class T> using Kind = CachedGeometries::Kind<T>;
template <class T> using ListPool = CachedGeometries::ListPool<T>;

// The sign test comes first because the cast would turn the lowest int into a single set bit. Zero
// and negative lengths count as no power of two.
bool IsPowerOfTwo(int n) {
    return n > 0 && std::has_single_bit(static_cast<unsigned>(n));
}

float Now() {
    return engine::Time::realtimeSinceStartup();
}

// Takes the pool of `length` out of the kind; its object goes back to the spares.
template <class T> void Unregister(Kind<T>& kind, int length) {
    const auto it = std::lower_bound(kind.cachedLength.begin(), kind.cachedLength.end(), length);
    if (it == kind.cachedLength.end() || *it != length) {
        log::Error("logic error!!"); // the lengths and their pools are kept together: never seen
        return;
    }
    // The index is taken while `it` is valid and serves both vectors, which must lose the same
    // slot to stay parallel. The pool is moved to the spares before its slot is erased; erasing
    // first would destroy it.
    const auto at = it - kind.cachedLength.begin();
    kind.cachedLists[static_cast<std::size_t>(at)]->Release();
    kind.poolStack.push_back(std::move(kind.cachedLists[static_cast<std::size_t>(at)]));
    kind.cachedLists.erase(kind.cachedLists.begin() + at);
    kind.cachedLength.erase(it);
}

// Hands the list over to the pool of its exact length, registering that length if it is new.
// Returns false only for a null target. An exception is logged and the result is still true, with
// the target empty.
template <class T> bool Push(Kind<T>& kind, ui::ElementListPtr<T>& target) {
    if (!target) {
        return false;
    }
    try {
        const int length = target->bufferLength();
        ListPool<T>* pool = kind.Find(length);
        if (pool == nullptr) {
            std::unique_ptr<ListPool<T>> spare;
            if (!kind.poolStack.empty()) {
                spare = std::move(kind.poolStack.back());
                kind.poolStack.pop_back();
            } else {
                spare = std::make_unique<ListPool<T>>();
            }
            // The raw pointer outlives the move below, since moving the unique_ptr leaves the pool
            // object where it is.
            pool = spare.get();
            // Both vectors get the new entry at the same sorted position, which the binary
            // searches here and in Find rely on. With lengths 64 and 256, a new 128 goes in at
            // index 1.
            const auto at = std::lower_bound(kind.cachedLength.begin(), kind.cachedLength.end(), length) -
                            kind.cachedLength.begin();
            kind.cachedLength.insert(kind.cachedLength.begin() + at, length);
            kind.cachedLists.insert(kind.cachedLists.begin() + at, std::move(spare));
        }
        pool->Push(std::move(target));
    } catch (const std::exception& e) {
        log::Error(std::string("CachedGeometries.Push : ") + e.what());
    }
    target.reset();
    return true;
}

// Leaves `target` with room for `vertexCount` elements, from the pools or by enlarging the list it
// already holds. A null target is filled only from a pool, or with a new list when the count is
// zero or less; otherwise it stays null and an error is logged.
template <class T> void Pull(Kind<T>& kind, int vertexCount, ui::ElementListPtr<T>& target) {
    // Only the first length that fits is tried. If its pool is empty, longer ones are not
    // searched.
    const auto it = std::lower_bound(kind.cachedLength.begin(), kind.cachedLength.end(), vertexCount);
    if (it != kind.cachedLength.end()) {
        // Copied, because Unregister and Push change the vectors that `it` points into.
        const int length = *it;
        ListPool<T>& pool = *kind.cachedLists[static_cast<std::size_t>(it - kind.cachedLength.begin())];
        // Keeps a list that fits and is no longer than the pooled one. For 100 vertices and a
        // pooled length of 128, a list of 128 stays, while one of 64 is swapped as too short and
        // one of 512 as longer than needed.
        const bool keep = target && target->bufferLength() >= vertexCount && length >= target->bufferLength();
        if (!keep && pool.Count() > 0) {
            ui::ElementListPtr<T> taken = pool.Pop();
            taken->Clear();
            // Lengths that are powers of two stay registered even when empty, as Allocate below
            // rounds up to a power of two and they are likely to come back. Odd lengths leave the
            // table with their last list.
            if (pool.Count() == 0 && !IsPowerOfTwo(length)) {
                Unregister(kind, length);
            }
            if (target) {
                Push(kind, target);
            }
            target = std::move(taken);
        }
    }
    if (vertexCount <= 0) {
        if (!target) {
            target = std::make_unique<ui::ElementList<T>>();
        }
    } else if (target && target->bufferLength() < vertexCount) {
        // Rounds up to a power of two, but not below CACHE_INIT_SIZE: 100 vertices ask for 128
        // elements, or for CACHE_INIT_SIZE if that is larger.
        target->Allocate(std::max(static_cast<int>(std::bit_ceil(static_cast<unsigned>(vertexCount))),
                                  CachedGeometries::CACHE_INIT_SIZE));
    }
    if (!target) {
        log::Error("fail to PullFromCachedGeometries");
    }
}

template <class T> void Collect(Kind<T>& kind, float now) {
    for (std::size_t i = 0; i < kind.cachedLength.size();) {
        ListPool<T>& pool = *kind.cachedLists[i];
        pool.DoGarbageCollect(now);
        if (pool.Count() == 0 && !IsPowerOfTwo(kind.cachedLength[i])) {
            Unregister(kind, kind.cachedLength[i]);
            // Unregister has moved the next length into slot `i`, so advancing here would skip it.
            continue;
        }
        ++i;
    }
}

template <class T> void Clear(Kind<T>& kind) {
    kind.cachedLength.clear();
    kind.cachedLists.clear();
    kind.poolStack.clear();
}

} // namespace

int CachedGeometries::s_LastCheckFrame = -1;
float CachedGeometries::s_LastCheckTime = 0.0f;

template <class T> ui::ElementListPtr<T> CachedGeometries::ListPool<T>::Pop() {
    VOR_HOOK(&CachedGeometries::ListPool<T>::Pop, this);
    if (pool.empty()) {
        return nullptr;
    }
    ui::ElementListPtr<T> top = std::move(pool.back());
    pool.pop_back();
    // Keeps checkPointCount as the lowest level the pool has reached since the checkpoint, and
    // restarts the wait whenever that level is met or undercut.
    if (Count() <= checkPointCount) {
        checkPointCount = Count();
        checkPointTime = Now();
    }
    return top;
}

// Resets the checkpoint along with the lists, since the object is reused for another length and
// must not carry the old count over.
template <class T> void CachedGeometries::ListPool<T>::Release() {
    VOR_HOOK(&CachedGeometries::ListPool<T>::Release, this);
    pool.clear();
    checkPointCount = 0;
    checkPointTime = 0.0f;
}

template <class T> void CachedGeometries::ListPool<T>::DoGarbageCollect(float curTime) {
    VOR_HOOK(&CachedGeometries::ListPool<T>::DoGarbageCollect, this, curTime);
    if (checkPointCount != 0) {
        if (curTime - checkPointTime <= CHECK_POINT_GC_TIME) {
            return;
        }
        // Drops as many lists as were never needed since the checkpoint. With a checkpoint of 5,
        // pops down to 3 and pushes back up to 6, three lists go and three remain, which become
        // the new checkpoint.
        for (int n = std::min(checkPointCount, Count()); n > 0; --n) {
            pool.pop_back();
        }
    } else if (curTime <= NOT_ZERO_GC_TIME) {
        return;
    }
    checkPointCount = Count();
    checkPointTime = curTime;
}

template <class T> CachedGeometries::Kind<T>::Kind() {
    cachedLength.reserve(CACHE_INIT_SIZE);
    cachedLists.reserve(CACHE_INIT_SIZE);
    poolStack.reserve(CACHE_INIT_SIZE);
    // Stocks empty pools in advance, so Push creates one only when these spares run out.
    for (int i = 0; i < CACHE_INIT_SIZE; ++i) {
        poolStack.push_back(std::make_unique<ListPool<T>>());
    }
}

template <class T> CachedGeometries::ListPool<T>* CachedGeometries::Kind<T>::Find(int length) const {
    VOR_HOOK(&CachedGeometries::Kind<T>::Find, this, length);
    const auto it = std::lower_bound(cachedLength.begin(), cachedLength.end(), length);
    return it != cachedLength.end() && *it == length
               ? cachedLists[static_cast<std::size_t>(it - cachedLength.begin())].get()
               : nullptr;
}

// The template members are defined in this source file, so the three element types are
// instantiated here for other files to link against.
template class CachedGeometries::ListPool<Vector3>;
template class CachedGeometries::ListPool<Vector2>;
template class CachedGeometries::ListPool<Color32>;
template struct CachedGeometries::Kind<Vector3>;
template struct CachedGeometries::Kind<Vector2>;
template struct CachedGeometries::Kind<Color32>;

CachedGeometries::Kind<Vector3>& CachedGeometries::vector3s() {
    VOR_HOOK_AS(CachedGeometries::Kind<Vector3> & (*)(), &CachedGeometries::vector3s);
    static Kind<Vector3> kind;
    return kind;
}
CachedGeometries::Kind<Vector2>& CachedGeometries::vector2s() {
    VOR_HOOK_AS(CachedGeometries::Kind<Vector2> & (*)(), &CachedGeometries::vector2s);
    static Kind<Vector2> kind;
    return kind;
}
CachedGeometries::Kind<Color32>& CachedGeometries::color32s() {
    VOR_HOOK_AS(CachedGeometries::Kind<Color32> & (*)(), &CachedGeometries::color32s);
    static Kind<Color32> kind;
    return kind;
}

bool CachedGeometries::PushToCachedVector3s(ui::ElementListPtr<Vector3>& target) {
    VOR_HOOK(&CachedGeometries::PushToCachedVector3s, target);
    return Push(vector3s(), target);
}

bool CachedGeometries::PushToCachedVector2s(ui::ElementListPtr<Vector2>& target) {
    VOR_HOOK(&CachedGeometries::PushToCachedVector2s, target);
    return Push(vector2s(), target);
}

bool CachedGeometries::PushToCachedColor32s(ui::ElementListPtr<Color32>& target) {
    VOR_HOOK(&CachedGeometries::PushToCachedColor32s, target);
    return Push(color32s(), target);
}

// Null lists are skipped, so a geometry without mRtpVerts can be passed as it is.
void CachedGeometries::PushToCachedGeometries(ui::UIGeometry& geometry) {
    VOR_HOOK(&CachedGeometries::PushToCachedGeometries, geometry);
    PushToCachedVector3s(geometry.verts);
    PushToCachedVector2s(geometry.uvs);
    PushToCachedColor32s(geometry.cols);
    PushToCachedVector3s(geometry.mRtpVerts);
}

void CachedGeometries::PullFromCachedGeometries(int vertexCount, ui::ElementListPtr<Vector3>& target) {
    VOR_HOOK_AS(void (*)(int, ui::ElementListPtr<Vector3>&), &CachedGeometries::PullFromCachedGeometries, vertexCount,
                target);
    Pull(vector3s(), vertexCount, target);
}

void CachedGeometries::PullFromCachedGeometries(int vertexCount, ui::ElementListPtr<Vector2>& target) {
    VOR_HOOK_AS(void (*)(int, ui::ElementListPtr<Vector2>&), &CachedGeometries::PullFromCachedGeometries, vertexCount,
                target);
    Pull(vector2s(), vertexCount, target);
}

void CachedGeometries::PullFromCachedGeometries(int vertexCount, ui::ElementListPtr<Color32>& target) {
    VOR_HOOK_AS(void (*)(int, ui::ElementListPtr<Color32>&), &CachedGeometries::PullFromCachedGeometries, vertexCount,
                target);
    Pull(color32s(), vertexCount, target);
}

void CachedGeometries::PullFromCachedGeometries(int vertexCount, ui::ElementListPtr<Vector3>& verts,
                                                ui::ElementListPtr<Vector2>& uvs, ui::ElementListPtr<Color32>& cols,
                                                ui::ElementListPtr<Vector3>* mRtpVerts) {
    VOR_HOOK_AS(void (*)(int, ui::ElementListPtr<Vector3>&, ui::ElementListPtr<Vector2>&, ui::ElementListPtr<Color32>&,
                         ui::ElementListPtr<Vector3>*),
                &CachedGeometries::PullFromCachedGeometries, vertexCount, verts, uvs, cols, mRtpVerts);
    Pull(vector3s(), vertexCount, verts);
    // A null pointer means the caller wants no such list. It is drawn from the same Kind as the
    // positions.
    if (mRtpVerts != nullptr) {
        Pull(vector3s(), vertexCount, *mRtpVerts);
    }
    Pull(vector2s(), vertexCount, uvs);
    Pull(color32s(), vertexCount, cols);
}

void CachedGeometries::PullFromCachedGeometries(int vertexCount, ui::UIGeometry& geometry) {
    VOR_HOOK_AS(void (*)(int, ui::UIGeometry&), &CachedGeometries::PullFromCachedGeometries, vertexCount, geometry);
    PullFromCachedGeometries(vertexCount, geometry.verts, geometry.uvs, geometry.cols, &geometry.mRtpVerts);
}

void CachedGeometries::CheckGarbageCollect() {
    VOR_HOOK_AS(void (*)(), &CachedGeometries::CheckGarbageCollect);
    const int frame = engine::Time::frameCount();
    // A cheap way out for repeated calls within the frame already recorded, before the clock is
    // read.
    if (frame != s_LastCheckFrame) {
        CheckGarbageCollect(frame, Now());
    }
}

void CachedGeometries::CheckGarbageCollect(int frame, float now) {
    VOR_HOOK_AS(void (*)(int, float), &CachedGeometries::CheckGarbageCollect, frame, now);
    if (pools::CollectionDue(s_LastCheckFrame, s_LastCheckTime, frame, now, GC_TIME)) {
        DoGarbageCollect();
        // Moves on only after a collection, so the interval is measured from the last one that
        // ran.
        s_LastCheckTime = now;
    }
}

void CachedGeometries::DoGarbageCollect() {
    VOR_HOOK(&CachedGeometries::DoGarbageCollect);
    // One time for all three kinds, so their checkpoints are judged against the same moment.
    const float now = Now();
    Collect(vector2s(), now);
    Collect(vector3s(), now);
    Collect(color32s(), now);
}

// Drops the spare pools too. The Kind objects live on and their constructor does not run again, so
// later pushes create their pools one by one.
void CachedGeometries::Destroy() {
    VOR_HOOK(&CachedGeometries::Destroy);
    Clear(vector3s());
    Clear(vector2s());
    Clear(color32s());
    s_LastCheckFrame = -1;
    s_LastCheckTime = 0.0f;
}

} // namespace vor
