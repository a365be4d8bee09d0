#pragma once
// The publisher's network-quality SDK. Which SDK answers is installed at start-up; this class
// itself is a device without the service: every call does nothing. Tests install a scripted
// one. Main thread.

#include <map>
#include <memory>
#include <string>

namespace vor::Tavlo {

class QuenvoSDK {
public:
    using TextMap = std::map<std::string, std::string>;

    virtual ~QuenvoSDK() = default;

    static QuenvoSDK& Instance();
    // nullptr puts the desktop answers back.
    static void SetInstance(std::unique_ptr<QuenvoSDK> sdk);

    virtual void Init(const std::string& appId, bool debug, int env) { (void)appId, (void)debug, (void)env; }
    virtual void SetEvent(int tag, bool status, const std::string& msg, bool authorize, bool finish) {
        (void)tag, (void)status, (void)msg, (void)authorize, (void)finish;
    }
    virtual void Start(const std::string& zoneId, const std::string& tag, const std::string& roomIp) {
        (void)zoneId, (void)tag, (void)roomIp;
    }
    virtual void ReportEvent(const std::string& name, const TextMap& eventList) { (void)name, (void)eventList; }
    virtual void SetUserName(int plat, const std::string& openId) { (void)plat, (void)openId; }
    virtual void TimeOutDetect() {}
    virtual void End() {}
};

} // namespace vor::Tavlo
