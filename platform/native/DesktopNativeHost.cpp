/*
 * Answers native calls on a desktop by comparing class and method names as strings.
 * DesktopNativeHost::CallStatic picks the class, answers the small ones itself and passes the two
 * larger tool classes to helpers in the unnamed namespace. The call's `known` flag is raised on
 * entry and lowered only where no name matched, so an empty answer with `known` still true means a
 * method without a result. File queries first turn their text arguments into a path under the
 * streaming assets folder.
 */
#include "platform/engine/core/Application.h"
#include "platform/engine/system/SystemInfo.h"
#include "platform/log/Log.h"
#include "platform/native/NativeBridge.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sys/utsname.h>

namespace vor::native {

namespace {
namespace fs = std::filesystem;

// Gives nullptr both for an index past the end and for an argument of another type, so callers
// handle the two alike. The pointer refers into call.args and lasts no longer than the call.
const std::string* Text(const NativeCall& call, std::size_t i) {
    return i < call.args.size() ? std::get_if<std::string>(&call.args[i]) : nullptr;
}

// A path inside the packaged content folder, or nothing when `relative` leaves it.
std::optional<fs::path> Packaged(std::string_view relative) {
    // The error_code overloads keep a failed lookup from throwing; it becomes an empty result
    // instead.
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(engine::Application::streamingAssetsPath(), ec);
    if (ec) {
        return std::nullopt;
    }
    // relative_path() drops a leading slash, because joining an absolute path would replace the
    // root altogether: "/a/b.txt" becomes root/a/b.txt. weakly_canonical then resolves ".." and
    // symbolic links, and accepts a path whose last parts do not exist yet.
    const fs::path full = fs::weakly_canonical(root / fs::path(relative).relative_path(), ec);
    if (ec) {
        return std::nullopt;
    }
    // Compares whole path components, not characters. With root /data/app, "../app2/x" resolves to
    // /data/app2/x; the walk stops at app against app2, r is not at the end, and the path is
    // refused. A plain text prefix test would let it through.
    const auto [r, f] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
    if (r != root.end()) {
        log::ErrorAt("K9AndroidTool", "'" + std::string(relative) + "' is outside the packaged content, refused");
        return std::nullopt;
    }
    return full;
}

// The device tool library, as a desktop machine answers its queries; a desktop has no notch,
// so the notch queries never call back.
NativeValue RVToolUtils(const NativeCall& call, bool& known) {
    // Each answer must hold the exact alternative the caller asks for: the typed CallStatic does
    // not convert, so an int32_t read as int64_t is an error line and 0.
    known = true;
    const std::string& m = call.method;
    if (m == "getSystemVersion") {
        utsname host{};
        return ::uname(&host) == 0 ? std::string(host.sysname) + " " + host.release : std::string("Linux");
    }
    if (m == "getMobileModel") {
        return std::string("PC");
    }
    if (m == "getNetworkStateName") {
        switch (engine::Application::internetReachability()) {
        case engine::NetworkReachability::NotReachable:
            return std::string("NotReachable");
        case engine::NetworkReachability::ReachableViaLocalAreaNetwork:
            return std::string("WIFI");
        case engine::NetworkReachability::ReachableViaCarrierDataNetwork:
            return std::string("4G");
        }
        return std::string("UnKnown");
    }
    if (m == "getNetworkState" || m == "getBatteryLevel") {
        return int32_t{-1};
    }
    if (m == "getDeviceID") {
        return engine::SystemInfo::deviceUniqueIdentifier();
    }
    if (m == "checkPermission") {
        return true;
    }
    if (m == "hasNotch" || m == "getNotchScale") {
        return {};
    }
    known = false;
    return {};
}

// Failures in here become neutral answers of the method's own type (0, false, an empty list), so a
// typed caller can't tell a missing file from an empty one.
NativeValue K9AndroidTool(const NativeCall& call, bool& known) {
    known = true;
    std::error_code ec;
    if (call.method == "GetHostFreeStorage") {
        const auto space = fs::space(engine::Application::persistentDataPath(), ec);
        // `available` is the space an unprivileged process may use, which can be less than what is
        // free.
        return ec ? int64_t{0} : static_cast<int64_t>(space.available);
    }
    if (call.method == "FileExists") {
        const std::string* folder = Text(call, 0);
        const std::string* file = Text(call, 1);
        if (!folder || !file) {
            return false;
        }
        auto path = Packaged(*folder + "/" + *file);
        return path && fs::is_regular_file(*path, ec);
    }
    if (call.method == "LoadFromAssets") {
        const std::string* file = Text(call, 0);
        auto path = file ? Packaged(*file) : std::nullopt;
        std::ifstream in;
        if (path) {
            in.open(*path, std::ios::binary);
        }
        // Without a path the stream was never opened and does not count as failed, but reading it
        // ends at once, so that case gives an empty vector too.
        if (!in) {
            return std::vector<uint8_t>{};
        }
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (call.method == "GetFileList") {
        std::vector<std::string> names;
        const std::string* folder = Text(call, 0);
        auto path = folder ? Packaged(*folder) : std::nullopt;
        if (path && fs::is_directory(*path, ec)) {
            for (const auto& entry : fs::directory_iterator(*path, ec)) {
                names.push_back(entry.path().filename().string());
            }
            // Directory iteration has no defined order; sorting makes the answer repeatable. Names
            // of subfolders are in the list as well, and nothing below them is.
            std::sort(names.begin(), names.end());
        }
        return names;
    }
    if (call.method == "CopyAssetFilesToSDCard") {
        // The destination comes first, the source second. Only the source is resolved against the
        // packaged content; the destination is used as given.
        const std::string* destination = Text(call, 0);
        const std::string* source = Text(call, 1);
        auto from = source ? Packaged(*source) : std::nullopt;
        if (destination && from) {
            fs::create_directories(*destination, ec);
            fs::copy(*from, *destination, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
            if (ec) {
                log::ErrorAt("K9AndroidTool.CopyAssetFilesToSDCard", ec.message());
            }
        }
        return {};
    }
    known = false;
    return {};
}
} // namespace

NativeValue DesktopNativeHost::CallStatic(const NativeCall& call, std::shared_ptr<NativeCallbackProxy> callback,
                                          bool& known) {
    (void)callback; // no desktop method calls back
    // Assumed known until the end of the function is reached. The two helpers at the bottom of the
    // chain set the flag themselves, so their result is returned directly.
    known = true;
    const std::string& c = call.className;
    const std::string& m = call.method;
    if (c == "com.ravik508.host.RVHostSDK") {
        if (m == "init" || m == "postClientLoginParame") {
            return {};
        }
        if (m == "isDebug") {
#ifdef NDEBUG
            return std::string("0");
#else
            return std::string("1");
#endif
        }
        if (m == "sendMsgToGame") {
            const std::string* text = Text(call, 0);
            // A missing or non-text argument still sends a message, with empty text.
            NativeBridge::SendMessageToObject("Main", "RavikSDKtoGameMessage", text ? *text : std::string());
            return {};
        }
    } else if (c == "com.ravik508.plugin.RVActivity") {
        // Any method name counts as known for this class.
        return {};
    } else if (c == "com.ravik508.plugin.RVPluginHttpDNS") {
        if (m == "initHttpDNS") {
            return {};
        }
        if (m == "DapraSetDnsOpenId") {
            return int32_t{0};
        }
    } else if (c == "com.ravik.hosttool.HostAndroidTool") {
        // The class decides, not the method name alone: the same query on the RVToolUtils class
        // answers -1.
        if (m == "getBatteryLevel") {
            return int32_t{1};
        }
        if (m == "getNetworkStateName") {
            return std::string("UnKnown");
        }
        if (m == "requestNotificationAuthorization") {
            return {};
        }
        if (m == "remoteNotificationStatus") {
            return int32_t{1};
        }
    } else if (c == "com.ravik.kelsyn.K9AndroidTool") {
        return K9AndroidTool(call, known);
    } else if (c == "com.ravik508.tool.RVToolUtils") {
        return RVToolUtils(call, known);
    }
    // Also reached when the class matched but none of its methods did.
    known = false;
    return {};
}

} // namespace vor::native
