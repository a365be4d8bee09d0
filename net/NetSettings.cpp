/*
 * Holds process-wide network settings that one thread may change while others read them. Numbers,
 * the flag and the clock source are separate atomics, while the address is a string and needs a
 * mutex. Each setting is consistent by itself, but nothing ties two of them together, so a reader
 * may see one new value beside an old one. Setters store what they are given, and readers see it
 * the next time they ask.
 */
#include "net/NetSettings.h"

#include "platform/hook/Hook.h"

#include <atomic>
#include <ctime>
#include <mutex>

namespace vor::Network {
namespace {

std::mutex g_ipMutex;
std::string g_platormIp;
// The scalar settings publish no other data, so relaxed loads and stores are enough for them.
std::atomic<int32_t> g_platormPort{NetSettings::kDefaultPlatormPort};
std::atomic<uint32_t> g_maxFrameLength{NetSettings::kDefaultMaxFrameLength};
std::atomic<std::size_t> g_maxSendQueueBytes{NetSettings::kDefaultMaxSendQueueBytes};
std::atomic<int32_t> g_sendTimeoutMs{NetSettings::kDefaultSendTimeoutMs};
std::atomic<std::size_t> g_maxTextLength{NetSettings::kDefaultMaxTextLength};
// A plain function pointer fits in an atomic, which a std::function would not; a source therefore
// cannot capture state.
std::atomic<NetSettings::LocalSecondSource> g_secondSource{nullptr};

int32_t WallClockSecond() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // The reentrant form fills a local struct, so threads calling this together do not share the
    // static buffer of localtime.
    localtime_r(&now, &local);
    return local.tm_sec;
}

} // namespace

void NetSettings::SetisHandleWeakNetwork(bool value) {
    VOR_HOOK(&NetSettings::SetisHandleWeakNetwork, value);
    s_isHandleWeakNetwork.store(value, std::memory_order_relaxed);
}

std::string NetSettings::PlatormIp() {
    VOR_HOOK(&NetSettings::PlatormIp);
    std::lock_guard lock(g_ipMutex);
    // Returns a copy made while the lock is held; a reference would let the caller read the string
    // during a later SetPlatormIp.
    return g_platormIp;
}

void NetSettings::SetPlatormIp(std::string value) {
    VOR_HOOK(&NetSettings::SetPlatormIp, value);
    std::lock_guard lock(g_ipMutex);
    g_platormIp = std::move(value);
}

int32_t NetSettings::PlatormPort() {
    VOR_HOOK(&NetSettings::PlatormPort);
    return g_platormPort.load(std::memory_order_relaxed);
}
void NetSettings::SetPlatormPort(int32_t value) {
    VOR_HOOK(&NetSettings::SetPlatormPort, value);
    g_platormPort.store(value, std::memory_order_relaxed);
}

bool NetSettings::IsPlatformServer(std::string_view ip, int32_t port) {
    VOR_HOOK(&NetSettings::IsPlatformServer, ip, port);
    // The port is compared first, so a connection to another port is answered without taking the
    // lock.
    if (port != PlatormPort()) {
        return false;
    }
    std::lock_guard lock(g_ipMutex);
    // Compares in place under the lock, which saves the string copy that PlatormIp() would make.
    // That getter must not be called here, since it locks the same non-recursive mutex.
    return ip == g_platormIp;
}

uint32_t NetSettings::maxFrameLength() {
    VOR_HOOK(&NetSettings::maxFrameLength);
    return g_maxFrameLength.load(std::memory_order_relaxed);
}
void NetSettings::SetmaxFrameLength(uint32_t value) {
    VOR_HOOK(&NetSettings::SetmaxFrameLength, value);
    g_maxFrameLength.store(value, std::memory_order_relaxed);
}

void NetSettings::SetmaxQueueLength(std::size_t value) {
    VOR_HOOK(&NetSettings::SetmaxQueueLength, value);
    s_maxQueueLength.store(value, std::memory_order_relaxed);
}

void NetSettings::SetmaxQueueBytes(std::size_t value) {
    VOR_HOOK(&NetSettings::SetmaxQueueBytes, value);
    s_maxQueueBytes.store(value, std::memory_order_relaxed);
}

std::size_t NetSettings::maxSendQueueBytes() {
    VOR_HOOK(&NetSettings::maxSendQueueBytes);
    return g_maxSendQueueBytes.load(std::memory_order_relaxed);
}
void NetSettings::SetmaxSendQueueBytes(std::size_t value) {
    VOR_HOOK(&NetSettings::SetmaxSendQueueBytes, value);
    g_maxSendQueueBytes.store(value, std::memory_order_relaxed);
}

int32_t NetSettings::sendTimeoutMs() {
    VOR_HOOK(&NetSettings::sendTimeoutMs);
    return g_sendTimeoutMs.load(std::memory_order_relaxed);
}
void NetSettings::SetsendTimeoutMs(int32_t value) {
    VOR_HOOK(&NetSettings::SetsendTimeoutMs, value);
    g_sendTimeoutMs.store(value, std::memory_order_relaxed);
}

std::size_t NetSettings::maxTextLength() {
    VOR_HOOK(&NetSettings::maxTextLength);
    return g_maxTextLength.load(std::memory_order_relaxed);
}
void NetSettings::SetmaxTextLength(std::size_t value) {
    VOR_HOOK(&NetSettings::SetmaxTextLength, value);
    g_maxTextLength.store(value, std::memory_order_relaxed);
}

int32_t NetSettings::LocalSecond() {
    VOR_HOOK(&NetSettings::LocalSecond);
    // Loaded once into a local, so the null test and the call use the same pointer even if another
    // thread replaces the source in between. The acquire pairs with the release in
    // SetLocalSecondSource: data prepared before installing a source is visible to it.
    LocalSecondSource source = g_secondSource.load(std::memory_order_acquire);
    return source != nullptr ? source() : WallClockSecond();
}

void NetSettings::SetLocalSecondSource(LocalSecondSource source) {
    VOR_HOOK(&NetSettings::SetLocalSecondSource, source);
    g_secondSource.store(source, std::memory_order_release);
}

// Goes through the public setters, which do their own locking, so no lock may be held here. A new
// setting has to be added to this list as well as given its initial value.
void NetSettings::Reset() {
    VOR_HOOK(&NetSettings::Reset);
    SetisHandleWeakNetwork(true);
    SetPlatormIp({});
    SetPlatormPort(kDefaultPlatormPort);
    SetmaxFrameLength(kDefaultMaxFrameLength);
    SetmaxQueueLength(kDefaultMaxQueueLength);
    SetmaxQueueBytes(kDefaultMaxQueueBytes);
    SetmaxSendQueueBytes(kDefaultMaxSendQueueBytes);
    SetsendTimeoutMs(kDefaultSendTimeoutMs);
    SetmaxTextLength(kDefaultMaxTextLength);
    SetLocalSecondSource(nullptr);
}

} // namespace vor::Network
