// Seeded random mutation of valid bodies, decoded as every record type for a bounded time:
// no crash, and whatever decodes re-encodes, decodes again to the same record, decodes the same
// into a reused record as into a new one, and re-encodes to bytes that libprotobuf parses.

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>

#include "RecordOps.h"
#include "TestUtil.h"

namespace vor {
namespace {

namespace gp = google::protobuf;

std::vector<uint8_t> Mutate(std::vector<uint8_t> b, std::mt19937& rng) {
    const int steps = 1 + static_cast<int>(rng() % 4);
    for (int s = 0; s < steps; ++s) {
        const std::size_t n = b.size();
        switch (rng() % 7) {
        case 0: // flip a bit
            if (n) {
                b[rng() % n] ^= static_cast<uint8_t>(1u << (rng() % 8));
            }
            break;
        case 1: // overwrite a byte with an edge value
            if (n) {
                const uint8_t edge[] = {0x00, 0x01, 0x7F, 0x80, 0xFF, 0x0A, 0x12, 0x13, 0x14, 0x17};
                b[rng() % n] = edge[rng() % std::size(edge)];
            }
            break;
        case 2: // truncate
            b.resize(n ? rng() % n : 0);
            break;
        case 3: // insert random bytes
            for (int k = static_cast<int>(rng() % 4); k >= 0; --k) {
                b.insert(b.begin() + static_cast<std::ptrdiff_t>(n ? rng() % (b.size() + 1) : 0),
                         static_cast<uint8_t>(rng()));
            }
            break;
        case 4: // delete a range
            if (n) {
                const std::size_t at = rng() % n;
                b.erase(b.begin() + static_cast<std::ptrdiff_t>(at),
                        b.begin() + static_cast<std::ptrdiff_t>(std::min(n, at + 1 + rng() % 8)));
            }
            break;
        case 5: // duplicate a range (repeats fields and nested records)
            if (n) {
                const std::size_t at = rng() % n;
                const std::size_t len = std::min(n - at, static_cast<std::size_t>(1 + rng() % 16));
                std::vector<uint8_t> piece(b.begin() + static_cast<std::ptrdiff_t>(at),
                                           b.begin() + static_cast<std::ptrdiff_t>(at + len));
                b.insert(b.begin() + static_cast<std::ptrdiff_t>(rng() % (n + 1)), piece.begin(), piece.end());
            }
            break;
        default: // a huge length prefix
            b.push_back(0x0A);
            b.insert(b.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0x0F});
            break;
        }
    }
    return b;
}

// A reused libprotobuf message of the record named `name`.
gp::Message& Reference(const char* name) {
    static std::map<std::string, std::unique_ptr<gp::Message>> messages;
    auto& m = messages[name];
    if (!m) {
        const gp::Descriptor* d = gp::DescriptorPool::generated_pool()->FindMessageTypeByName(name);
        m.reset(gp::MessageFactory::generated_factory()->GetPrototype(d)->New());
    }
    return *m;
}

TEST(DecodeFuzz, MutatedBodiesNeverBreakTheDecoder) {
    const auto& all = test::AllRecordOps();
    ASSERT_FALSE(all.empty());
    std::mt19937 rng(20261228);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    long runs = 0;
    while (std::chrono::steady_clock::now() < until) {
        const auto& ops = all[rng() % all.size()];
        const gp::Descriptor* d = gp::DescriptorPool::generated_pool()->FindMessageTypeByName(ops.name);
        ASSERT_NE(d, nullptr) << ops.name;
        std::unique_ptr<gp::Message> m(gp::MessageFactory::generated_factory()->GetPrototype(d)->New());
        test::RandomFill(*m, rng);
        const std::string s = m->SerializePartialAsString();
        const std::vector<uint8_t> seed(s.begin(), s.end());
        std::vector<uint8_t> again;
        for (int k = 0; k < 20; ++k) {
            const std::vector<uint8_t> body = Mutate(seed, rng);
            // As its own record type, and as another one, where the tags mean something else.
            for (const auto* target : {&ops, &all[rng() % all.size()]}) {
                const std::string broken = target->fuzz(body);
                ASSERT_TRUE(broken.empty()) << target->name << ": " << broken << "\n" << test::ToHex(body);
                ++runs;
                // What we write of an accepted body, undeclared fields included, parses on a
                // libprotobuf peer.
                std::string error;
                if (target->transcode(body, again, error)) {
                    ASSERT_TRUE(Reference(target->name).ParsePartialFromArray(again.data(), static_cast<int>(again.size())))
                        << target->name << " re-encoded:\n" << test::ToHex(again) << "\nfrom\n" << test::ToHex(body);
                }
            }
        }
    }
    RecordProperty("decodes", std::to_string(runs));
    EXPECT_GT(runs, 1000);
}

} // namespace
} // namespace vor
