#pragma once
// Helpers for the front-end record tables: bodies are written as hex, "08 00 1A 03".

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "messages/Record.h"
#include "tests/support/Hex.h"

namespace vor::test {

// The encoding of a record as hex, or the failure's message when it cannot be encoded.
template <class T> std::string EncodeHex(const T& rec) {
    std::vector<uint8_t> body;
    const WireResult result = Serialize(body, rec);
    if (!result) {
        return "encode failed: " + result.Message();
    }
    return ToHex(body);
}

// Decodes a body that must decode; a failure is reported and yields a fresh record.
template <class T> T DecodeHex(std::string_view hex) {
    WireResult result;
    std::optional<T> rec = Deserialize<T>(FromHex(hex), &result);
    EXPECT_TRUE(rec.has_value()) << T::kRecordName << " from \"" << hex << "\": " << result.Message();
    return rec ? std::move(*rec) : T{};
}

template <class T> bool DecodeFails(std::string_view hex) {
    return !Deserialize<T>(FromHex(hex)).has_value();
}

// What the record keeps of undeclared fields, as hex ("" when it keeps nothing).
inline std::string ExtensionHex(const wire::RecordBase& rec) {
    const wire::ExtensionStore* store = rec.GetExtensionObject();
    return store ? ToHex(store->bytes) : std::string();
}

// Decodes, then encodes again: what a record that passes through unchanged writes.
template <class T> std::string ReencodeHex(std::string_view hex) {
    return EncodeHex(DecodeHex<T>(hex));
}

} // namespace vor::test
