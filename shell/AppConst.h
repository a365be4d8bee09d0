#pragma once
// The start-up switches the Lua host and the script toolbox read.

namespace vor {

class AppConst {
public:
    // Data files (scripts, the window table) are enciphered at rest.
    static inline bool Encry = false;
    // Downloaded data is read from the writable folder.
    static inline bool UpdateMode = false;
    // Scripts come from asset bundles; off in this client.
    static inline bool LuaBundleMode = false;
};

} // namespace vor
