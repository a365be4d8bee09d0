#pragma once
// Tables the tree nodes and the tree editor share.

#include <array>
#include <cstdint>

namespace vor::AINamespace {

struct AIContent {
    static constexpr std::array<const char*, 18> SkillContent = {
        "弹道武器", "导弹武器", "激光武器", "无人机",     "护盾",     "EMP",      "火力网",   "推进器",   "静置炸弹",
        "战术主炮", "战术鱼类", "战术导弹", "信号发射器", "跃迁装置", "力场装置", "冷却装置", "能源装置", "作战网络"};
    // A node's skill-type index -> device sub-type: 0..27 give 1..28, 28 gives 30.
    static constexpr std::array<std::int32_t, 29> skillSubTypeContent = {
        1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 30};
    // The sub-type at an index, or 0 when the index is outside the table.
    static constexpr std::int32_t SubType(std::int32_t index) {
        return index >= 0 && index < static_cast<std::int32_t>(skillSubTypeContent.size())
                   ? skillSubTypeContent[static_cast<std::size_t>(index)]
                   : 0;
    }
};

} // namespace vor::AINamespace
