// Turns on the shared classic battle.
#include "client/vcr/vcrturn.h"

namespace {

// Counts the words set through VcrTurn, so that a turn knows whether somebody came between.
uint32_t last_serial = 0;

uint32_t nextSerial()
{
    ++last_serial;
    if (last_serial == 0) {
        ++last_serial;
    }
    return last_serial;
}

}  // namespace

VcrTurn::VcrTurn(const Ptr<VcrVisualizer>& visualizer) : m_visualizer(visualizer), m_serial(0) {}

bool VcrTurn::begin(VcrPlayer& player, uint16_t capabilities)
{
    m_serial = 0;
    if (!setWord(player, capabilities)) {
        return false;
    }
    player.setVisualizer(m_visualizer);
    m_serial = last_serial;
    return true;
}

bool VcrTurn::isHeld() const
{
    return m_serial != 0 && m_serial == last_serial && vcr_visualizer.ptr() == m_visualizer.ptr() &&
           m_visualizer.ptr() != nullptr;
}

void VcrTurn::end()
{
    m_serial = 0;
}

bool VcrTurn::setWord(VcrPlayer& player, uint16_t capabilities)
{
    nextSerial();
    return player.setCapabilities(capabilities);
}
