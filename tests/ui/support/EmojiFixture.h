#pragma once
// The pool fixture with a fresh emoji library that knows the given keys.

#include <initializer_list>

#include "tests/ui/support/PoolFixture.h"
#include "ui/text/EmojiLibaray.h"

namespace vor::test {

class EmojiFixture : public PoolFixture {
protected:
    void UseKeys(std::initializer_list<const char*> keys) {
        Manager::EmojiLibaray::SetInstance(nullptr);
        for (const char* key : keys) {
            Manager::EmojiData record;
            record.IconKey = key;
            Manager::EmojiLibaray::Instance().AddEmojiData(record);
        }
    }
    void TearDown() override {
        Manager::EmojiLibaray::SetInstance(nullptr);
        PoolFixture::TearDown();
    }
};

} // namespace vor::test
