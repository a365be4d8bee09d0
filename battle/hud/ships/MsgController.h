#pragma once
// One ship's overhead texts, paced so they neither flicker nor flood: pushed warnings (3 s
// each), speech bubbles (one per 1.5 s) and captain commands (2 s each). Made by the ship
// through the screen's ship-view factory; refreshed by the ship once a frame. Repeats are
// judged on real time, so a paused battle still paces them.

#include <cstddef>
#include <string>
#include <vector>

#include "battle/units/ships/ShipViews.h"
#include "battle/view/ShipViewPieces.h"

namespace vor::Logic::Fight {

class MsgController final : public ::vor::MsgController {
public:
    static constexpr float PUSHTIME = 3.0f;
    static constexpr float QUEUETIME = 1.5f;
    static constexpr float WAITTIME = 0.25f;
    static constexpr float COMMANDTIME = 2.0f;

    // Waiting texts kept per channel; the oldest goes when a new one finds the queue full.
    static std::size_t& QueueCapacity();

    MsgController();

    void Push(const std::string& str) override;
    void Queue(const std::string& str) override;
    void Command(const std::string& str) override;
    void Refresh() override;
    const std::string& PushWarning() const override { return m_pushWarning; }
    std::string QueueWarning() override;
    const std::string& CommandMsg() const override { return m_commandMsg; }

private:
    // A bounded first-in first-out queue whose slots keep their buffers, so steady traffic
    // allocates nothing.
    class Ring {
    public:
        explicit Ring(std::size_t capacity) : m_slots(capacity == 0 ? 1 : capacity) {}
        bool empty() const { return m_count == 0; }
        std::size_t size() const { return m_count; }
        void PushBack(const std::string& text);
        // Moves the oldest text into `out` (swapping buffers).
        void PopFront(std::string& out);

    private:
        std::vector<std::string> m_slots;
        std::size_t m_head = 0;
        std::size_t m_count = 0;
    };

    Ring m_textQueue;
    std::string m_pushWarning;
    float m_pushTimer = PUSHTIME;
    std::string m_pushLastStr;
    float m_pushTime = 0.0f;
    Ring m_bubbleQueue;
    std::string m_queueLastStr;
    float m_queueTime = 0.0f;
    Ring m_msgQueue;
    std::string m_commandMsg;
    std::string m_commandLastStr;
    float m_commandTimer = PUSHTIME; // both channels open 3 s after creation
};

// The view's ship pieces plus the screen's message queue; InstallBattleHUD registers it in
// place of the view's.
class ScreenShipPieces final : public ShipViewPieces {
public:
    std::unique_ptr<::vor::MsgController> CreateMsg(Core* core) override;
};

} // namespace vor::Logic::Fight
