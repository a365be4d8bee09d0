/*
 * Holds the installed SDK objects, the one event hub and the desktop login answers. Each object is
 * built on first use. A refused login goes from the DapraPlatform method through Refuse to the
 * handlers of LoginRetEvent, all before the login call returns.
 */
#include "platform/tavlo/DapraPlatform.h"

#include "platform/tavlo/QuenvoSDK.h"
#include "platform/tavlo/TavloEvent.h"

#include <cstdio>

namespace vor::Tavlo {

namespace {
std::unique_ptr<DapraPlatform>& TheSDK() {
    static std::unique_ptr<DapraPlatform> sdk = std::make_unique<DapraPlatform>();
    return sdk;
}
std::unique_ptr<QuenvoSDK>& TheQuenvo() {
    static std::unique_ptr<QuenvoSDK> sdk = std::make_unique<QuenvoSDK>();
    return sdk;
}

// Handlers run synchronously, so they must be added before the login is asked for. The platform is
// echoed to show which login failed.
void Refuse(int platform) {
    LoginRet ret;
    ret.flag = TavloFlag::Error;
    ret.desc = "the publisher's service is not available on this device";
    ret.platform = platform;
    TavloEvent::Instance().LoginRetEvent.Invoke(ret);
}
} // namespace

DapraPlatform& DapraPlatform::Instance() {
    return *TheSDK();
}

void DapraPlatform::SetInstance(std::unique_ptr<DapraPlatform> sdk) {
    // The slot is never left null, since Instance dereferences it unchecked. The assignment
    // destroys the former object, so references taken from Instance before it must be dropped.
    TheSDK() = sdk ? std::move(sdk) : std::make_unique<DapraPlatform>();
}

void DapraPlatform::DapraLogin(int platform) {
    Refuse(platform);
}

void DapraPlatform::DapraQrCodeLogin(int platform) {
    Refuse(platform);
}

// Percent-encoding: what the page addresses need of the encoded form.
std::string DapraPlatform::DapraGetEncodeUrl(const std::string& text, const std::string& algorithm) {
    (void)algorithm;
    std::string out;
    out.reserve(text.size());
    for (const unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            // Room for "%", two digits and the terminator: a space becomes "%20". The unsigned
            // loop variable keeps bytes above 127 at two digits.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

TavloEvent& TavloEvent::Instance() {
    static TavloEvent events;
    return events;
}

void TavloEvent::Reset() {
    // Lists are cleared one by one, so a new event needs its own line here.
    TavloEvent& e = Instance();
    e.LoginRetEvent.Clear();
    e.WakeUpRetEvent.Clear();
    e.RealNameAuthRetEvent.Clear();
    e.RelationRetEvent.Clear();
    e.NearbyRetEvent.Clear();
    e.CreateVSGroupRetEvent.Clear();
    e.QueryVSGroupStatusRetEvent.Clear();
    e.JoinVSGroupRetEvent.Clear();
    e.ShareRetEvent.Clear();
    e.WebviewRetEvent.Clear();
}

QuenvoSDK& QuenvoSDK::Instance() {
    return *TheQuenvo();
}

void QuenvoSDK::SetInstance(std::unique_ptr<QuenvoSDK> sdk) {
    TheQuenvo() = sdk ? std::move(sdk) : std::make_unique<QuenvoSDK>();
}

} // namespace vor::Tavlo
