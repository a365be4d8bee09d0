/*
 * Tests and changes flag bits in place through a reference, and shortens byte counts by repeated
 * division by 1024.
 */
#include "core/GUtility.h"

#include "platform/hook/Hook.h"

namespace vor {

bool GUtility::IsBit(int32_t state, int32_t flag) {
    VOR_HOOK(&GUtility::IsBit, state, flag);
    return (state & flag) != 0;
}

void GUtility::SetBit(int32_t& state, int32_t flag, bool value) {
    // SetBit has two overloads, so the cast is needed to say which one's address is meant.
    VOR_HOOK_AS(void (*)(int32_t&, int32_t, bool), &GUtility::SetBit, state, flag, value);
    if (value) {
        state |= flag;
    } else {
        state &= ~flag;
    }
}

void GUtility::SetBit(int32_t& state, int32_t flag) {
    VOR_HOOK_AS(void (*)(int32_t&, int32_t), &GUtility::SetBit, state, flag);
    state |= flag;
}

void GUtility::ClearBit(int32_t& state, int32_t flag) {
    VOR_HOOK(&GUtility::ClearBit, state, flag);
    state &= ~flag;
}

std::string GUtility::GetUnitStr(int64_t x) {
    VOR_HOOK(&GUtility::GetUnitStr, x);
    if (x < 0) {
        x = 0;
    }
    // Single precision on purpose: the unit steps follow the float quotient.
    float f = static_cast<float>(x) / 1024.0f;
    int exp = 0;
    // Strictly greater, so 1024 stays "1024B" while 1025 becomes "1K". Each step drops the
    // fraction: 2047 also gives "1K".
    while (f > 1.0f) {
        x = static_cast<int64_t>(f);
        ++exp;
        f = static_cast<float>(x) / 1024.0f;
    }
    static constexpr const char* units[] = {"B", "K", "M", "G", "T", "P", "E", "Z", "Y"};
    // The largest int64_t comes down to 8 after six steps, which gives "8E".
    const char* unit = exp >= 0 && exp < 9 ? units[exp] : "B";
    return std::to_string(x) + unit;
}

} // namespace vor
