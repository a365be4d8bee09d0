#include "platform/engine/core/Component.h"

#include "platform/Sanitizer.h"
#include "platform/engine/core/EngineState.h"
#include "platform/engine/core/Slots.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <new>
#include <utility>

namespace vor::engine {

namespace {
const std::string& EmptyString() {
    static const std::string empty;
    return empty;
}

} // namespace

// Slots of one size, handed out in block order and reused most recent first. The blocks are
// cut from regions of one huge page each where the kernel offers them: a crowded frame walks
// thousands of objects, and on small pages the address lookups miss as often as the data does.
// The address sanitizer checks each allocation on its own.
namespace detail {
namespace {
constexpr bool kPooled = !kAddressSanitizer;
constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargestSlot = 512;
constexpr std::size_t kBlockBytes = 64 * 1024;
constexpr std::size_t kRegionBytes = 2 * 1024 * 1024;
// Blocks lie this far apart in a region: a block's first slots hold the objects that live
// longest, and blocks starting on the same cache sets would crowd those sets.
constexpr std::size_t kBlockStride = kBlockBytes + 17 * 64;
// Regions start on a huge page, so blocks start on a cache line and slots of a multiple of 64
// bytes lie on whole lines.
constexpr std::align_val_t kRegionAlign{kRegionBytes};

// The next block, shared by every kind and size. Never given back, like the blocks.
unsigned char* NewBlock() {
    static unsigned char* carve = nullptr;
    static std::size_t left = 0;
    if (left < kBlockStride) {
        carve = static_cast<unsigned char*>(::operator new(kRegionBytes, kRegionAlign));
        left = kRegionBytes;
#if defined(__linux__)
        ::madvise(carve, kRegionBytes, MADV_HUGEPAGE); // advice only: small pages serve as well
#endif
    }
    unsigned char* block = carve;
    carve += kBlockStride;
    left -= kBlockStride;
    return block;
}

class SlotPool {
public:
    void* Allocate(std::size_t size) {
        SizeClass& c = m_classes[ClassOf(size)];
        if (c.free != nullptr) {
            return std::exchange(c.free, c.free->next);
        }
        const std::size_t slot = SlotOf(size);
        if (c.left < slot) {
            c.carve = NewBlock();
            c.left = kBlockBytes;
        }
        void* p = c.carve;
        c.carve += slot;
        c.left -= slot;
        return p;
    }
    void Free(void* p, std::size_t size) {
        SizeClass& c = m_classes[ClassOf(size)];
        c.free = new (p) FreeSlot{c.free};
    }

private:
    struct FreeSlot {
        FreeSlot* next;
    };
    struct SizeClass {
        FreeSlot* free = nullptr;
        unsigned char* carve = nullptr;
        std::size_t left = 0;
    };
    static std::size_t SlotOf(std::size_t size) { return (size + kGrain - 1) / kGrain * kGrain; }
    static std::size_t ClassOf(std::size_t size) { return SlotOf(size) / kGrain - 1; }

    SizeClass m_classes[kLargestSlot / kGrain];
};

// Never destroyed: objects may go late during exit. The blocks stay for reuse. Each kind has
// pools of its own, so the frame's walks over behaviours do not stride over transforms.
constexpr int kKinds = 4;
SlotPool& Pool(SlotKind kind) {
    static SlotPool* pools = new SlotPool[kKinds];
    return pools[static_cast<int>(kind)];
}
} // namespace

void* TakeSlot(SlotKind kind, std::size_t size) {
    if (!kPooled || size == 0 || size > kLargestSlot) {
        return ::operator new(size);
    }
    return Pool(kind).Allocate(size);
}

void GiveSlot(SlotKind kind, void* p, std::size_t size) noexcept {
    if (p == nullptr) {
        return;
    }
    if (!kPooled || size == 0 || size > kLargestSlot) {
        ::operator delete(p);
        return;
    }
    Pool(kind).Free(p, size);
}
} // namespace detail

void* Component::operator new(std::size_t size) {
    return detail::TakeSlot(detail::SlotKind::Components, size);
}

void Component::operator delete(void* p, std::size_t size) noexcept {
    detail::GiveSlot(detail::SlotKind::Components, p, size);
}

void* MonoBehaviour::operator new(std::size_t size) {
    return detail::TakeSlot(detail::SlotKind::Behaviours, size);
}

void MonoBehaviour::operator delete(void* p, std::size_t size) noexcept {
    detail::GiveSlot(detail::SlotKind::Behaviours, p, size);
}

const std::string& Component::name() const {
    return m_gameObject ? m_gameObject->name() : Object::name();
}

void Component::SetName(std::string_view name) {
    if (m_gameObject) {
        m_gameObject->SetName(name);
    } else {
        Object::SetName(name);
    }
}

const std::string& Component::tag() const {
    return m_gameObject ? m_gameObject->tag() : EmptyString();
}

bool Component::CompareTag(std::string_view tag) const {
    return m_gameObject && m_gameObject->CompareTag(tag);
}

void Behaviour::SetEnabled(bool value) {
    if (m_enabled == value) {
        return;
    }
    m_enabled = value;
    MonoBehaviour* b = detail::Access::AsMono(this);
    GameObject* go = gameObject();
    if (!b || !go || detail::Access::Dying(go)) {
        return;
    }
    if (detail::S().wakeSuspended > 0) {
        detail::Access::SyncObject(go); // recorded; it wakes with the rest of its build
        return;
    }
    if (value) {
        if (go->activeInHierarchy()) {
            detail::Access::WakeAndEnable(b);
        }
    } else if (detail::Access::Live(b)) {
        detail::Access::Disable(b);
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return m_enabled && gameObject() && gameObject()->activeInHierarchy();
}

MonoBehaviour::~MonoBehaviour() {
    detail::UnregisterBehaviour(this);
}

} // namespace vor::engine
