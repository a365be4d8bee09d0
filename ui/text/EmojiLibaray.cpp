/*
 * Keeps the record list and the per-key counts in step: each add updates both, and lookups read
 * only the counts.
 */
#include "ui/text/EmojiLibaray.h"

#include "platform/hook/Hook.h"

namespace vor::Manager {

void EmojiLibaray::AddEmojiData(EmojiData record) {
    VOR_HOOK(&EmojiLibaray::AddEmojiData, this, std::move(record));
    // Counted first, because the push below moves the key out.
    ++m_keys[record.IconKey];
    m_list.push_back(std::move(record));
}

bool EmojiLibaray::ExistEmojiByKey(std::string_view key) const {
    VOR_HOOK(&EmojiLibaray::ExistEmojiByKey, this, key);
    return m_keys.find(key) != m_keys.end();
}

} // namespace vor::Manager
