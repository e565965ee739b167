// The playback buttons of the Zorq play screen.
#include "zorq/view/zorqplaycontrolwidget.h"

#include <SDL.h>

#include "ui/abstractbutton.h"
#include "ui/defaultskin.h"
#include "ui/event.h"
#include "ui/skin.h"
#include "zorq/view/zorqplaywidget.h"
#include "zorq/zorqvcrdb.h"

namespace {

// Builds a row of five playback buttons and turns their signals into calls on the play widget. The
// constructor only creates and lays out the buttons; connectTo stores the widget and attaches the
// handlers, which do nothing while no widget is set. Four of them end in seek, which also pauses
// playback when the time differs, and the play button flips the running flag.
const int CELL_SIZE = 24;
// Ticks of one jump.
const int JUMP = 20;

}  // namespace

ZorqPlayControlWidget::ZorqPlayControlWidget()
    : UIGroup(0),
      m_layout(NUM_BUTTONS, 0, 0),
      m_start(0, "\x12\x11", km_Alt | SDLK_LEFT, bm_Signal),
      m_back(0, "\x11\x11", km_Ctrl | SDLK_LEFT, bm_Signal),
      m_play(0, "\x10", SDLK_RIGHT, bm_Signal),
      m_forward(0, "\x10\x10", km_Ctrl | SDLK_RIGHT, bm_Signal),
      m_end(0, "\x10\x12", km_Alt | SDLK_RIGHT, bm_Signal),
      m_buttons{&m_start, &m_back, &m_play, &m_forward, &m_end},
      m_playWidget(nullptr)
{
    m_layout.setForcedCellSize(CELL_SIZE, CELL_SIZE);
    setLayout(&m_layout);
    // The order in m_buttons is the order in the row, and getButton relies on it to match the btn_
    // values.
    for (UIButton* b : m_buttons) {
        add(b);
    }
}

ZorqPlayControlWidget::~ZorqPlayControlWidget()
{
    for (UIButton* b : m_buttons) {
        remove(b);
    }
}

void ZorqPlayControlWidget::connectTo(ZorqPlayWidget& play)
{
    // Meant to be called once: each call adds the handlers again, and onPlay run twice would undo
    // its own toggle.
    m_playWidget = &play;
    m_start.sig_fire.add(this, &ZorqPlayControlWidget::onStart);
    m_back.sig_fire.add(this, &ZorqPlayControlWidget::onBack);
    m_play.sig_fire.add(this, &ZorqPlayControlWidget::onPlay);
    m_forward.sig_fire.add(this, &ZorqPlayControlWidget::onForward);
    m_end.sig_fire.add(this, &ZorqPlayControlWidget::onEnd);
}

void ZorqPlayControlWidget::drawBackground(GfxCanvas& can, SDL_Surface* updateSurface)
{
    UISkin* skin = getSkin() != nullptr ? getSkin() : UIDefaultSkin::getInstance();
    skin->drawBackground(can, getExtent());
    updateScreenRect(updateSurface, getExtent());
}

void ZorqPlayControlWidget::onStart()
{
    if (m_playWidget != nullptr) {
        m_playWidget->seek(0);
    }
}

void ZorqPlayControlWidget::onBack()
{
    if (m_playWidget != nullptr) {
        // Counted from the battle's own time, so repeated clicks add up: from 50, two of them ask
        // for 30 and then 10.
        m_playWidget->seek(m_playWidget->getBattle().battle.time - JUMP);
    }
}

void ZorqPlayControlWidget::onPlay()
{
    if (m_playWidget != nullptr) {
        // Changes the flag only; the battle moves on with the play widget's next tick event.
        m_playWidget->setRunning(!m_playWidget->isRunning());
    }
}

void ZorqPlayControlWidget::onForward()
{
    if (m_playWidget != nullptr) {
        m_playWidget->seek(m_playWidget->getBattle().battle.time + JUMP);
    }
}

void ZorqPlayControlWidget::onEnd()
{
    if (m_playWidget != nullptr) {
        m_playWidget->seek(ZorqPlayWidget::END_OF_BATTLE);
    }
}
