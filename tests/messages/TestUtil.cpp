/*
 * Fills protoc messages with random members through reflection, holds the shared list of
 * per-record operations, and measures heap use on one thread. RandomFill walks a message's
 * descriptor, draws scalar members from the small generators above it and recurses into nested
 * records with a shrinking depth budget. All draws come from the caller's one generator, so adding
 * or dropping a draw changes the data that follows for a given seed.
 */
#include "TestUtil.h"

#include "RecordOps.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/reflection.h>

#include "tests/support/AllocationCounter.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <new>

namespace vor::test {

namespace {

using google::protobuf::FieldDescriptor;

int32_t Int32(std::mt19937& rng) {
    switch (rng() % 6) {
    case 0:
        return 0;
    case 1:
        return -1;
    case 2:
        return std::numeric_limits<int32_t>::min();
    case 3:
        return std::numeric_limits<int32_t>::max();
    case 4:
        return static_cast<int32_t>(rng() % 300);
    default:
        return static_cast<int32_t>(rng());
    }
}

int64_t Int64(std::mt19937& rng) {
    switch (rng() % 5) {
    case 0:
        return 0;
    case 1:
        return -1;
    case 2:
        return std::numeric_limits<int64_t>::min();
    case 3:
        return static_cast<int64_t>(rng() % 100000);
    default:
        // Widened before the shift, since shifting a 32-bit value by 32 is undefined.
        return static_cast<int64_t>((static_cast<uint64_t>(rng()) << 32) | rng());
    }
}

double Real(std::mt19937& rng) {
    switch (rng() % 5) {
    case 0:
        return 0.0;
    case 1:
        return -1.0;
    // Equal to 0.0 under ==, but with the sign bit set, so its encoded bytes differ.
    case 2:
        return -0.0;
    default:
        // The narrow range stays finite when RandomFill casts it to float.
        return std::uniform_real_distribution<double>(-1e6, 1e6)(rng);
    }
}

std::string Text(std::mt19937& rng, bool binary) {
    // Empty at least a third of the time, otherwise at most 23 characters.
    std::string s(rng() % 3 == 0 ? 0 : rng() % 24, '\0');
    for (auto& c : s) {
        c = binary ? static_cast<char>(rng()) : static_cast<char>('a' + rng() % 26);
    }
    return s;
}

} // namespace

void RandomFill(google::protobuf::Message& m, std::mt19937& rng, int maxDepth) {
    const auto* d = m.GetDescriptor();
    const auto* r = m.GetReflection();
    for (int i = 0; i < d->field_count(); ++i) {
        const FieldDescriptor* f = d->field(i);
        // Required members are always set, as a sender sets them; deep down, only those.
        const bool message = f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE;
        // From a budget of 4, nested calls get 3, 2, 1, 0; at 0 optional and repeated records
        // stop, while required ones go on. Below -8 these are left unset too, which ends a type
        // that requires itself, so such a message may only serialize partially.
        if (message && maxDepth <= 0 && (!f->is_required() || maxDepth < -8)) {
            continue;
        }
        // Lists get 0 to 3 elements, and optional members appear about 7 times in 10 until the
        // budget reaches 0.
        const int count = f->is_repeated()                 ? static_cast<int>(rng() % 4)
                          : f->is_required()               ? 1
                          : maxDepth > 0 && rng() % 10 < 7 ? 1
                                                           : 0;
        for (int k = 0; k < count; ++k) {
            const bool rep = f->is_repeated();
            switch (f->cpp_type()) {
            case FieldDescriptor::CPPTYPE_INT32:
                rep ? r->AddInt32(&m, f, Int32(rng)) : r->SetInt32(&m, f, Int32(rng));
                break;
            case FieldDescriptor::CPPTYPE_INT64:
                rep ? r->AddInt64(&m, f, Int64(rng)) : r->SetInt64(&m, f, Int64(rng));
                break;
            case FieldDescriptor::CPPTYPE_UINT32:
                rep ? r->AddUInt32(&m, f, rng()) : r->SetUInt32(&m, f, rng());
                break;
            case FieldDescriptor::CPPTYPE_UINT64:
                rep ? r->AddUInt64(&m, f, static_cast<uint64_t>(Int64(rng)))
                    : r->SetUInt64(&m, f, static_cast<uint64_t>(Int64(rng)));
                break;
            case FieldDescriptor::CPPTYPE_FLOAT:
                rep ? r->AddFloat(&m, f, static_cast<float>(Real(rng)))
                    : r->SetFloat(&m, f, static_cast<float>(Real(rng)));
                break;
            case FieldDescriptor::CPPTYPE_DOUBLE:
                rep ? r->AddDouble(&m, f, Real(rng)) : r->SetDouble(&m, f, Real(rng));
                break;
            case FieldDescriptor::CPPTYPE_BOOL:
                rep ? r->AddBool(&m, f, rng() & 1) : r->SetBool(&m, f, rng() & 1);
                break;
            case FieldDescriptor::CPPTYPE_ENUM: {
                const auto* e = f->enum_type();
                // Picked by index, not by number, so gaps in the numbering never yield an
                // undeclared value.
                const auto* v = e->value(static_cast<int>(rng() % static_cast<unsigned>(e->value_count())));
                rep ? r->AddEnum(&m, f, v) : r->SetEnum(&m, f, v);
                break;
            }
            case FieldDescriptor::CPPTYPE_STRING: {
                // Protobuf text must be valid UTF-8, so only bytes members get arbitrary values.
                std::string s = Text(rng, f->type() == FieldDescriptor::TYPE_BYTES);
                rep ? r->AddString(&m, f, std::move(s)) : r->SetString(&m, f, std::move(s));
                break;
            }
            case FieldDescriptor::CPPTYPE_MESSAGE:
                // Adding or mutating already marks the member present, even if the recursion sets
                // nothing in it.
                RandomFill(rep ? *r->AddMessage(&m, f) : *r->MutableMessage(&m, f), rng, maxDepth - 1);
                break;
            }
        }
    }
}

std::vector<RecordOps>& AllRecordOps() {
    // Built on the first call, so static initialisers in other translation units can use the list
    // in any order.
    static std::vector<RecordOps> all;
    return all;
}

// Both totals belong to the constructing thread; read the counts there too, or the differences
// mean nothing.
AllocationCount::AllocationCount()
    : m_start(allocations::ThisThread()), m_startBytes(allocations::BytesThisThread()) {}
AllocationCount::~AllocationCount() = default;
long AllocationCount::Count() const {
    return allocations::ThisThread() - m_start;
}
std::size_t AllocationCount::Bytes() const {
    return allocations::BytesThisThread() - m_startBytes;
}

} // namespace vor::test
