#pragma once
// Per-record operations that the cross-check and the fuzz test run over every record type.
// Each topic's are instantiated in a translation unit of their own (RecordOps.cpp.in), so the
// record count does not serialise the build.

#include <span>
#include <string>
#include <vector>

#include "messages/Record.h"

namespace vor::test {

struct RecordOps {
    const char* name; // protocol name, as protoc's descriptor pool knows it
    // Decodes `in` (into a record reused across calls) and encodes it again into `out`.
    bool (*transcode)(std::span<const uint8_t> in, std::vector<uint8_t>& out, std::string& error);
    // Whether two bodies decode to equal records (false when either fails).
    bool (*sameRecord)(std::span<const uint8_t> a, std::span<const uint8_t> b);
    // Fuzz properties of one body; empty text when they hold.
    std::string (*fuzz)(std::span<const uint8_t> body);
};

std::vector<RecordOps>& AllRecordOps();

template <class T> struct OpsOf {
    static bool Transcode(std::span<const uint8_t> in, std::vector<uint8_t>& out, std::string& error) {
        static thread_local T rec;
        WireResult r = Deserialize(in, rec);
        if (r) {
            out.clear();
            r = Serialize(out, rec);
        }
        if (!r) {
            error = r.Message();
        }
        return r.ok();
    }
    static bool SameRecord(std::span<const uint8_t> a, std::span<const uint8_t> b) {
        auto x = Deserialize<T>(a);
        auto y = Deserialize<T>(b);
        return x && y && *x == *y;
    }
    // Decoding into a reused record gives what decoding into a new one gives; a decoded record
    // encodes (unless a required enumeration member was missing), and its encoding decodes to
    // a record with the same encoding. Records are compared by their encodings, which also
    // holds for NaN floats.
    static std::string Fuzz(std::span<const uint8_t> body) {
        static thread_local T reused;
        auto fresh = Deserialize<T>(body);
        const bool ok = Deserialize(body, reused).ok();
        if (fresh.has_value() != ok) {
            return "a reused record decodes differently";
        }
        if (!fresh) {
            return {};
        }
        std::vector<uint8_t> once, reusedOnce;
        WireResult w = Serialize(once, *fresh);
        if (w.ok() != Serialize(reusedOnce, reused).ok() || once != reusedOnce) {
            return "a reused record holds other values";
        }
        if (!w) {
            // Only a required enumeration member that the body lacked (it reads 0) may refuse.
            const std::string why = w.Message();
            if (why.find("value is not a member of its enumeration") != std::string::npos) {
                return {};
            }
            return "a decoded record does not encode: " + why;
        }
        auto twice = Deserialize<T>(once);
        std::vector<uint8_t> again;
        if (!twice || !Serialize(again, *twice) || again != once) {
            return "the encoding of a decoded record decodes to another record";
        }
        return {};
    }
};

template <class T> RecordOps MakeOps(const char* name) {
    return {name, &OpsOf<T>::Transcode, &OpsOf<T>::SameRecord, &OpsOf<T>::Fuzz};
}

} // namespace vor::test
