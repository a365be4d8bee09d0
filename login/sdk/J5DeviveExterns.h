#pragma once
// J5DeviveExterns: the device queries of the remaining platforms, with a fixed answer.

namespace vor {

class J5DeviveExterns {
public:
    static int GetFreeStorage() { return 0; }
};

} // namespace vor
